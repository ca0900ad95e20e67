#include "printing/SheetPrinter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPen>
#include <QPrinter>

namespace halvista {

namespace {

// Debian has no font under the Windows family names the sheet asks for, and fontconfig sends
// them to a Latin face. Send such a name to an installed Chinese face, unless already mapped.
void MapMissingFamily(const QString& family)
{
    if (QFontDatabase::hasFamily(family) || !QFont::substitutes(family).isEmpty())
        return;
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    QStringList preferred;
    for (const QString& candidate : {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                                     QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")}) {
        if (chinese.contains(candidate))
            preferred << candidate;
    }
    if (preferred.isEmpty() && !chinese.isEmpty())
        preferred << chinese.first();
    if (!preferred.isEmpty())
        QFont::insertSubstitutions(family, preferred);
}

} // namespace

SheetPrinter::SheetPrinter(QPagedPaintDevice& device) : m_device(device)
{
}

SheetPrinter::~SheetPrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool SheetPrinter::begin()
{
    // The layout's origin is the top-left corner of what the printer can print on.
    m_device.setPageSize(QPageSize(QPageSize::A4));
    m_device.setPageOrientation(QPageLayout::Portrait);
    const QPageLayout layout = m_device.pageLayout();
    m_device.setPageMargins(layout.minimumMargins(), layout.units());
    if (auto* printer = dynamic_cast<QPrinter*>(&m_device))
        printer->setFullPage(false);

    if (!m_painter.begin(&m_device)) {
        m_failed = true;
        return false;
    }
    QPen pen(Qt::black);
    pen.setWidthF(toDeviceX(4)); // a thin rule: about a dot of a 360 dpi printer
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    return true;
}

void SheetPrinter::setFontName(const QString& family)
{
    MapMissingFamily(family);
    m_fontName = family;
}

void SheetPrinter::prnt1(qint16 X, qint16 Y, float font, const QString& txt)
{
    if (!m_painter.isActive())
        return;
    const QFont face = faceAt(font);
    m_painter.setFont(face);
    // Qt draws from the baseline; the sheet gives the top of the text.
    const QFontMetricsF metrics(face, &m_device);
    m_painter.drawText(QPointF(toDeviceX(X), toDeviceY(Y) + metrics.ascent()), txt);
}

qreal SheetPrinter::textWidth(float font, const QString& txt) const
{
    const QFontMetricsF metrics(faceAt(font), &m_device);
    return metrics.horizontalAdvance(txt) * kTwipsPerInch / m_device.logicalDpiX();
}

void SheetPrinter::line(int x1, int y1, int x2, int y2)
{
    if (!m_painter.isActive())
        return;
    m_painter.drawLine(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2)));
}

void SheetPrinter::newPage()
{
    if (!m_painter.isActive() || !m_device.newPage())
        m_failed = true;
}

bool SheetPrinter::endDoc()
{
    if (!m_painter.isActive() || !m_painter.end())
        m_failed = true;
    if (auto* printer = dynamic_cast<QPrinter*>(&m_device); printer && printer->printerState() == QPrinter::Error)
        m_failed = true;
    return !m_failed;
}

QFont SheetPrinter::faceAt(float font) const
{
    QFont face(m_fontName);
    face.setPointSizeF(font);
    face.setWeight(QFont::Normal);
    face.setItalic(false);
    face.setUnderline(false);
    face.setStrikeOut(false);
    return QFont(face, &m_device);
}

qreal SheetPrinter::toDeviceX(int twips) const
{
    return twips * qreal(m_device.logicalDpiX()) / kTwipsPerInch;
}

qreal SheetPrinter::toDeviceY(int twips) const
{
    return twips * qreal(m_device.logicalDpiY()) / kTwipsPerInch;
}

} // namespace halvista
