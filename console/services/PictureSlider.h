#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace halvista {

// A slider whose face is three bitmaps: the track, the filled track up to the thumb, and
// the thumb. Values set by code only redraw; only the mouse raises Change. Mouse positions
// in the events are twips of the track, as the containers expect; all sizes are pixels.
class PictureSlider : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTwipsPerPixel = 15;

    std::int32_t Min() const { return m_min; }
    std::int32_t Max() const { return m_max; }
    std::int32_t Value() const { return m_value; }
    std::int32_t ThumbPos() const { return m_thumbPos; }
    bool Dragging() const { return m_dragging; }

    void setMin(std::int32_t New_Min);
    virtual void setMax(std::int32_t New_Max) = 0;
    virtual void setValue(std::int32_t New_Value) = 0;

    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& New_Color);
    QPixmap Bar() const { return m_thumb; }
    void setBar(const QPixmap& New_Bar);

    // Paint a picture into the thumb, the track or the filled track; the part's picture
    // becomes Width2 x Height2. Sizes not given are the picture's. The raster operation is
    // always a plain copy.
    void PaintPicture1(const QPixmap& Picture, double X1 = 0, double Y1 = 0, std::optional<double> Width1 = {},
                       std::optional<double> Height1 = {}, double X2 = 0, double Y2 = 0,
                       std::optional<double> Width2 = {}, std::optional<double> Height2 = {}, int Opcode = 0);
    void PaintPicture2(const QPixmap& Picture, double X1 = 0, double Y1 = 0, std::optional<double> Width1 = {},
                       std::optional<double> Height1 = {}, double X2 = 0, double Y2 = 0,
                       std::optional<double> Width2 = {}, std::optional<double> Height2 = {}, int Opcode = 0);
    void PaintPicture3(const QPixmap& Picture, double X1 = 0, double Y1 = 0, std::optional<double> Width1 = {},
                       std::optional<double> Height1 = {}, double X2 = 0, double Y2 = 0,
                       std::optional<double> Width2 = {}, std::optional<double> Height2 = {}, int Opcode = 0);

    QSize sizeHint() const override;
    // The face as drawn last.
    QPixmap face() const { return m_face; }

signals:
    void Change();
    void LeftClick();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);

protected:
    enum class Axis {
        Horizontal,
        Vertical
    };
    PictureSlider(Axis axis, QWidget* parent);

    // Stores a value already checked by the subclass and redraws.
    void storeValue(std::int32_t value);
    void storeMax(std::int32_t value);

    std::int32_t trackPx() const;
    std::int32_t thumbPx() const;
    void Redraw(bool recalculate);
    void PosFromValue();
    std::int32_t ValueFromPos() const;

    void setTrack(const QPixmap& picture);
    void setFilled(const QPixmap& picture);
    QPixmap m_track;  // picBack
    QPixmap m_filled; // picBack1

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void press(int button, int shift, float x, float y);
    void centreThumbOn(std::int32_t pointerPx);
    QPixmap painted(const QPixmap& Picture, double X1, double Y1, std::optional<double> Width1,
                    std::optional<double> Height1, double X2, double Y2, std::optional<double> Width2,
                    std::optional<double> Height2) const;

    Axis m_axis;
    std::int32_t m_min = 0;
    std::int32_t m_max = 100;
    std::int32_t m_value = 0;
    std::int32_t m_thumbPos = 0;
    bool m_dragging = false;
    QColor m_backColor;
    QPixmap m_thumb; // picBar
    QPixmap m_face;
};

} // namespace halvista
