// The clock window: its texts from the clock's numbers, and the digit pictures it shows.
#include "main/FmT.h"
#include "main/FmTFace.h"
#include "services/Clock.h"
#include "services/WindowRegistry.h"

#include "TestClock.h"
#include "WaitFor.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace halvista {
namespace {

TEST(FmTTest, TextsAndDigitsComeFromTheNumbers)
{
    struct Case
    {
        QDate date;
        QTime time;
        QString dateText, week, timeText;
        // Hours, minutes and seconds as two digits each, without the separators.
        std::array<int, 6> digits;
    };
    // Month and day carry no leading zero and the date ends in a blank, while the parts of the
    // time are always two digits.
    const std::vector<Case> cases = {
        {{2026, 12, 17}, {9, 5, 3}, "2026年12月17日 ", "星期四", "09:05:03", {0, 9, 0, 5, 0, 3}},
        {{2026, 12, 20}, {0, 0, 0}, "2026年12月20日 ", "星期日", "00:00:00", {0, 0, 0, 0, 0, 0}},
        {{2027, 1, 2}, {23, 59, 59}, "2027年1月2日 ", "星期六", "23:59:59", {2, 3, 5, 9, 5, 9}},
        {{2004, 11, 15}, {12, 40, 7}, "2004年11月15日 ", "星期一", "12:40:07", {1, 2, 4, 0, 0, 7}},
    };
    for (const Case& c : cases) {
        const FmTFace face = FmTFace::at(QDateTime(c.date, c.time));
        EXPECT_EQ(face.date, c.dateText);
        EXPECT_EQ(face.week, c.week) << c.date.toString().toStdString();
        EXPECT_EQ(face.time, c.timeText);
        EXPECT_EQ(face.digits, c.digits) << c.timeText.toStdString();
    }
}

TEST(FmTTest, WindowShowsTheClockOnceASecondAndClosesOnDoubleClick)
{
    // The date is a Sunday because the design text says Monday, so the first tick visibly changes
    // the weekday label.
    test::TestClock sunday(QDateTime(QDate(2026, 12, 20), QTime(9, 5, 3)));
    sunday.install();
    FmT& window = Show<FmT>();
    EXPECT_EQ(window.windowTitle(), "时间");
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.LabDateSJ->text(), "2004年11月12日") << "design text until the first tick";
    EXPECT_EQ(window.LabWeekSJ->text(), "星期一");
    EXPECT_TRUE(window.Timer1.isActive());
    EXPECT_EQ(window.Timer1.interval(), 1000);
    // I1 holds the pictures of the digits 0 to 9 as sources only, so they must stay out of view;
    // I2 shows copies of them.
    for (int v = 0; v < 10; ++v)
        EXPECT_FALSE(window.rect().intersects(window.I1[v]->geometry())) << "digit source " << v << " lies outside";

    // Allows three seconds for a timer of one second, so a slow machine does not fail the test.
    ASSERT_TRUE(test::WaitFor([&] { return window.LabWeekSJ->text() == "星期日"; }, 3000));
    EXPECT_EQ(window.LabDateSJ->text(), "2026年12月20日 ");
    const std::array<int, 6> shown = {0, 9, 0, 5, 0, 3};
    // Compares pixels, as pixmaps have no comparison of their own. I2(k) must show the source
    // picture for the k-th digit of 09:05:03.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(window.I2[k]->pixmap().toImage(), window.I1[shown[k]]->pixmap().toImage()) << "I2(" << k << ")";
    // Without this check, ten identical or empty pictures would pass the loop above.
    EXPECT_NE(window.I1[0]->pixmap().toImage(), window.I1[8]->pixmap().toImage()) << "the digits differ";
    EXPECT_NE(window.I2[6]->pixmap().toImage(), window.I1[0]->pixmap().toImage()) << "separators keep their own";

    // A double click on a label has to close the whole window. The window reference is not used
    // after this.
    QTest::mouseDClick(window.LabWeekSJ, Qt::LeftButton);
    EXPECT_FALSE(IsLoaded<FmT>());
    sunday.uninstall();
}

} // namespace
} // namespace halvista
