#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>

class QWidget;

namespace halvista::mdlTransp {

// The part of an image that is not `transColor`, as a window shape. The first pixel column
// and row are never part of it: the shape has always been cut that way.
QRegion RegionByColor(const QImage& image, QColor transColor);

// Gives a borderless window the outline of its own drawn image: every pixel of
// `transColor` is cut out of the window.
void ShapeByColor(QWidget& frm, QColor transColor);

} // namespace halvista::mdlTransp
