/*
 * Keeps a value and a thumb position in step and draws them into a cached face that paintEvent
 * copies to the screen. Values set by code go through storeValue, which derives the thumb position
 * from the value. The mouse goes the opposite way: centreThumbOn places the thumb, derives a value
 * from it and passes that to the subclass's setValue, which may refuse or adjust it. Changes of
 * range, pictures, colour or size end in Redraw, so the face does not lag behind the state.
 */
#include "services/PictureSlider.h"

#include "formats/NumericText.h"
#include "services/DialogPrompts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace halvista {

namespace {

// Nearest integer, halves to the even one (the default rounding mode).
std::int32_t Nearest(double value)
{
    return SaturatedInt<std::int32_t>(std::nearbyint(value));
}

int ButtonCode(Qt::MouseButtons buttons)
{
    // Qt's own bits already are 1 for left, 2 for right and 4 for middle; the mask drops further
    // buttons.
    return static_cast<int>(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}

int ShiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
           | (modifiers & Qt::AltModifier ? 4 : 0);
}

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

} // namespace

PictureSlider::PictureSlider(Axis axis, QWidget* parent)
    : QWidget(parent), m_axis(axis), m_backColor(QApplication::palette().color(QPalette::Button))
{
    // Without tracking, Qt sends moves only while a button is down, and MouseMove would be missing
    // on hover.
    setMouseTracking(true);
    // The face covers the whole widget, so Qt need not erase the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PictureSlider::sizeHint() const
{
    return m_track.isNull() ? QSize(100, 20) : m_track.size();
}

std::int32_t PictureSlider::trackPx() const
{
    return m_axis == Axis::Horizontal ? width() : height();
}

std::int32_t PictureSlider::thumbPx() const
{
    return m_axis == Axis::Horizontal ? m_thumb.width() : m_thumb.height();
}

void PictureSlider::PosFromValue()
{
    // Taken in 64 bits, since the distance between two 32-bit limits can overflow 32 bits.
    const std::int64_t span = std::int64_t(m_max) - m_min;
    // An empty range has no positions to spread over: the thumb rests at the start.
    if (span == 0) {
        m_thumbPos = 0;
        return;
    }
    const double share = double(std::int64_t(m_value) - m_min) / double(span);
    // The thumb's start travels only the track length less the thumb: with a track of 210, a thumb
    // of 10 and value 25 in 0..100, it stands at 0.25 * 200 = 50.
    m_thumbPos = Nearest(share * double(trackPx() - thumbPx()));
}

// The inverse of PosFromValue: position 50 in a room of 200 gives 25 for 0..100. Rounding means
// several positions can share one value.
std::int32_t PictureSlider::ValueFromPos() const
{
    const std::int32_t room = trackPx() - thumbPx();
    if (room == 0)
        return m_min; // a thumb as long as the track can only stand for the start
    const double span = double(std::int64_t(m_max) - m_min);
    return Nearest(double(m_thumbPos) / double(room) * span + double(m_min));
}

// Pass false to keep a thumb position just set from the pointer; true derives it from the value
// again.
void PictureSlider::Redraw(bool recalculate)
{
    if (recalculate)
        PosFromValue();
    // A widget of no size would give a null pixmap, on which a painter cannot start.
    QPixmap face(size().expandedTo(QSize(1, 1)));
    face.fill(m_backColor);
    {
        // The inner block ends the painter before face is copied into m_face.
        QPainter painter(&face);
        if (!m_track.isNull())
            painter.drawPixmap(0, 0, m_track);
        if (m_axis == Axis::Horizontal) {
            if (!m_filled.isNull() && m_thumbPos > 0)
                painter.drawPixmap(0, 0, m_filled, 0, 0, m_thumbPos, m_filled.height());
            if (!m_thumb.isNull()) {
                const int top = Nearest((height() - m_thumb.height()) / 2.0);
                painter.drawPixmap(m_thumbPos, top, m_thumb);
            }
        } else {
            if (!m_filled.isNull() && m_thumbPos < m_filled.height()) {
                // Source and target start at the same offset, so the filled picture stays aligned
                // with the track beneath it. The position can be negative when the thumb is longer
                // than the track.
                const int from = std::max(m_thumbPos, 0);
                painter.drawPixmap(0, from, m_filled, 0, from, m_filled.width(), m_filled.height() - from);
            }
            if (!m_thumb.isNull())
                painter.drawPixmap(0, m_thumbPos, m_thumb);
        }
    }
    m_face = face;
    update();
}

void PictureSlider::storeValue(std::int32_t value)
{
    m_value = value;
    Redraw(true);
}

void PictureSlider::storeMax(std::int32_t value)
{
    m_max = value;
    Redraw(true);
}

void PictureSlider::setMin(std::int32_t New_Min)
{
    if (New_Min > m_value) {
        ConsolePrompts().notice(this, QApplication::applicationName(), QStringLiteral("Minimum exceeds value!"),
                                QMessageBox::NoIcon);
        return;
    }
    m_min = New_Min;
    Redraw(true);
}

void PictureSlider::setBackColor(const QColor& New_Color)
{
    m_backColor = New_Color;
    Redraw(true);
}

void PictureSlider::setBar(const QPixmap& New_Bar)
{
    m_thumb = New_Bar;
    Redraw(true);
}

void PictureSlider::setTrack(const QPixmap& picture)
{
    m_track = picture;
    Redraw(true);
}

void PictureSlider::setFilled(const QPixmap& picture)
{
    m_filled = picture;
    Redraw(true);
}

QPixmap PictureSlider::painted(const QPixmap& Picture, double X1, double Y1, std::optional<double> Width1,
                               std::optional<double> Height1, double X2, double Y2, std::optional<double> Width2,
                               std::optional<double> Height2) const
{
    const double sourceWidth = Width2.value_or(Picture.width());
    const double sourceHeight = Height2.value_or(Picture.height());
    // At least one pixel each way, so that the painter has a valid pixmap even for an empty
    // source.
    QPixmap part(QSize(std::max(Nearest(sourceWidth), 1), std::max(Nearest(sourceHeight), 1)));
    part.fill(m_backColor);
    QPainter painter(&part);
    painter.drawPixmap(QRectF(X1, Y1, Width1.value_or(Picture.width()), Height1.value_or(Picture.height())), Picture,
                       QRectF(X2, Y2, sourceWidth, sourceHeight));
    return part;
}

void PictureSlider::PaintPicture1(const QPixmap& Picture, double X1, double Y1, std::optional<double> Width1,
                                  std::optional<double> Height1, double X2, double Y2, std::optional<double> Width2,
                                  std::optional<double> Height2, int)
{
    setBar(painted(Picture, X1, Y1, Width1, Height1, X2, Y2, Width2, Height2));
}

void PictureSlider::PaintPicture2(const QPixmap& Picture, double X1, double Y1, std::optional<double> Width1,
                                  std::optional<double> Height1, double X2, double Y2, std::optional<double> Width2,
                                  std::optional<double> Height2, int)
{
    // m_track is set directly, not through setTrack, so that the new size is in place before the
    // redraw.
    m_track = painted(Picture, X1, Y1, Width1, Height1, X2, Y2, Width2, Height2);
    // The control takes the track's size.
    resize(m_track.size());
    // sizeHint follows the track picture, so a layout has to ask for it again.
    updateGeometry();
    Redraw(true);
}

void PictureSlider::PaintPicture3(const QPixmap& Picture, double X1, double Y1, std::optional<double> Width1,
                                  std::optional<double> Height1, double X2, double Y2, std::optional<double> Width2,
                                  std::optional<double> Height2, int)
{
    setFilled(painted(Picture, X1, Y1, Width1, Height1, X2, Y2, Width2, Height2));
}

// Keeps the thumb's centre half a thumb away from both ends. With a track of 100 and a thumb of
// 10, pointer 98 is brought to 95 and the thumb starts at 90, which stands for Max; pointer 2 is
// brought to 5, start 0, which stands for Min.
void PictureSlider::centreThumbOn(std::int32_t pointerPx)
{
    const double track = trackPx();
    const double halfThumb = thumbPx() / 2.0;
    std::int32_t pos = pointerPx;
    if (track - halfThumb < pos)
        pos = Nearest(track - halfThumb);
    if (halfThumb > pos)
        pos = Nearest(halfThumb);
    m_thumbPos = Nearest(pos - halfThumb);
    // Drawn at the pointer first; if setValue accepts the value, its own redraw then moves the
    // thumb to that value's exact position.
    Redraw(false);
    // Out of range (an odd thumb at the far end) this raises ErroValue and keeps the value.
    setValue(ValueFromPos());
    emit Change();
}

void PictureSlider::press(int button, int shift, float x, float y)
{
    // The right button ends here: no drag, no thumb movement and no MouseDown.
    if (button == kRightButton) {
        emit LeftClick();
        return;
    }
    const float along = m_axis == Axis::Horizontal ? x : y;
    // x and y arrive in twips: 1510 twips are 100.67 pixels, so pixel 101.
    const std::int32_t pointerPx = Nearest(Nearest(along) / double(kTwipsPerPixel));
    const bool onThumb = pointerPx >= m_thumbPos && pointerPx <= m_thumbPos + thumbPx();
    m_dragging = true;
    // A left press on the thumb leaves it in place, so a plain click there does not change the
    // value; other presses bring the thumb to the pointer.
    if (!(button == kLeftButton && onThumb))
        centreThumbOn(pointerPx);
    emit MouseDown(button, shift, x, y);
}

void PictureSlider::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position() * kTwipsPerPixel;
    press(ButtonCode(event->button()), ShiftCode(event->modifiers()), float(at.x()), float(at.y()));
}

void PictureSlider::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position() * kTwipsPerPixel;
    if (m_dragging) {
        const double along = m_axis == Axis::Horizontal ? at.x() : at.y();
        centreThumbOn(Nearest(Nearest(along) / double(kTwipsPerPixel)));
    }
    // A move has no button of its own, so the held ones are reported; press and release name the
    // button that changed.
    emit MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), float(at.x()), float(at.y()));
}

void PictureSlider::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position() * kTwipsPerPixel;
    // Releasing whichever button ends the drag, even if another is still held.
    m_dragging = false;
    emit MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), float(at.x()), float(at.y()));
}

void PictureSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The thumb position is in pixels of the old size, so it is derived again from the value.
    Redraw(true);
}

void PictureSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_face);
}

} // namespace halvista
