/*
 * Shows the time as a row of pictures copied from a stock of ten. The constructor draws the digits
 * 0 to 9 once and parks them in labels off the window, then lays out six digit places and two
 * colons. Form_Load starts the timer, and each tick asks FmTFace for the texts and digits of the
 * current moment and puts the matching stock pictures into the row. Until the first tick, one
 * second after Form_Load, the window shows fixed starting texts and zeros.
 */
#include "main/FmT.h"

#include "main/FmTFace.h"
#include "services/Clock.h"
#include "services/WindowRegistry.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace halvista {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr QSize kDigitSize(28, 44);
const QColor kFace(0x00, 0x33, 0x66);
const QColor kLit(0x66, 0xFF, 0x66);

QPixmap DigitPicture(const QString& glyph)
{
    QPixmap picture(kDigitSize);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(kLit);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(kDigitSize.height() - 6);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, glyph);
    return picture;
}

} // namespace

FmT::FmT()
{
    setObjectName(QStringLiteral("FmT"));
    setWindowTitle(QStringLiteral("时间"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Design size in twips, placed in pixels at 15 twips a pixel.
    setFixedSize(5400 / kTwipsPerPixel, 2100 / kTwipsPerPixel);

    // Made before the labels because a later sibling is stacked above an earlier one; made last,
    // this full-size panel would cover them.
    Picture1SJ = new QWidget(this);
    Picture1SJ->setObjectName(QStringLiteral("Picture1SJ"));
    // A plain child widget paints its palette's window colour only with this on.
    Picture1SJ->setAutoFillBackground(true);
    QPalette panel = Picture1SJ->palette();
    panel.setColor(QPalette::Window, kFace);
    Picture1SJ->setPalette(panel);
    Picture1SJ->setGeometry(rect());

    LabDateSJ = new QLabel(QStringLiteral("2004年11月12日"), this);
    LabDateSJ->setObjectName(QStringLiteral("LabDateSJ"));
    LabWeekSJ = new QLabel(QStringLiteral("星期一"), this);
    LabWeekSJ->setObjectName(QStringLiteral("LabWeekSJ"));
    for (QLabel* label : {LabDateSJ, LabWeekSJ}) {
        label->setStyleSheet(QStringLiteral("color: white;"));
        QFont font = label->font();
        font.setPixelSize(16);
        label->setFont(font);
    }
    LabDateSJ->setGeometry(12, 8, 200, 24);
    LabWeekSJ->setGeometry(260, 8, 90, 24);

    // The digit pictures lie outside the visible area, as the display's sources.
    for (int v = 0; v < 10; ++v) {
        I1[v] = new QLabel(this);
        I1[v]->setObjectName(QStringLiteral("I1_%1").arg(v));
        I1[v]->setPixmap(DigitPicture(QString::number(v)));
        // Digit 0 sits at x = -1000 and digit 9 at -1252, so all ten stay left of the window.
        I1[v]->setGeometry(-1000 - v * kDigitSize.width(), 0, kDigitSize.width(), kDigitSize.height());
    }
    // Left to right: I2(0) I2(1) I2(6) I2(2) I2(3) I2(7) I2(4) I2(5).
    constexpr std::array<int, 8> order = {0, 1, 6, 2, 3, 7, 4, 5};
    constexpr int kGap = 4;
    constexpr int kSeparatorWidth = 14;
    // 6 * 28 + 2 * 14 + 7 * 4 = 224 pixels, so in the 360 pixel window the row starts at x = 68.
    const int rowWidth = 6 * kDigitSize.width() + 2 * kSeparatorWidth + 7 * kGap;
    const int top = 56;
    int left = (width() - rowWidth) / 2;
    for (int place = 0; place < 8; ++place) {
        const int index = order[place];
        QLabel* image = new QLabel(this);
        image->setObjectName(QStringLiteral("I2_%1").arg(index));
        // Indices 0 to 5 are digits and 6 and 7 the colons, which lets Timer1_Timer run over the
        // first six and leave the colons alone.
        const bool separator = index >= 6;
        const int width = separator ? kSeparatorWidth : kDigitSize.width();
        image->setGeometry(left, top, width, kDigitSize.height());
        if (separator) {
            QPixmap colon(width, kDigitSize.height());
            colon.fill(Qt::black);
            QPainter painter(&colon);
            painter.setBrush(kLit);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QPoint(width / 2, kDigitSize.height() / 3), 3, 3);
            painter.drawEllipse(QPoint(width / 2, kDigitSize.height() * 2 / 3), 3, 3);
            image->setPixmap(colon);
        } else {
            image->setPixmap(I1[0]->pixmap());
        }
        I2[index] = image;
        left += width + kGap;
    }

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &FmT::Timer1_Timer);
}

void FmT::Form_Load()
{
    Timer1.start();
}

void FmT::Timer1_Timer()
{
    // The clock is read once, so date, weekday and digits belong to the same moment even at
    // midnight.
    const FmTFace face = FmTFace::at(CurrentClock().now());
    LabDateSJ->setText(face.date);
    LabWeekSJ->setText(face.week);
    // FmTFace yields digits from 0 to 9 only, so each is a valid index into I1.
    for (int k = 0; k < 6; ++k)
        I2[k]->setPixmap(I1[face.digits[k]]->pixmap());
}

void FmT::mouseDoubleClickEvent(QMouseEvent*)
{
    Unload<FmT>();
}

void FmT::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload<FmT>();
}

} // namespace halvista
