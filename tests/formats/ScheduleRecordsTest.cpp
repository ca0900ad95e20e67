#include "formats/GroupList.h"
#include "formats/ScheduleItem.h"
#include "formats/TargetMask.h"
#include "formats/TimeSpan.h"

#include <gtest/gtest.h>

namespace halvista {
namespace {

TEST(TimeSpan, TwelveDigitsAndTheTimesTheyMake)
{
    const auto span = TimeSpan::fromText(u"073000083000");
    ASSERT_TRUE(span);
    EXPECT_EQ(span->startTime(), QStringLiteral("07:30:00"));
    EXPECT_EQ(span->endTime(), QStringLiteral("08:30:00"));
    EXPECT_EQ(span->startSecs(), 27000);
    EXPECT_EQ(span->endSecs(), 30600);
    EXPECT_EQ(TimeSpan::fromSeconds(86399, 0).text(), QStringLiteral("235959000000"));

    for (const char16_t* bad : {u"07300008300", u"0730000830000", u"0730000830a0", u"07:30:0008300", u""})
        EXPECT_FALSE(TimeSpan::fromText(bad)) << QString::fromUtf16(bad).toStdString();

    // Twelve digits but no time of day: kept as text, no seconds.
    const auto odd = TimeSpan::fromText(u"250000006060");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->startTime(), QStringLiteral("25:00:00"));
    EXPECT_FALSE(odd->startSecs());
    EXPECT_FALSE(odd->endSecs());
}

TEST(TargetMask, PositionsOfTerminalsDevicesAndSource)
{
    TargetMask mask;
    EXPECT_EQ(mask.text(), QString(275, u'0'));
    mask.setTerminal(0, true);
    mask.setTerminal(255, true);
    mask.setDevice(15, true);
    mask.setSource(TargetMask::Source::Cassette);
    QString expected(275, u'0');
    expected[0] = expected[255] = expected[271] = expected[273] = u'1';
    EXPECT_EQ(mask.text(), expected);
    EXPECT_TRUE(mask.terminal(255));
    EXPECT_FALSE(mask.terminal(1));
    EXPECT_TRUE(mask.device(15));
    EXPECT_EQ(mask.source(), TargetMask::Source::Cassette);
    mask.setSource(TargetMask::Source::Cd);
    EXPECT_EQ(mask.text().right(3), QStringLiteral("001"));
    EXPECT_TRUE(mask.isValid());
}

TEST(TargetMask, StoredFormsAndTheirFixedWidths)
{
    const QString plain = QString(272, u'0') + QStringLiteral("100");
    const TargetMask pasted = TargetMask::fromText(plain + u' '); // as the old week view pasted it
    EXPECT_TRUE(pasted.isValid());
    EXPECT_EQ(pasted.padded(275), plain);
    EXPECT_EQ(TargetMask::fromText(plain).padded(276), plain + u' ');
    EXPECT_EQ(TargetMask::fromText(u"101").padded(5), QStringLiteral("101  "));

    for (const QString& bad : {plain.left(274), plain + u'0', QString(272, u'0') + QStringLiteral("110"),
                               QString(274, u'0') + u'2', plain + QStringLiteral("  ")})
        EXPECT_FALSE(TargetMask::fromText(bad).isValid()) << bad.size();
}

TEST(GroupList, ZonesByPosition)
{
    EXPECT_EQ(GroupList().text(), QStringLiteral(","));
    const GroupList list = GroupList::fromZones({12, 0, 2, 2});
    EXPECT_EQ(list.text(), QStringLiteral(",0,2,12,"));
    EXPECT_TRUE(list.contains(12));
    EXPECT_FALSE(list.contains(1)); // ",12," does not name zone 1
    EXPECT_EQ(list.zones(), (QList<int>{0, 2, 12}));

    // Deleting zone 2 drops it and moves the later zones down.
    EXPECT_EQ(GroupList::fromText(u",0,2,3,12,").withoutZone(2).text(), QStringLiteral(",0,2,11,"));
    EXPECT_EQ(GroupList::fromText(u",0,").withoutZone(0).text(), QStringLiteral(","));

    const struct
    {
        const char16_t* text;
        bool valid;
    } cases[] = {{u",", true},    {u"", true},    {u",0,2,", true}, {u"0,", false},
                 {u",a,", false}, {u",,", false}, {u",1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupList::fromText(c.text).isValid(), c.valid) << QString::fromUtf16(c.text).toStdString();
}

ScheduleItem ExampleRow()
{
    ScheduleItem row;
    row.sourceSel = QStringLiteral("0");
    row.timeSpan = *TimeSpan::fromText(u"073000000000");
    row.itemName = QStringLiteral("早操");
    row.progKind = QStringLiteral("0");
    row.trackPath = QStringLiteral("/srv/ring/bell.wav");
    row.playMode = QStringLiteral("A");
    row.wholeTrack = QStringLiteral("1");
    row.playSecs = QStringLiteral("600");
    row.targetMask.setTerminal(3, true);
    row.hasEndTime = QStringLiteral("0");
    row.groupList = GroupList::fromZones({0, 2});
    row.itemVolume = QStringLiteral("80");
    return row;
}

TEST(ScheduleItem, RowTextAndBack)
{
    const ScheduleItem row = ExampleRow();
    const QString mask = QStringLiteral("0001") + QString(271, u'0');
    EXPECT_EQ(row.text(), QStringLiteral("0,073000000000,早操,,0,/srv/ring/bell.wav,A,1,600,") + mask
                              + QStringLiteral(",0,{,0,2,}<80>"));
    EXPECT_EQ(ScheduleItem::parse(row.text()), row);
    EXPECT_TRUE(row.check().isEmpty());
}

TEST(ScheduleItem, ParsingTakesWhatTheRowYieldsAndNothingElse)
{
    const QString mask(275, u'0');
    const QString head = QStringLiteral("0,073000083000,");
    const struct
    {
        QString row;
        QString itemName, trackPath, targetMask, hasEndTime, groupList, itemVolume;
    } cases[] = {
        // cut before its "{": the eleven fields come out, zones and volume stay empty
        {head + "名,,0,/a.wav,A,1,60," + mask + ",1,", "名", "/a.wav", mask, "1", "", ""},
        // the last field without its comma is not taken
        {head + "名,,0,/a.wav,A,1,60," + mask + ",1", "名", "/a.wav", mask, "", "", ""},
        // a "," in the name shifts every later field; the real HasEndTime is dropped
        {head + "a,b,,0,/a.wav,A,1,60," + mask + ",1,{,}<5>", "a", "0", "60", mask, ",", "5"},
        // "<" in the name: the volume runs from there to the row's ">"
        {head + "x<y,,0,/a.wav,A,1,60," + mask + ",1,{,}<5>", "x<y", "/a.wav", mask, "1", ",",
         "y,,0,/a.wav,A,1,60," + mask + ",1,{,}<5"},
        // "{" in the name: only SourceSel and TimeSpan come out of the part before it
        {head + "x{y,,0,/a.wav,A,1,60," + mask + ",1,{,3,}<5>", "", "", "", "",
         "y,,0,/a.wav,A,1,60," + mask + ",1,{,3,", "5"},
        // no "}" after "{", no ">" after "<"
        {head + "名,,0,/a.wav,A,1,60," + mask + ",1,{,3,<5", "名", "/a.wav", mask, "1", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        const auto row = ScheduleItem::parse(c.row);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->sourceSel, QStringLiteral("0"));
        EXPECT_EQ(row->timeSpan.text(), QStringLiteral("073000083000"));
        EXPECT_EQ(row->itemName, c.itemName);
        EXPECT_EQ(row->trackPath, c.trackPath);
        EXPECT_EQ(row->targetMask.text(), c.targetMask);
        EXPECT_EQ(row->hasEndTime, c.hasEndTime);
        EXPECT_EQ(row->groupList.text(), c.groupList);
        EXPECT_EQ(row->itemVolume, c.itemVolume);
    }
}

TEST(ScheduleItem, ARowWithoutTwelveDigitsOfTimeIsNoRow)
{
    for (const QString& row :
         {QStringLiteral("0,07300008300,n,,0,,A,1,60,0,0,{,}<1>"), QStringLiteral("0,0730000830000,n,"),
          QStringLiteral("0,073000083000"), QString(), QStringLiteral("garbage")})
        EXPECT_FALSE(ScheduleItem::parse(row)) << row.toStdString();
}

TEST(ScheduleItem, RefusesWhatSomeReaderWouldTakeApartDifferently)
{
    const auto with = [](auto change) {
        ScheduleItem row = ExampleRow();
        change(row);
        return row.check();
    };
    EXPECT_FALSE(with([](ScheduleItem& r) { r.itemName = QStringLiteral("a,b"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.itemName = QStringLiteral("a{b"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.itemName = QStringLiteral("a>b"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.itemVolume = QStringLiteral("8>"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.trackPath = QStringLiteral("/a|b.wav"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.trackPath = QStringLiteral("/a*.wav"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.progName = QStringLiteral("a=b"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.itemName = QStringLiteral("铃😀"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.targetMask = TargetMask::fromText(QString(274, u'0')); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.groupList = GroupList::fromText(u"0,"); }).isEmpty());
}

} // namespace
} // namespace halvista
