/*
 * Paints the player window's pictures with QPainter and returns each as a new pixmap, keeping
 * nothing between calls. The face is drawn hard-edged over the key colour, while the buttons are
 * drawn smooth on a transparent ground. Button signs are laid out as fractions of the side, so
 * they scale with it.
 */
#include "services/player/FrmPlaySkin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace halvista {

QPixmap FrmPlaySkin::face(QSize size)
{
    QPixmap face(size);
    // kKeyColour carries no alpha bits; QColor::fromRgb ignores alpha and makes the colour opaque.
    // Corners outside the rounded outline keep exactly this colour.
    face.fill(QColor::fromRgb(kKeyColour));
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing, false); // blended edges would not match the key colour
    QLinearGradient body(0, 0, 0, size.height());
    body.setColorAt(0, QColor(0x3a, 0x4a, 0x5e));
    body.setColorAt(1, QColor(0x1c, 0x25, 0x30));
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(1, 1), QSizeF(size.width() - 2, size.height() - 2)), 16, 16);
    p.fillPath(outline, body);
    p.setPen(QColor(0x8a, 0x9b, 0xb0));
    p.drawPath(outline);
    // Title strip.
    p.fillRect(QRect(14, 5, size.width() - 28, 20), QColor(0x26, 0x31, 0x3f));
    return face;
}

QPixmap FrmPlaySkin::button(Glyph glyph, bool inForce, int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor rim = inForce ? QColor(0xff, 0xc8, 0x3c) : QColor(0x9a, 0xaa, 0xbc);
    const QColor mark = inForce ? QColor(0xff, 0xe0, 0x90) : QColor(0xe8, 0xee, 0xf4);
    p.setPen(QPen(rim, 1.2));
    p.setBrush(inForce ? QColor(0x5a, 0x48, 0x20) : QColor(0x2c, 0x38, 0x46));
    // With side 24 the circle runs from 0.5 to 23.5, so the 1.2-wide rim stays inside the picture
    // but for a tenth of a pixel.
    p.drawEllipse(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    // A double, so that the fractions below are not cut to whole pixels. With side 50 the Play
    // triangle has its corners at (19, 14), (19, 36) and (37, 25).
    const double s = side;
    switch (glyph) {
    case Glyph::Play: {
        const QPointF tri[3] = {{s * 0.38, s * 0.28}, {s * 0.38, s * 0.72}, {s * 0.74, s * 0.5}};
        p.drawPolygon(tri, 3);
        break;
    }
    case Glyph::Pause:
        p.drawRect(QRectF(s * 0.32, s * 0.3, s * 0.13, s * 0.4));
        p.drawRect(QRectF(s * 0.55, s * 0.3, s * 0.13, s * 0.4));
        break;
    case Glyph::Stop:
        p.drawRect(QRectF(s * 0.32, s * 0.32, s * 0.36, s * 0.36));
        break;
    case Glyph::Browse: {
        const QPointF tri[3] = {{s * 0.5, s * 0.26}, {s * 0.28, s * 0.52}, {s * 0.72, s * 0.52}};
        p.drawPolygon(tri, 3);
        p.drawRect(QRectF(s * 0.3, s * 0.6, s * 0.4, s * 0.12));
        break;
    }
    case Glyph::Hide:
        p.drawRect(QRectF(s * 0.28, s * 0.46, s * 0.44, s * 0.1));
        break;
    }
    return pm;
}

QPixmap FrmPlaySkin::sliderPart(int part, int width, int height, QColor fill)
{
    QPixmap pm(width, height);
    QPainter p(&pm);
    switch (part) {
    case 0: // thumb
        pm.fill(QColor(0x2c, 0x38, 0x46));
        p.fillRect(QRect(1, 1, width - 2, height - 2), QColor(0xe8, 0xee, 0xf4));
        break;
    case 1: // track
        pm.fill(QColor(0x26, 0x31, 0x3f));
        // The strip is 4 pixels high around the middle: at height 20 it covers rows 8 to 11. The
        // filled part uses the same rectangle, so the two line up when one is shown over the
        // other.
        p.fillRect(QRect(0, height / 2 - 2, width, 4), QColor(0x55, 0x63, 0x74));
        break;
    default: // filled part
        pm.fill(QColor(0x26, 0x31, 0x3f));
        p.fillRect(QRect(0, height / 2 - 2, width, 4), fill);
        break;
    }
    return pm;
}

} // namespace halvista
