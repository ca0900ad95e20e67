#include "services/mdlTransp.h"

#include <QWidget>

namespace halvista::mdlTransp {

QRegion RegionByColor(const QImage& image, QColor transColor)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const QRgb cut = transColor.rgb();
    // Runs a row at a time, in row order, so every union only appends below what is there.
    QRegion region;
    for (int y = 1; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int x = 1;
        while (x < pixels.width()) {
            if ((line[x] | 0xFF000000u) == (cut | 0xFF000000u)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < pixels.width() && (line[x] | 0xFF000000u) != (cut | 0xFF000000u))
                ++x;
            region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

void ShapeByColor(QWidget& frm, QColor transColor)
{
    QImage image = frm.grab().toImage();
    if (image.size() != frm.size())
        image = image.scaled(frm.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRegion shape = RegionByColor(image, transColor);
    // An empty mask would mean "no mask" to Qt, showing the whole window: keep a single
    // pixel outside the window instead, so nothing of it shows.
    frm.setMask(shape.isEmpty() ? QRegion(frm.width(), frm.height(), 1, 1) : shape);
}

} // namespace halvista::mdlTransp
