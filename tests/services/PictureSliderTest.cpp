// The picture sliders, driven by mouse events on a 200-pixel track.
#include "services/PicScroll.h"
#include "services/PicVScroll.h"

#include "ScriptedPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace halvista {
namespace {

// Checks the sliders from outside: plain-coloured pictures are set, mouse events or setter calls
// follow, and the thumb position, value, signals, notices and painted pixels are compared. The
// thumb's length is taken off the track to give its travel, so a 20-pixel thumb on 200 pixels
// moves over 180 and the default range of 0 to 100 is spread over those. EventLog keeps the order
// of the signals, and Shown turns captured notices into one comparable text. The horizontal and
// vertical sliders treat values outside the range differently, so each has its own expectations.
QPixmap Solid(int width, int height, QColor colour)
{
    QPixmap picture(width, height);
    picture.fill(colour);
    return picture;
}

// Three distinct colours, so that one pixel of the face tells which picture was painted there.
const QColor kTrack(Qt::gray);
const QColor kFilled(Qt::green);
const QColor kThumb(Qt::red);

// Records the events in the order the slider raises them.
struct EventLog
{
    std::vector<std::string> events;
    // The lambdas hold a pointer to this log, so it must stay at its address for as long as the
    // slider can raise events.
    void watch(PictureSlider& slider)
    {
        QObject::connect(&slider, &PictureSlider::Change, [this] { events.push_back("Change"); });
        QObject::connect(&slider, &PictureSlider::LeftClick, [this] { events.push_back("LeftClick"); });
        QObject::connect(&slider, &PictureSlider::MouseDown,
                         [this](int, int, float, float) { events.push_back("MouseDown"); });
        QObject::connect(&slider, &PictureSlider::MouseMove,
                         [this](int, int, float, float) { events.push_back("MouseMove"); });
        QObject::connect(&slider, &PictureSlider::MouseUp,
                         [this](int, int, float, float) { events.push_back("MouseUp"); });
    }
};

// Picture 2 is the track, picture 3 the filled track and picture 1 the thumb, whose width decides
// how far it can travel.
std::unique_ptr<PicScroll> MakeScroll(int thumbWidth, int trackWidth = 200)
{
    auto slider = std::make_unique<PicScroll>();
    slider->PaintPicture2(Solid(trackWidth, 20, kTrack));
    slider->PaintPicture3(Solid(trackWidth, 20, kFilled));
    slider->PaintPicture1(Solid(thumbWidth, 10, kThumb));
    return slider;
}

// The notices a setter showed, each as "title|text|icon", and whether the slider owned them.
QString Shown(const test::ScriptedPrompts& prompts, const QWidget* owner)
{
    QStringList seen;
    for (const test::ScriptedPrompts::Notice& notice : prompts.notices)
        seen << notice.title + "|" + notice.text + "|" + QString::number(notice.icon)
                    + (notice.parent == owner ? "" : "|other owner");
    // No notice gives an empty text and a second one adds a line, so comparing with one notice's
    // text also proves that it was the only one.
    return seen.join(u'\n');
}

TEST(PicScrollTest, PressesAndDrags)
{
    enum class Act {
        LeftPress,
        RightPress,
        Move
    };
    struct Step
    {
        Act act;
        int x;
    };
    struct Case
    {
        const char* what;
        int thumb;
        std::vector<Step> steps;
        int thumbPos;
        int value;
        std::vector<std::string> events;
    };
    // A press at 100 puts the thumb at 100 - 10 = 90, and 90 * 100 / 180 gives 50. A press at 1
    // would put it at -9 and is held at 0; one at 199 would give 189 and is held at 180. The thumb
    // starts on pixels 0 to 19, so presses at 10 and 15 land on it and move nothing until the
    // mouse moves. Change comes before the mouse event that caused it.
    const std::vector<Case> cases = {
        {"press off the thumb centres it", 20, {{Act::LeftPress, 100}}, 90, 50, {"Change", "MouseDown"}},
        {"press on the thumb does not move it", 20, {{Act::LeftPress, 10}}, 0, 0, {"MouseDown"}},
        {"first move after it centres the thumb",
         20,
         {{Act::LeftPress, 15}, {Act::Move, 100}},
         90,
         50,
         {"MouseDown", "Change", "MouseMove"}},
        {"left end keeps the thumb in the track",
         20,
         {{Act::LeftPress, 150}, {Act::LeftPress, 1}},
         0,
         0,
         {"Change", "MouseDown", "Change", "MouseDown"}},
        {"right end", 20, {{Act::LeftPress, 199}}, 180, 100, {"Change", "MouseDown"}},
        // 200 - 6.5 rounds to 194, 194 - 6.5 to 188: one pixel past the travel, value 101.
        {"odd thumb at the right end", 13, {{Act::LeftPress, 199}}, 188, 0, {"ErroValue", "Change", "MouseDown"}},
        {"right press only clicks", 20, {{Act::RightPress, 100}, {Act::Move, 150}}, 0, 0, {"LeftClick", "MouseMove"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new slider for each case, so the thumb starts at 0 with value 0.
        auto slider = MakeScroll(c.thumb);
        EventLog log;
        log.watch(*slider);
        // watch takes the base class, while this signal is connected through PicScroll; it goes
        // into the same log so that its place in the order is checked too.
        QObject::connect(slider.get(), &PicScroll::ErroValue, [&log] { log.events.push_back("ErroValue"); });
        for (const Step& step : c.steps) {
            switch (step.act) {
            case Act::LeftPress:
                QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(step.x, 10));
                break;
            case Act::RightPress:
                // This press raises LeftClick and no MouseDown, and it starts no drag: the move
                // that follows leaves the thumb at 0.
                QTest::mousePress(slider.get(), Qt::RightButton, {}, QPoint(step.x, 10));
                break;
            case Act::Move:
                QTest::mouseMove(slider.get(), QPoint(step.x, 10));
                break;
            }
        }
        EXPECT_EQ(slider->ThumbPos(), c.thumbPos);
        EXPECT_EQ(slider->Value(), c.value);
        EXPECT_EQ(log.events, c.events);
    }
}

TEST(PicScrollTest, ReleaseEndsTheDragAndPassesTheEventOn)
{
    auto slider = MakeScroll(20);
    EventLog log;
    log.watch(*slider);
    float releasedAt = -1;
    QObject::connect(slider.get(), &PictureSlider::MouseUp, [&](int, int, float x, float) { releasedAt = x; });
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(100, 10));
    // A drag still running would bring the thumb to 30 - 10 = 20.
    QTest::mouseMove(slider.get(), QPoint(30, 10));
    EXPECT_FALSE(slider->Dragging());
    EXPECT_EQ(slider->ThumbPos(), 90) << "a move after the release does not drag";
    EXPECT_FLOAT_EQ(releasedAt, 100 * PictureSlider::kTwipsPerPixel) << "positions reach the container in twips";
}

TEST(PicScrollTest, CodeSetsValuesWithoutChange)
{
    auto slider = MakeScroll(20);
    int changes = 0;
    int refused = 0;
    QObject::connect(slider.get(), &PictureSlider::Change, [&] { ++changes; });
    QObject::connect(slider.get(), &PicScroll::ErroValue, [&] { ++refused; });

    // 25 of 100 over a travel of 180 pixels is 45.
    slider->setValue(25);
    EXPECT_EQ(slider->ThumbPos(), 45);
    // PicScroll refuses a value outside its range: it raises ErroValue and keeps both the old
    // value and the thumb position.
    slider->setValue(101);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(slider->Value(), 25);
    EXPECT_EQ(slider->ThumbPos(), 45);
    slider->setValue(-1);
    EXPECT_EQ(refused, 2);

    slider->setMax(20); // below the value: ignored without a word
    EXPECT_EQ(slider->Max(), 100);
    // Created before setMin, since it collects the notice that call raises: 30 lies above the
    // current value of 25.
    test::ScriptedPrompts prompts;
    slider->setMin(30);
    EXPECT_EQ(Shown(prompts, slider.get()),
              QApplication::applicationName() + "|Minimum exceeds value!|" + QString::number(QMessageBox::NoIcon));
    EXPECT_EQ(slider->Min(), 0);
    EXPECT_EQ(changes, 0);
}

TEST(PicScrollTest, DegenerateRangesKeepTheThumbAtTheStart)
{
    struct Case
    {
        const char* what;
        int thumb;
        int max;
    };
    // The first case leaves no range of values and the second no travel (200 - 200), so scaling
    // between position and value has nothing to divide by. In the first the press at 150 is off
    // the thumb and still must not move it.
    for (const Case& c : {Case{"Max equal to Min", 20, 0}, Case{"thumb as long as the track", 200, 100}}) {
        SCOPED_TRACE(c.what);
        auto slider = MakeScroll(c.thumb);
        slider->setMax(c.max);
        EXPECT_EQ(slider->ThumbPos(), 0);
        QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(150, 10));
        EXPECT_EQ(slider->Value(), 0);
        EXPECT_EQ(slider->ThumbPos(), 0);
    }
}

TEST(PicScrollTest, FaceShowsFilledTrackUpToTheCentredThumb)
{
    auto slider = MakeScroll(20);
    slider->setValue(50); // thumb at 90
    // The thumb covers columns 90 to 109. Row 2 lies above it, so columns 89 and 111 there show
    // the filled and the plain track.
    const QImage face = slider->face().toImage();
    EXPECT_EQ(face.pixelColor(89, 2), kFilled);
    EXPECT_EQ(face.pixelColor(111, 2), kTrack);
    // Centring gives (20 - 10) / 2 = 5 as the first row. Plain track at column 95 also shows that
    // the filling ends before the thumb's middle.
    EXPECT_EQ(face.pixelColor(95, 4), kTrack) << "above the thumb, which is centred: rows 5 to 14";
    EXPECT_EQ(face.pixelColor(95, 5), kThumb);
    EXPECT_EQ(face.pixelColor(95, 15), kTrack);
}

TEST(PicVScrollTest, RunsDownTheTrackAndFillsBelowTheThumb)
{
    PicVScroll slider;
    slider.PaintPicture2(Solid(10, 200, kTrack));
    slider.PaintPicture3(Solid(10, 200, kFilled));
    slider.PaintPicture1(Solid(6, 20, kThumb));
    EventLog log;
    log.watch(slider);

    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(5, 100));
    EXPECT_EQ(slider.ThumbPos(), 90);
    EXPECT_EQ(slider.Value(), 50);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Change", "MouseDown"}));

    const QImage face = slider.face().toImage();
    // The thumb is 6 pixels wide at the left edge, so column 8 shows the track beside it.
    EXPECT_EQ(face.pixelColor(8, 89), kTrack);
    EXPECT_EQ(face.pixelColor(8, 120), kFilled);
    EXPECT_EQ(face.pixelColor(0, 95), kThumb) << "against the left edge";
    // Row 95 lies within the thumb's rows 90 to 109 and is already filled beside it.
    EXPECT_EQ(face.pixelColor(7, 95), kFilled);

    // Unlike PicScroll, this slider takes a value outside the range and moves it to the nearest
    // end.
    slider.setValue(150);
    EXPECT_EQ(slider.Value(), 100) << "a value past the end is brought to the end";
    slider.setValue(-3);
    EXPECT_EQ(slider.Value(), 0);

    slider.setValue(60);
    test::ScriptedPrompts prompts;
    // One below the value of 60 is enough for a refusal, which shows a warning here, where
    // PicScroll's setMax says nothing.
    slider.setMax(59);
    EXPECT_EQ(Shown(prompts, &slider), "Error|Maximum exceeds value!|" + QString::number(QMessageBox::Warning));
    EXPECT_EQ(slider.Max(), 100);
}

} // namespace
} // namespace halvista
