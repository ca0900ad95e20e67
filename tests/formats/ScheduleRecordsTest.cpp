/*
 * Checks the value types that make up a stored schedule row, from the single fields up to the row
 * that joins them. TimeSpan, TargetMask and GroupList take text and interpret it on request, so an
 * odd row can be written back unchanged while isValid() or check() reports it. The mask tests also
 * cover the packed bytes for the controller, in which a cleared bit means on. Two helpers, one for
 * mask text and one for those bytes, supply inputs and expected results.
 */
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
    // 7 * 3600 + 30 * 60 = 27000. Further down, 86399 is the last second of a day, 23:59:59.
    EXPECT_EQ(span->startSecs(), 27000);
    EXPECT_EQ(span->endSecs(), 30600);
    EXPECT_EQ(TimeSpan::fromSeconds(86399, 0).text(), QStringLiteral("235959000000"));

    // Eleven digits, thirteen, a letter, colons and nothing. The parser insists on twelve digits,
    // but not on digits that name a real time.
    for (const char16_t* bad : {u"07300008300", u"0730000830000", u"0730000830a0", u"07:30:0008300", u""})
        EXPECT_FALSE(TimeSpan::fromText(bad)) << QString::fromUtf16(bad).toStdString();

    // Each half is a time of day or has no seconds.
    const struct
    {
        const char16_t* text;
        // Hours go to 23, minutes and seconds to 59, and each half is judged on its own: 240000
        // has no seconds, while 083005 in the same text gives 28800 + 1800 + 5 = 30605.
        std::optional<int> start;
        std::optional<int> end;
    } halves[] = {
        {u"000000235959", 0, 86399},
        {u"083005240000", 30605, std::nullopt},
        {u"126000120060", std::nullopt, std::nullopt},
        {u"995959000059", std::nullopt, 59},
    };
    for (const auto& c : halves) {
        const auto times = TimeSpan::fromText(c.text);
        ASSERT_TRUE(times);
        EXPECT_EQ(times->startSecs(), c.start) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(times->endSecs(), c.end) << QString::fromUtf16(c.text).toStdString();
    }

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
    // Terminals take positions 0 to 255, devices the next 16 and the source the last 3, 275 in
    // all. Device 15 is at 256 + 15 = 271 and the cassette at 273.
    QString expected(275, u'0');
    expected[0] = expected[255] = expected[271] = expected[273] = u'1';
    EXPECT_EQ(mask.text(), expected);
    EXPECT_TRUE(mask.terminal(255));
    EXPECT_FALSE(mask.terminal(1));
    EXPECT_TRUE(mask.device(15));
    EXPECT_EQ(mask.source(), TargetMask::Source::Cassette);
    // Choosing another source clears the former one, "010" becoming "001"; with two set the mask
    // would not be valid.
    mask.setSource(TargetMask::Source::Cd);
    EXPECT_EQ(mask.text().right(3), QStringLiteral("001"));
    EXPECT_TRUE(mask.isValid());
}

TEST(TargetMask, StoredFormsKeepTheirText)
{
    const QString plain = QString(272, u'0') + QStringLiteral("100");
    const TargetMask pasted = TargetMask::fromText(plain + u' '); // as the old week view pasted it
    EXPECT_TRUE(pasted.isValid());
    EXPECT_EQ(pasted.text(), plain + u' ');
    EXPECT_EQ(pasted.source(), TargetMask::Source::Radio);

    // Odd characters stay in the text and read as off; setting a target keeps the rest as read.
    TargetMask odd = TargetMask::fromText(u"2x1");
    EXPECT_FALSE(odd.terminal(0));
    EXPECT_TRUE(odd.terminal(2));
    // Setting a target pads a short text with zeros to the full 275 and leaves the "2" alone:
    // "2x1" becomes "211" and 272 zeros.
    odd.setTerminal(1, true);
    EXPECT_EQ(odd.text(), QStringLiteral("211") + QString(272, u'0'));

    // One character short, one too long, two sources at once, a "2" in a source position, and two
    // trailing blanks where a single one is accepted.
    for (const QString& bad : {plain.left(274), plain + u'0', QString(272, u'0') + QStringLiteral("110"),
                               QString(274, u'0') + u'2', plain + QStringLiteral("  ")})
        EXPECT_FALSE(TargetMask::fromText(bad).isValid()) << bad.size();
}

// A zone string with "1" at the given 1-based positions.
QString MaskWith(std::initializer_list<int> positions, int length = TargetMask::kLength, QChar fill = u'0')
{
    // Positions start at 1, so position 256 is terminal 255. They must lie within the length;
    // nothing here checks them.
    QString mask(length, fill);
    for (int p : positions)
        mask[p - 1] = u'1';
    return mask;
}

// The 35 bytes all off with the given source byte, the given bytes replaced.
StateBytes Bytes(std::initializer_list<std::pair<int, int>> bytes, std::uint8_t source = 0xF7)
{
    // A set bit is off, hence the fill with 0xFF. The default source byte 0xF7 has its three low
    // bits set, for no source, and bit 3 clear, for main power on.
    StateBytes image;
    image.fill(0xFF);
    image[kSourceByteIndex] = source;
    for (const auto& [index, value] : bytes)
        image[std::size_t(index)] = std::uint8_t(value);
    return image;
}

TEST(TargetMask, PacksIntoTheControllersActiveLowBytes)
{
    struct Case
    {
        const char* name;
        QString mask;
        // These become the upper four bits of the source byte: main power on and no source gives
        // 0x07 with 0x00 and 0xF7 with 0xF0.
        std::uint8_t highBits;
        bool mainPower;
        StateBytes bytes;
    };
    // With everything on the other bytes are 0. The source byte keeps its high F because those
    // bits come from highBits, not from the mask.
    StateBytes allOn{};
    allOn[kSourceByteIndex] = 0xF0;
    const Case cases[] = {
        {"empty", QString(), 0xF0, true, Bytes({})},
        {"first byte's edges", MaskWith({1, 8, 9}), 0xF0, true, Bytes({{0, 0x7E}, {1, 0xFE}})},
        {"last terminal", MaskWith({256}), 0xF0, true, Bytes({{31, 0x7F}})},
        {"device 0", MaskWith({257}), 0xF0, true, Bytes({{32, 0xFE}})},
        {"device 5", MaskWith({262}), 0xF0, true, Bytes({{32, 0xDF}})},
        {"device 15", MaskWith({272}), 0xF0, true, Bytes({{33, 0x7F}})},
        {"radio tuner", MaskWith({273}), 0xF0, true, Bytes({}, 0xF6)},
        {"cassette deck", MaskWith({274}), 0xF0, true, Bytes({}, 0xF5)},
        {"cd", MaskWith({275}), 0xF0, true, Bytes({}, 0xF3)},
        {"tuner and cd", MaskWith({273, 275}), 0xF0, true, Bytes({}, 0xF2)},
        {"short string", QStringLiteral("01"), 0xF0, true, Bytes({{0, 0xFD}})},
        {"other characters are off", QStringLiteral("2 a\u3000Y1"), 0xF0, true, Bytes({{0, 0xDF}})},
        {"past 275 does not count", MaskWith({276}, 300), 0xF0, true, Bytes({})},
        {"everything", MaskWith({}, TargetMask::kLength, u'1'), 0xF0, true, allOn},
        {"manual, main power on", MaskWith({2}), 0x00, true, Bytes({{0, 0xFD}}, 0x07)},
        {"manual, cassette deck", MaskWith({274}), 0x00, true, Bytes({}, 0x05)},
        {"manual, main power off, tuner", MaskWith({273}), 0x00, false, Bytes({}, 0x0E)},
    };
    // Position 1 is bit 0 of byte 0, so positions 1, 8 and 9 clear bits 0 and 7 there, 0xFF to
    // 0x7E, and bit 0 of the next byte, giving 0xFE. Main power is active low too: switched off,
    // with the tuner on, it gives binary 1110, 0x0E.
    for (const Case& c : cases)
        EXPECT_EQ(TargetMask::fromText(c.mask).pack(c.highBits, c.mainPower), c.bytes) << c.name;
    EXPECT_EQ(TargetMask().pack(), Bytes({})) << "the defaults are the scheduler's";
}

TEST(TargetMask, MergeIsAnOrOverTheWholeWidth)
{
    TargetMask merged;
    merged |= TargetMask::fromText(MaskWith({3}));
    EXPECT_EQ(merged.text(), MaskWith({3}));

    // A row's odd character is off; a short row does not move later zones to earlier positions.
    QString row = MaskWith({5});
    row[6] = u'x';
    merged |= TargetMask::fromText(row);
    // The two characters cover positions 1 and 2; the rest counts as off and the merged mask keeps
    // its full width.
    merged |= TargetMask::fromText(u"01");
    EXPECT_EQ(merged.text(), MaskWith({2, 3, 5}));

    // The trailing blank of a stored mask must not lengthen the merged one. Position 275, the CD,
    // clears bit 2 of the source byte, 0xF7 to 0xF3.
    merged |= TargetMask::fromText(MaskWith({275}) + u' ');
    EXPECT_EQ(merged.text(), MaskWith({2, 3, 5, 275}));
    EXPECT_EQ(merged.pack()[kSourceByteIndex], 0xF3);
}

TEST(GroupList, ZonesByPosition)
{
    EXPECT_EQ(GroupList().text(), QStringLiteral(","));
    // The zones come out sorted, with the repeated 2 once and a comma at both ends.
    const GroupList list = GroupList::fromZones({12, 0, 2, 2});
    EXPECT_EQ(list.text(), QStringLiteral(",0,2,12,"));
    EXPECT_TRUE(list.contains(12));
    EXPECT_FALSE(list.contains(1)); // ",12," does not name zone 1
    EXPECT_EQ(list.zones(), (QList<int>{0, 2, 12}));

    // Deleting zone 2 drops it and moves the later zones down.
    EXPECT_EQ(GroupList::fromText(u",0,2,3,12,").withoutZone(2).text(), QStringLiteral(",0,2,11,"));
    // Removing the last zone leaves a single ",", the same text as a new list.
    EXPECT_EQ(GroupList::fromText(u",0,").withoutZone(0).text(), QStringLiteral(","));

    const struct
    {
        const char16_t* text;
        // Each number needs a comma on both sides. "," and the empty text are both valid, but ",,"
        // holds an entry without a number.
        bool valid;
    } cases[] = {{u",", true},    {u"", true},    {u",0,2,", true}, {u"0,", false},
                 {u",a,", false}, {u",,", false}, {u",1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupList::fromText(c.text).isValid(), c.valid) << QString::fromUtf16(c.text).toStdString();
}

ScheduleItem ExampleRow()
{
    // This row passes check(), so a test that changes one field knows what made it fail. progName
    // stays empty, which a single-track row permits.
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
    // Terminal 3 is the fourth character. In the row, eleven fields each end in a comma, then come
    // the groups in braces and the volume in "<>"; the empty programme name shows as ",,".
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
        // With "a,b" as the name, "b" becomes the programme name and each later field moves one
        // on: the track path reads "0", the mask "60" and HasEndTime the mask, while the real flag
        // is now a twelfth field.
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
        // A damaged row is still a row as long as its time span can be read.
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

TEST(ScheduleItem, FlagsReadAsValuesAndOddTextStaysAsRead)
{
    const QString mask(275, u'0');
    const struct
    {
        QString source, kind, mode, whole, end;
        // Flags match by their exact text, so "01", " 1", "AM" and "1.0" read as Other, and so do
        // empty ones.
        SourceSel sourceSel;
        ProgKind progKind;
        PlayMode playMode;
        WholeTrack wholeTrack;
        HasEndTime hasEndTime;
    } cases[] = {
        {"0", "0", "A", "0", "0", SourceSel::Main, ProgKind::SingleTrack, PlayMode::AtOnce, WholeTrack::Part,
         HasEndTime::No},
        {"1", "1", "M", "1", "1", SourceSel::Auxiliary, ProgKind::Common, PlayMode::LoadOnly, WholeTrack::Whole,
         HasEndTime::Yes},
        {"0", "2", "A", "1", "1", SourceSel::Main, ProgKind::General, PlayMode::AtOnce, WholeTrack::Whole,
         HasEndTime::Yes},
        {"2", "3", "a", "2", "2", SourceSel::Other, ProgKind::Other, PlayMode::Other, WholeTrack::Other,
         HasEndTime::Other},
        {"01", " 1", "AM", "1.0", "1.0", SourceSel::Other, ProgKind::Other, PlayMode::Other, WholeTrack::Other,
         HasEndTime::Other},
        {"", "", "", "", "", SourceSel::Other, ProgKind::Other, PlayMode::Other, WholeTrack::Other, HasEndTime::Other},
    };
    for (const auto& c : cases) {
        const QString text = c.source + QStringLiteral(",073000083000,名,节目,") + c.kind + QStringLiteral(",/a.wav,")
                             + c.mode + u',' + c.whole + QStringLiteral(",60,") + mask + u',' + c.end
                             + QStringLiteral(",{,}<5>");
        SCOPED_TRACE(text.toStdString());
        const auto row = ScheduleItem::parse(text);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->source(), c.sourceSel);
        EXPECT_EQ(row->kind(), c.progKind);
        EXPECT_EQ(row->mode(), c.playMode);
        EXPECT_EQ(row->whole(), c.wholeTrack);
        EXPECT_EQ(row->endFlag(), c.hasEndTime);
        // Writing has to use the text of the flags, not their values: an Other does not say what
        // was read.
        EXPECT_EQ(row->text(), text) << "written back as read";
    }
}

TEST(ScheduleItem, ARowWithoutTwelveDigitsOfTimeIsNoRow)
{
    // The first text has eleven digits of time and the second thirteen. In the third the twelve
    // digits lack the comma after them, so they do not count as a field.
    for (const QString& row :
         {QStringLiteral("0,07300008300,n,,0,,A,1,60,0,0,{,}<1>"), QStringLiteral("0,0730000830000,n,"),
          QStringLiteral("0,073000083000"), QString(), QStringLiteral("garbage")})
        EXPECT_FALSE(ScheduleItem::parse(row)) << row.toStdString();
}

TEST(ScheduleItem, RefusesWhatSomeReaderWouldTakeApartDifferently)
{
    // Changes one field of a good row and returns the message from check(), which is empty when
    // the row is accepted. Each call starts from a new row, so changes do not add up.
    const auto with = [](auto change) {
        ScheduleItem row = ExampleRow();
        change(row);
        return row.check();
    };
    // A comma in a name would shift the later fields and a "{" would end them early, as the
    // parsing cases above show.
    EXPECT_FALSE(with([](ScheduleItem& r) { r.itemName = QStringLiteral("a,b"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.itemName = QStringLiteral("a{b"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.itemName = QStringLiteral("a>b"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.itemVolume = QStringLiteral("8>"); }).isEmpty());
    // These two are delimiters in programme files, where "|" ends an item's path and "*" separates
    // two items.
    EXPECT_FALSE(with([](ScheduleItem& r) { r.trackPath = QStringLiteral("/a|b.wav"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.trackPath = QStringLiteral("/a*.wav"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.progName = QStringLiteral("a=b"); }).isEmpty());
    // GBK can encode the first character but not the emoji.
    EXPECT_FALSE(with([](ScheduleItem& r) { r.itemName = QStringLiteral("铃😀"); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.targetMask = TargetMask::fromText(QString(274, u'0')); }).isEmpty());
    EXPECT_FALSE(with([](ScheduleItem& r) { r.groupList = GroupList::fromText(u"0,"); }).isEmpty());
}

} // namespace
} // namespace halvista
