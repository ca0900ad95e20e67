#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

namespace halvista {

// The printer as a programme sheet sees it: A4, positions in twips (1440 to the inch) from the
// page origin, texts placed by their top-left corner, one font family in the regular face and
// thin black lines. A failing step does not stop the job; it is remembered and endDoc reports it.
class SheetPrinter
{
public:
    static constexpr int kTwipsPerInch = 1440;

    explicit SheetPrinter(QPagedPaintDevice& device);
    ~SheetPrinter();
    SheetPrinter(const SheetPrinter&) = delete;
    SheetPrinter& operator=(const SheetPrinter&) = delete;

    // Sets A4 portrait with the smallest margins the device allows and opens the document.
    bool begin();
    void setFontName(const QString& family);
    // The one text primitive: moves to (X, Y), takes the regular face at size `font` and prints `txt`.
    void prnt1(qint16 X, qint16 Y, float font, const QString& txt);
    // How wide `txt` comes out in twips when prnt1 prints it at size `font` on this device.
    qreal textWidth(float font, const QString& txt) const;
    void line(int x1, int y1, int x2, int y2);
    void newPage();
    // Ends the document, which hands the job to the printer; false when any step of it failed.
    bool endDoc();

private:
    QFont faceAt(float font) const;
    qreal toDeviceX(int twips) const;
    qreal toDeviceY(int twips) const;

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    QString m_fontName;
    bool m_failed = false;
};

} // namespace halvista
