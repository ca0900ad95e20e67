// Today's rows from the current table into the row model, with the zone merge.
#include "MainFixture.h"

#include "main/DayLoading.h"
#include "main/ZoneTables.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// A fixed date keeps the choice of day file independent of the day the tests run.
const QDate kWednesday(2026, 12, 16);

// Keeps the row model and zone tables between loads, so a test can load twice into the same slots
// and see what the second load leaves behind.
struct Loaded
{
    RowModel rows;
    ZoneTables zones;
    QString table;

    QString load(const QDate& date = kWednesday)
    {
        // The zones have to be read first, because loading the day merges their member lists into
        // the row masks.
        zones.read();
        table = DayLoading(rows, zones).load(date);
        return table;
    }
};

} // namespace

TEST(DayLoading, FillsSlotsWithFieldsTimesAndTheHeldMask)
{
    MainFolder folder;
    folder.table(QStringLiteral("work"));
    // The twelve digits are start and end time, so 080000083000 runs from 08:00:00 to 08:30:00.
    // Mask takes character positions counted from 1.
    folder.day(QStringLiteral("work"), kWednesday,
               {Row(QStringLiteral("080000083000"), QStringLiteral("早操"), QStringLiteral("0"), QString(),
                    QStringLiteral("/music/早操.mp3"), QStringLiteral("45"), Mask({1, 275}), QStringLiteral("1")),
                Row(QStringLiteral("235959000000"), QStringLiteral("晚"), QStringLiteral("2"), QStringLiteral("节目")),
                Row(QStringLiteral("120000000000"), QStringLiteral("午"))});
    Loaded day;
    EXPECT_EQ(day.load(), QStringLiteral("work"));
    const RowModel& r = day.rows;
    ASSERT_EQ(r.DayRows, 3);
    EXPECT_EQ(r.Rows[0].Item.timeSpan.startTime(), QStringLiteral("08:00:00"));
    EXPECT_EQ(r.Rows[0].Item.timeSpan.endTime(), QStringLiteral("08:30:00"));
    EXPECT_EQ(r.Rows[0].Item.itemName, QStringLiteral("早操"));
    EXPECT_EQ(r.Rows[0].Item.trackPath, QStringLiteral("/music/早操.mp3"));
    EXPECT_EQ(r.Rows[0].Item.playSecs, QStringLiteral("45"));
    EXPECT_EQ(r.Rows[0].HasEndTime, HasEndTime::Yes);
    // No volume or zones are passed for these rows; the 80 and the lone comma come from the Row
    // helper.
    EXPECT_EQ(r.Rows[0].Item.itemVolume, QStringLiteral("80"));
    EXPECT_EQ(r.Rows[0].Item.groupList.text(), QStringLiteral(","));
    EXPECT_EQ(r.Rows[0].Item.targetMask.text(), Mask({1, 275}));
    EXPECT_EQ(r.Rows[1].Item.timeSpan.startTime(), QStringLiteral("23:59:59"));
    // An end time earlier than the start is loaded as it stands, and the row is kept.
    EXPECT_EQ(r.Rows[1].Item.timeSpan.endTime(), QStringLiteral("00:00:00"));
    EXPECT_EQ(r.Rows[1].ProgKind, ProgKind::General);
    EXPECT_EQ(r.Rows[1].Item.progName, QStringLiteral("节目"));
}

TEST(DayLoading, MergesExactlyTheMembersOfTheRowsZones)
{
    MainFolder folder;
    folder.table(QStringLiteral("t"));
    // Zone 1 and zone 12 both exist: ",12," must not take zone 1.
    QStringList names, members;
    // Each zone gets one member of its own, 100 plus its index, so a wrongly merged zone shows up
    // as an extra character in the mask. Zones 0 and 2 are overwritten below.
    for (int z = 0; z < 13; ++z) {
        names << QStringLiteral("区%1").arg(z);
        members << QStringLiteral(",%1,").arg(100 + z);
    }
    members[0] = QStringLiteral(",3,4,");
    members[2] = QStringLiteral(",10,");
    folder.zones(names, members);
    const QString span = QStringLiteral("090000000000");
    // The first row adds two zones to a terminal of its own, the second relies on its zone alone,
    // and the third names no zone and must keep its mask unchanged.
    folder.day(QStringLiteral("t"), kWednesday,
               {Row(span, QStringLiteral("a"), QStringLiteral("0"), {}, QStringLiteral("/a"), QStringLiteral("1"),
                    Mask({1}), QStringLiteral("0"), QStringLiteral(",0,2,")),
                Row(span, QStringLiteral("b"), QStringLiteral("0"), {}, QStringLiteral("/a"), QStringLiteral("1"),
                    Mask(), QStringLiteral("0"), QStringLiteral(",12,")),
                Row(span, QStringLiteral("c"), QStringLiteral("0"), {}, QStringLiteral("/a"), QStringLiteral("1"),
                    Mask({7}), QStringLiteral("0"), QStringLiteral(","))});
    Loaded day;
    day.load();
    ASSERT_EQ(day.rows.DayRows, 3);
    // Terminals 3, 4 and 10 are characters 4, 5 and 11; what was on stays on.
    EXPECT_EQ(day.rows.Rows[0].Item.targetMask.text(), Mask({1, 4, 5, 11}));
    // Zone 12 holds terminal 112, which is character 113. If zone 1 were matched as well,
    // character 102 would be on too.
    EXPECT_EQ(day.rows.Rows[1].Item.targetMask.text(), Mask({113}));
    EXPECT_EQ(day.rows.Rows[2].Item.targetMask.text(), Mask({7}));
}

TEST(DayLoading, ZoneTablesKeep101NamesAndAMissingMemberKeyEmptiesOnlyItsZone)
{
    MainFolder folder;
    folder.table(QStringLiteral("t"));
    QStringList names, members;
    for (int z = 0; z < 120; ++z) {
        names << QStringLiteral("z%1").arg(z);
        members << QStringLiteral(",%1,").arg(z % 256);
    }
    ZoneTables zones;
    folder.zones(names, members);
    zones.read();
    // The count follows the 120 names in the list, while index 100 is the highest entry looked at
    // here.
    EXPECT_EQ(zones.GroupCount, 120);
    EXPECT_EQ(zones.GroupName[100], QStringLiteral("z100"));
    EXPECT_EQ(zones.GroupMembers[100], QStringLiteral(",100,"));

    // Zone 5's key is lost from fz.dat: rows naming zone 5 switch only their own terminals, rows
    // naming the zones around it still get their members.
    members[5].clear();
    // Writes the files again with the changed list; the Loaded object below reads its own tables
    // from them.
    folder.zones(names, members);
    const QString span = QStringLiteral("090000000000");
    const auto row = [&](const QString& groups, const QString& mask) {
        return Row(span, QStringLiteral("区"), QStringLiteral("0"), {}, QStringLiteral("/a"), QStringLiteral("1"), mask,
                   QStringLiteral("0"), groups);
    };
    folder.day(QStringLiteral("t"), kWednesday,
               {row(QStringLiteral(",5,"), Mask({200})), row(QStringLiteral(",4,6,"), Mask()),
                row(QStringLiteral(",5,100,"), Mask())});
    Loaded day;
    day.load();
    EXPECT_EQ(day.zones.GroupMembers[4], QStringLiteral(",4,"));
    EXPECT_TRUE(day.zones.GroupMembers[5].isEmpty());
    EXPECT_EQ(day.zones.GroupMembers[6], QStringLiteral(",6,"));
    ASSERT_EQ(day.rows.DayRows, 3);
    EXPECT_EQ(day.rows.Rows[0].Item.targetMask.text(), Mask({200}));
    // Zones 4 and 6 hold terminals 4 and 6, which are characters 5 and 7. An empty list for zone 5
    // must not shift its neighbours.
    EXPECT_EQ(day.rows.Rows[1].Item.targetMask.text(), Mask({5, 7}));
    // Zone 5 adds nothing, but the list goes on to zone 100, whose terminal 100 is character 101.
    EXPECT_EQ(day.rows.Rows[2].Item.targetMask.text(), Mask({101}));

    // The count of 0 rules over the name that follows it. Reading into tables already filled must
    // also clear the old member list of zone 0.
    folder.text(QStringLiteral("data/fzmc.dat"), QStringLiteral("0\n\"z0\"\n"));
    zones.read();
    EXPECT_EQ(zones.GroupCount, 0);
    EXPECT_TRUE(zones.GroupMembers[0].isEmpty());
}

TEST(DayLoading, LeavesOutMissingAndMalformedRowsAndCountsTheRowsKept)
{
    MainFolder folder;
    folder.table(QStringLiteral("t"));
    // "num" says 5; key 2 holds times that are not twelve digits, keys 4 and 5 are missing.
    folder.day(QStringLiteral("t"), kWednesday,
               {Row(QStringLiteral("070000000000"), QStringLiteral("一")),
                Row(QStringLiteral("0800"), QStringLiteral("坏")),
                Row(QStringLiteral("090000000000"), QStringLiteral("三"))},
               5);
    Loaded day;
    day.load();
    // DayRows is neither the 5 that "num" states nor the number of keys present. Kept rows close
    // up, so the row under key 3 lands in slot 1, and a slot index cannot be taken for a key
    // number.
    ASSERT_EQ(day.rows.DayRows, 2);
    EXPECT_EQ(day.rows.Rows[0].Item.itemName, QStringLiteral("一"));
    EXPECT_EQ(day.rows.Rows[1].Item.itemName, QStringLiteral("三"));
}

TEST(DayLoading, AReloadOfAShorterDayKeepsNothingOfTheLongerOne)
{
    MainFolder folder;
    folder.table(QStringLiteral("t"));
    QStringList longDay;
    // Builds spans starting at 10:00:00 to 14:00:00, all twelve digits long, so that none is left
    // out as malformed.
    for (int k = 0; k < 5; ++k)
        longDay << Row(QStringLiteral("1%1").arg(k) + QStringLiteral("0000000000"), QStringLiteral("长%1").arg(k));
    folder.day(QStringLiteral("t"), kWednesday, longDay);
    Loaded day;
    day.load();
    ASSERT_EQ(day.rows.DayRows, 5);
    // Set by hand to show that a load also resets the active flag of a slot the new day does not
    // fill.
    day.rows.RowActive[4] = true;

    folder.day(QStringLiteral("t"), kWednesday, {Row(QStringLiteral("060000000000"), QStringLiteral("短"))});
    day.load();
    ASSERT_EQ(day.rows.DayRows, 1);
    EXPECT_EQ(day.rows.Rows[0].Item.itemName, QStringLiteral("短"));
    // Goes through every slot behind the one row in use, since stale names, start times or flags
    // could otherwise outlive the reload.
    for (int k = 1; k < RowModel::kSlots; ++k) {
        EXPECT_TRUE(day.rows.Rows[k].Item.itemName.isEmpty()) << k;
        EXPECT_FALSE(day.rows.Rows[k].StartSecs) << k;
        EXPECT_FALSE(day.rows.RowActive[k]) << k;
    }
}

TEST(DayLoading, WeekdayPicksFileAndSectionAndTheTableNameStopsAtItsFirstDot)
{
    MainFolder folder;
    // The file name ends in the weekday number, with Sunday as 0 and Saturday as 6, as the two
    // checks below show.
    const QDate sunday(2026, 12, 13);
    const QDate saturday(2026, 12, 19);
    folder.day(QStringLiteral("a"), sunday, {Row(QStringLiteral("070000000000"), QStringLiteral("日"))});
    folder.day(QStringLiteral("a"), saturday, {Row(QStringLiteral("070000000000"), QStringLiteral("六"))});
    EXPECT_TRUE(folder.exists(QStringLiteral("table/days/a0.dat")));
    EXPECT_TRUE(folder.exists(QStringLiteral("table/days/a6.dat")));

    // Cutting at the first dot gives "a", whose day files exist; cutting at the last one would
    // give "a.b", which has none.
    folder.text(QStringLiteral("data/defb.dat"), QStringLiteral("a.b.dat\n"));
    Loaded day;
    EXPECT_EQ(day.load(sunday), QStringLiteral("a"));
    EXPECT_EQ(day.rows.Rows[0].Item.itemName, QStringLiteral("日"));
    // The same object loads again, so the Saturday row has to replace the Sunday row in slot 0.
    day.load(saturday);
    EXPECT_EQ(day.rows.Rows[0].Item.itemName, QStringLiteral("六"));

    // No current table: no rows, and the name is empty.
    QFile::remove(folder.dataPath(QStringLiteral("defb.dat")));
    EXPECT_EQ(day.load(saturday), QString());
    // Slot 0 was filled by the load before, so the count must drop to 0 even when there is no
    // table to read.
    EXPECT_EQ(day.rows.DayRows, 0);
}

TEST(DayLoading, ParsesRowsByTheirSeparatorsAndReadsLongRowsWhole)
{
    MainFolder folder;
    folder.table(QStringLiteral("t"));
    folder.zones({QStringLiteral("区0")}, {QStringLiteral(",254,")});
    const QString span = QStringLiteral("080000000000");
    // In GBK the path takes 1 + 600 * 2 = 1201 bytes, because each of these characters needs two.
    const QString longPath = u'/' + QString(600, u'长');
    folder.day(QStringLiteral("t"), kWednesday,
               {// A "<" in the name: the volume runs from that "<" to the row's ">".
                Row(span, QStringLiteral("a<b")),
                // A "{" in the name cuts the row there: only the first two fields stand.
                Row(span, QStringLiteral("x{y")),
                // A path far past 399 bytes: the mask and the zones after it still count.
                Row(span, QStringLiteral("n"), QStringLiteral("0"), {}, longPath, QStringLiteral("5"), Mask({2}),
                    QStringLiteral("0"), QStringLiteral(",0,"))});
    Loaded day;
    day.load();
    const RowModel& r = day.rows;
    ASSERT_EQ(r.DayRows, 3);

    // The row text ends in "<80>", but the first "<" is the one in the name, so everything from
    // "b" up to the closing ">" becomes the volume, the inner "<" included.
    EXPECT_EQ(r.Rows[0].Item.itemVolume,
              QStringLiteral("b,,0,/music/a.mp3,A,0,30,") + Mask() + QStringLiteral(",0,{,}<80"));

    EXPECT_EQ(r.Rows[1].Item.timeSpan.text(), span);
    EXPECT_TRUE(r.Rows[1].Item.progKind.isEmpty());
    // Fields behind the cut are left blank, so this row keeps its time span but switches no
    // terminal.
    EXPECT_TRUE(r.Rows[1].Item.targetMask.text().trimmed().isEmpty());

    EXPECT_EQ(r.Rows[2].Item.trackPath, longPath);
    // Zone 0 holds terminal 254, which is character 255, and character 2 is the row's own. Both
    // being set shows that the fields behind the long path were read. Only the first 275
    // characters are compared.
    EXPECT_EQ(r.Rows[2].Item.targetMask.text().left(275), Mask({2, 255}));
}

TEST(DayLoading, MergesMembersIntoShortMasks)
{
    ZoneTables zones;
    // The tables are filled by hand, as the merge needs only the item and these tables and no
    // files.
    zones.GroupCount = 1;
    // A short mask is filled out with "off" before a member is set; without members it stays.
    ScheduleItem item;
    item.groupList = GroupList::fromText(u",0,");
    zones.GroupMembers[0] = QStringLiteral(",3,");
    item.targetMask = TargetMask::fromText(u"1");
    // Member 3 is character 4, past the end of the one-character mask. The result equals a full
    // mask, so the filling goes to full length and does not stop at the character set.
    EXPECT_EQ(DayLoading::withMembers(item, zones).targetMask.text(), Mask({1, 4}));
    zones.GroupMembers[0] = QStringLiteral(",256,x,");
    item.targetMask = TargetMask::fromText(u"01");
    // Neither 256 nor "x" is a valid member, so nothing is merged and the mask keeps its two
    // characters.
    EXPECT_EQ(DayLoading::withMembers(item, zones).targetMask.text(), QStringLiteral("01"));
}
