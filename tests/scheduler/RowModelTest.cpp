/*
 * Fills a row model with hand-made schedule items and checks what it holds afterwards: item texts
 * as given, row times in seconds, cleared flags, and no more rows than there are slots.
 */
#include "scheduler/RowModel.h"

#include <gtest/gtest.h>

using namespace halvista;

namespace {

TEST(RowModelFill, HoldsRowsAsTheDayLoadingDoes)
{
    RowModel model;
    // Set before the fill, in a slot the two items do not reach, so the check below shows that
    // fill clears flags beyond the day's rows too.
    model.RowActive[3] = true;
    ScheduleItem a;
    a.timeSpan = TimeSpan::fromText(u"235959000000").value();
    a.targetMask = TargetMask::fromText(QString(275, u'1'));
    ScheduleItem b;
    // Twelve digits, but 08:60:00 and 25:00:00 are no times of day.
    b.timeSpan = TimeSpan::fromText(u"086000250000").value();
    b.targetMask = TargetMask::fromText(QString(277, u'0'));
    model.fill({a, b}, QDate(2026, 12, 16));

    EXPECT_EQ(model.DayRows, 2);
    EXPECT_EQ(model.Rows[0].Item.timeSpan.startTime(), "23:59:59");
    EXPECT_EQ(model.Rows[0].Item.timeSpan.endTime(), "00:00:00");
    EXPECT_EQ(model.Rows[0].Item.targetMask, a.targetMask);
    EXPECT_EQ(model.Rows[1].Item.targetMask.text(), QString(277, u'0')) << "held as read";
    EXPECT_EQ(model.startSecs(0), 86399) << "times are read once, as seconds of the day";
    EXPECT_EQ(model.endSecs(0), 0);
    EXPECT_EQ(model.Rows[0].HasEndTime, HasEndTime::No);
    EXPECT_EQ(model.Rows[2].HasEndTime, HasEndTime::Other) << "an empty slot carries no flag";
    EXPECT_FALSE(model.startSecs(1).has_value()) << "a span that is no time gives no row times";
    EXPECT_FALSE(model.endSecs(1).has_value());
    EXPECT_FALSE(model.RowActive[3]);
    EXPECT_EQ(model.LoadedDate, QDate(2026, 12, 16));
}

TEST(RowModelFill, KeepsAtMost151Rows)
{
    RowModel model;
    // 160 items must exceed kSlots, or the cut-off is not tested.
    model.fill(QList<ScheduleItem>(160), QDate(2026, 12, 16));
    EXPECT_EQ(model.DayRows, RowModel::kSlots);
    EXPECT_EQ(model.rowCount(), RowModel::kSlots);
}

} // namespace
