/*
 * Pins the stored text of playable items and of the programme files that hold them, and what the
 * player makes of it. Item texts are cut at delimiters into string fields, which PlayItem turns
 * into modes and numbers, so odd text survives a round trip while its value reads as other or
 * none. The programme tests write through GeneralProgramme or CommonProgramme into one file in a
 * temporary folder, compare the raw GBK bytes, then read back by section name. Refused input and
 * failed writes must leave those bytes as they were.
 */
#include "FailingFileWrites.h"
#include "formats/CommonProgramme.h"
#include "formats/GeneralProgramme.h"
#include "formats/PlayItem.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace halvista {
namespace {

using test::Gbk;
using test::TempFolder;

// The path runs to the first "|", then one character is the mode and one the whole-track flag; the
// seconds run to "<" and the volume to ">". Empty fields still parse, and text() must rebuild the
// input exactly.
TEST(ProgrammeItem, FieldsBetweenTheFirstDelimiters)
{
    const struct
    {
        const char16_t* text;
        const char16_t* path;
        const char16_t* mode;
        const char16_t* whole;
        const char16_t* secs;
        const char16_t* volume;
    } cases[] = {
        {u"C:\\bell.wav|A060<80>", u"C:\\bell.wav", u"A", u"0", u"60", u"80"},
        {u"/srv/长曲.mp3|M13600<100>", u"/srv/长曲.mp3", u"M", u"1", u"3600", u"100"},
        {u"|A1<>", u"", u"A", u"1", u"", u""},
    };
    for (const auto& c : cases) {
        const auto item = ProgrammeItem::parse(c.text);
        ASSERT_TRUE(item) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(item->trackPath, QString::fromUtf16(c.path));
        EXPECT_EQ(item->playMode, QString::fromUtf16(c.mode));
        EXPECT_EQ(item->wholeTrack, QString::fromUtf16(c.whole));
        EXPECT_EQ(item->playSecs, QString::fromUtf16(c.secs));
        EXPECT_EQ(item->itemVolume, QString::fromUtf16(c.volume));
        EXPECT_EQ(item->text(), QString::fromUtf16(c.text));
    }
    // The first digit after the mode is the flag, so "A13600" is flag 1 and 3600 seconds, not
    // 13600.
    EXPECT_EQ(ProgrammeItem::parse(u"x|A13600<100>")->playSeconds(), 3600);
}

// The player takes an item's numbers as read here: seconds rounded half to even when they fit in
// 32 bits, the volume's whole part when it fits in 16, "A" at once and "1" whole; any other flag
// text plays neither.
TEST(PlayItem, TheCutReadsFlagsSecondsAndVolumeOnce)
{
    // Numbers are read from the start of the text, after blanks: "7s" gives 7, "abc" gives 0. Ties
    // go to the even second, so 2.5 becomes 2 and 3.5 becomes 4. The volume is rounded down, not
    // towards zero: 80.9 gives 80 but -0.5 gives -1.
    const struct
    {
        const char16_t* text;
        // None means the text could not be cut, as when a delimiter is missing or out of order. A
        // number out of range still leaves an entry, with that number empty: 99999999999 is beyond
        // 32 bits and 70000 beyond 16.
        std::optional<PlayItem> entry;
    } cases[] = {
        {u"/srv/bell.wav|A060<80>", PlayItem{"/srv/bell.wav", PlayMode::AtOnce, WholeTrack::Part, 60, 80}},
        {u"/srv/bell.wav|M1183<100>", PlayItem{"/srv/bell.wav", PlayMode::LoadOnly, WholeTrack::Whole, 183, 100}},
        {u"/a|A04.3<80>", PlayItem{"/a", PlayMode::AtOnce, WholeTrack::Part, 4, 80}},
        {u"/a|A02.5<80.9>", PlayItem{"/a", PlayMode::AtOnce, WholeTrack::Part, 2, 80}},
        {u"/a|A03.5<-0.5>", PlayItem{"/a", PlayMode::AtOnce, WholeTrack::Part, 4, -1}},
        {u"/a|A0183.4<100>", PlayItem{"/a", PlayMode::AtOnce, WholeTrack::Part, 183, 100}},
        {u"/a|A0182.5<100>", PlayItem{"/a", PlayMode::AtOnce, WholeTrack::Part, 182, 100}},
        {u"/a|A0 12 < 55.9>", PlayItem{"/a", PlayMode::AtOnce, WholeTrack::Part, 12, 55}},
        {u"/a|M1<>", PlayItem{"/a", PlayMode::LoadOnly, WholeTrack::Whole, 0, 0}},
        {u"/a|Xxabc<loud>", PlayItem{"/a", PlayMode::Other, WholeTrack::Other, 0, 0}},
        {u"/a|a1 7s<60x>", PlayItem{"/a", PlayMode::Other, WholeTrack::Whole, 7, 60}},
        {u"/a|A099999999999<70000>", PlayItem{"/a", PlayMode::AtOnce, WholeTrack::Part, std::nullopt, std::nullopt}},
        {u"/a|A0-2147483648<-32768>", PlayItem{"/a", PlayMode::AtOnce, WholeTrack::Part, INT32_MIN, INT16_MIN}},
        // An insert has no volume; its DeviceCode is no play mode, and the digit after it is skipped.
        {u"^早操|0110300", PlayItem{"^早操", PlayMode::Other, WholeTrack::Other, 300, 0}},
        {u"^早操|1011abc", PlayItem{"^早操", PlayMode::Other, WholeTrack::Other, 0, 0}},
        {u"/srv/bell.wav", std::nullopt},
        {u"/srv/bell.wav|A060>80<", std::nullopt},
        {u"/srv/bell.wav|A<80>", std::nullopt},
        {u"^早操|011", std::nullopt},
        {u"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayItem::cut(c.text), c.entry) << QString::fromUtf16(c.text).toStdString();

    // The records' builders read the same texts the same way.
    const auto file = ProgrammeItem::parse(u"/a|X1 4.5<70000>");
    // The parsed item keeps " 4.5" and "70000" as text; fromItem() does the conversion, rounding
    // 4.5 to the even 4 and finding no 16-bit volume.
    ASSERT_TRUE(file);
    EXPECT_EQ(PlayItem::fromItem(*file), (PlayItem{"/a", PlayMode::Other, WholeTrack::Whole, 4, std::nullopt}));
    EXPECT_TRUE(PlayItem::fromInsert(*InsertItem::parse(u"^t|1100300")).isInsert());
    EXPECT_FALSE(PlayItem::fromItem(*file).isInsert());
}

// The scheduler plays a single-track row's file as its texts read; the row editor's preview
// takes its flag and length as numbers, and plays nothing when either is none or lies beyond
// 64 bits.
TEST(PlayItem, ARowsFileForTheSchedulerAndForThePreview)
{
    const QString digits143 = QStringLiteral("1") + QString(142, u'0');
    // The readers differ on the flag: " 1.2 " is Other to the scheduler, which wants the exact
    // text, while the preview reads a number and takes it as 1, Whole. They differ on the length
    // too: "12abc" gives the scheduler its leading 12 and the preview nothing, and "inf" or "nan"
    // gives the scheduler 0 seconds.
    const struct
    {
        const char* what;
        QStringView mode, whole, secs, volume;
        PlayItem scheduled;
        // None when the preview plays nothing. That is not the same as an entry without seconds:
        // 1e12 fits in 64 bits but not in 32 and still previews, while 9223372036854775808, 2 to
        // the 63rd, is one too large.
        std::optional<PlayItem> preview;
    } cases[] = {
        {"plain", u"A", u"0", u"60", u"80", PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, 60, 80},
         PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, 60, 80}},
        {"numbers with blanks and fractions", u"M", u" 1.2 ", u" 4.5 ", u"99.9",
         PlayItem{"/r.wav", PlayMode::LoadOnly, WholeTrack::Other, 4, 99},
         PlayItem{"/r.wav", PlayMode::LoadOnly, WholeTrack::Whole, 4, 99}},
        {"a length that is no number", u"A", u"1", u"12abc", u"80",
         PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Whole, 12, 80}, std::nullopt},
        {"a flag that is no number", u"X", u"x", u"5", u"",
         PlayItem{"/r.wav", PlayMode::Other, WholeTrack::Other, 5, 0}, std::nullopt},
        // A length past 32 bits but within 64 still previews, without seconds.
        {"a length of 1e12", u"A", u"0", u"1e12", u"80",
         PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, std::nullopt, 80},
         PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, std::nullopt, 80}},
        {"a length at the 64-bit bottom", u"A", u"0", u"-9223372036854775808", u"80",
         PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, std::nullopt, 80},
         PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, std::nullopt, 80}},
        {"a length of 1e19", u"A", u"0", u"1e19", u"80",
         PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, std::nullopt, 80}, std::nullopt},
        {"a length of -1e19", u"A", u"0", u"-1e19", u"80",
         PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, std::nullopt, 80}, std::nullopt},
        {"a length one past the 64-bit top", u"A", u"0", u"9223372036854775808", u"80",
         PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, std::nullopt, 80}, std::nullopt},
        {"a length of inf", u"A", u"0", u"inf", u"80", PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, 0, 80},
         std::nullopt},
        {"a length of nan", u"A", u"0", u"nan", u"80", PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, 0, 80},
         std::nullopt},
        {"a length of 143 digits", u"A", u"0", digits143, u"80",
         PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Part, std::nullopt, 80}, std::nullopt},
        {"a flag of 1e19", u"A", u"1e19", u"60", u"80", PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Other, 60, 80},
         std::nullopt},
        {"a flag of -inf", u"A", u"-inf", u"60", u"80", PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Other, 60, 80},
         std::nullopt},
        {"a flag of 143 digits", u"A", digits143, u"60", u"80",
         PlayItem{"/r.wav", PlayMode::AtOnce, WholeTrack::Other, 60, 80}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScheduleItem row;
        row.trackPath = QStringLiteral("/r.wav");
        row.playMode = c.mode.toString();
        row.wholeTrack = c.whole.toString();
        row.playSecs = c.secs.toString();
        row.itemVolume = c.volume.toString();
        EXPECT_EQ(PlayItem::fromRow(row), c.scheduled);
        EXPECT_EQ(PlayItem::previewOfRow(row), c.preview);
    }
}

// The digit between the three-character device code and the seconds is a field of its own, so
// text() can give back what was parsed: code 110, digit 1 and 300 seconds make "1101300". Either
// digit passes check().
TEST(InsertItem, ReadsBackWhateverTheDigitAfterTheCode)
{
    // "111": no source chosen, as an editor stores an insert before any chose one.
    EXPECT_TRUE(InsertItem::parse(u"^t|1110300")->check().isEmpty());
    for (const char16_t* digit : {u"0", u"1"}) {
        InsertItem insert;
        insert.insertTitle = QStringLiteral("早操");
        insert.deviceCode = QString::fromUtf16(InsertItem::kRadio);
        insert.digit = QString::fromUtf16(digit);
        insert.playSecs = QStringLiteral("300");
        EXPECT_EQ(insert.text(), QStringLiteral("^早操|110") + QString::fromUtf16(digit) + QStringLiteral("300"));
        EXPECT_EQ(InsertItem::parse(insert.text()), insert);
        EXPECT_TRUE(insert.check().isEmpty());
    }
}

// Gives each test its own folder object and one file name in it. The file does not exist until a
// test puts or writes it, which lets a test prove that a refused write created nothing.
class ProgrammeFileTest : public ::testing::Test
{
protected:
    QString file() const { return m_dir.path(QStringLiteral("prog.dat")); }
    // Returns the raw bytes and leaves the file in place; tests go on reading it afterwards.
    QByteArray take() const { return m_dir.take(QStringLiteral("prog.dat")); }

    TempFolder m_dir;
};

TEST_F(ProgrammeFileTest, GeneralProgrammeSectionsAsWritten)
{
    // A programme without items is still stored, as a section with a count of 0, so names() lists
    // it.
    ASSERT_TRUE(GeneralProgramme::write(file(), QStringLiteral("空"), {}).ok());
    const QStringList items = {QStringLiteral("/srv/bell.wav|A060<80>"), QStringLiteral("^早操|0110300")};
    ASSERT_TRUE(GeneralProgramme::write(file(), QStringLiteral("早操"), items).ok());
    EXPECT_EQ(
        take(),
        Gbk("[空]\r\n曲目数=0\r\n[早操]\r\n曲目数=2\r\nkeyval1=/srv/bell.wav|A060<80>\r\nkeyval2=^早操|0110300\r\n"));

    // Starts false so that a read which leaves the flag alone cannot pass.
    bool complete = false;
    EXPECT_EQ(GeneralProgramme::read(file(), QStringLiteral("早操"), GeneralProgramme::kItemBuffer, &complete).items,
              items);
    EXPECT_TRUE(complete);
    // The insert becomes an entry among the files: its code 011 is no play mode, the 0 after it is
    // skipped and 300 are its seconds.
    EXPECT_EQ(GeneralProgramme::playItems(file(), QStringLiteral("早操")),
              (QList<PlayItem>{{"/srv/bell.wav", PlayMode::AtOnce, WholeTrack::Part, 60, 80},
                               {"^早操", PlayMode::Other, WholeTrack::Other, 300, 0}}));
    EXPECT_EQ(GeneralProgramme::names(file(), GeneralProgramme::kNamesBuffer), (QStringList{"空", "早操"}));
    EXPECT_EQ(GeneralProgramme::listText(items[1]), QStringLiteral("^早操"));

    // A missing programme is empty and complete: its row plays nothing and closes.
    EXPECT_TRUE(
        GeneralProgramme::read(file(), QStringLiteral("无"), GeneralProgramme::kWhole, &complete).items.isEmpty());
    EXPECT_TRUE(complete);
    // An empty list, not an empty optional: the latter stands for a programme that cannot play, as
    // the damaged ones further down show.
    EXPECT_EQ(GeneralProgramme::playItems(file(), QStringLiteral("无")), QList<PlayItem>{});
}

TEST_F(ProgrammeFileTest, FiftyOneItemsAtMost)
{
    QStringList items;
    QByteArray expected = Gbk("[长]\r\n曲目数=51\r\n");
    // arg() replaces each %1, so item 7 reads "/srv/7.wav|A17<100>", which is flag 1 and 7
    // seconds.
    for (int i = 1; i <= 51; ++i) {
        items.append(QStringLiteral("/srv/%1.wav|A1%1<100>").arg(i));
        expected += QStringLiteral("keyval%1=/srv/%1.wav|A1%1<100>\r\n").arg(i).toLatin1();
    }
    ASSERT_TRUE(GeneralProgramme::write(file(), QStringLiteral("长"), items).ok());
    EXPECT_EQ(take(), expected);

    // Item 52 copies one that was just accepted, so its text cannot be the reason for the refusal.
    // The stored section must stay as it was, not be rewritten with a shortened list.
    items.append(items.front());
    EXPECT_EQ(GeneralProgramme::write(file(), QStringLiteral("长"), items).kind, WriteResult::Kind::Refused);
    EXPECT_EQ(take(), expected);
}

TEST_F(ProgrammeFileTest, AMissingItemEndsTheReadingAndTheProgrammeCannotPlay)
{
    // Section p promises three items but has no keyval2, so reading stops after the first and
    // keyval3 is not used. Section q has its item, but the text cannot be cut.
    m_dir.put(QStringLiteral("prog.dat"), Gbk("[p]\r\n曲目数=3\r\nkeyval1=/a.wav|A160<9>\r\nkeyval3=/c.wav|A160<9>\r\n"
                                              "[q]\r\n曲目数=1\r\nkeyval1=no delimiters\r\n"));
    bool complete = true;
    // The name "P" finds section "p": letter case does not matter in a lookup.
    EXPECT_EQ(GeneralProgramme::read(file(), QStringLiteral("P"), GeneralProgramme::kItemBuffer, &complete).items,
              QStringList{QStringLiteral("/a.wav|A160<9>")});
    EXPECT_FALSE(complete);
    // An incomplete programme gives no list, rather than the one item that was read, so it is not
    // played in part.
    EXPECT_FALSE(GeneralProgramme::playItems(file(), QStringLiteral("p")));
    EXPECT_FALSE(GeneralProgramme::playItems(file(), QStringLiteral("q")));
}

TEST_F(ProgrammeFileTest, ItemsAreCutAtTheReadersBufferUnlessReadWhole)
{
    // That is 5 bytes for "/srv/", 260 for 130 characters at 2 bytes each in GBK and 4 for ".wav".
    // The 9 bytes of "|A160<80>" bring the item to 278.
    const QString path = QStringLiteral("/srv/") + QString(130, QChar(u'曲')) + QStringLiteral(".wav"); // 269 bytes
    const QString item = path + QStringLiteral("|A160<80>");
    ASSERT_TRUE(GeneralProgramme::write(file(), QStringLiteral("p"), {item}).ok());
    EXPECT_EQ(GeneralProgramme::read(file(), QStringLiteral("p"), GeneralProgramme::kWhole).items, QStringList{item});
    EXPECT_EQ(GeneralProgramme::read(file(), QStringLiteral("p"), GeneralProgramme::kRowEditorItemBuffer).items,
              QStringList{item});
    // 254 bytes: "/srv/" and 124 characters of 2 bytes, and a half character dropped.
    EXPECT_EQ(GeneralProgramme::read(file(), QStringLiteral("p"), GeneralProgramme::kItemBuffer).items,
              QStringList{QStringLiteral("/srv/") + QString(124, QChar(u'曲'))});
    // The shortened text above has lost its "|" and could not play, so playItems() has to read
    // whole items whatever buffer other callers use.
    EXPECT_EQ(GeneralProgramme::playItems(file(), QStringLiteral("p")), QList<PlayItem>{PlayItem::cut(item).value()});
}

TEST_F(ProgrammeFileTest, WritersRefuseItemsThatWouldNotReadBack)
{
    // Refused here are "<", "," or "*" in the path, a mode other than A or M, a flag of 2, text
    // after ">", a leading blank, a second "|" in an insert, code 000, a letter among its seconds,
    // and a text without delimiters.
    const struct
    {
        const char16_t* item;
    } cases[] = {{u"/a<b.wav|A160<9>"}, {u"/a,b.wav|A160<9>"},   {u"/a*b.wav|A160<9>"}, {u"/a.wav|X160<9>"},
                 {u"/a.wav|A2 60<9>"},  {u"/a.wav|A160<9>tail"}, {u" /a.wav|A160<9>"},  {u"^t|u|0110300"},
                 {u"^t|0000300"},       {u"^t|011030x"},         {u"no delimiters"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(GeneralProgramme::checkItem(c.item).isEmpty()) << QString::fromUtf16(c.item).toStdString();
        EXPECT_EQ(GeneralProgramme::write(file(), QStringLiteral("p"), {QString::fromUtf16(c.item)}).kind,
                  WriteResult::Kind::Refused);
    }
    EXPECT_EQ(GeneralProgramme::write(file(), QStringLiteral("a=b"), {}).kind, WriteResult::Kind::Refused);
    // With every write refused, the file was not created, not even empty.
    EXPECT_FALSE(m_dir.exists(QStringLiteral("prog.dat")));
}

TEST_F(ProgrammeFileTest, ARenameReplacesTheOldSectionInOneWrite)
{
    m_dir.put(QStringLiteral("prog.dat"),
              Gbk("[a]\r\n曲目数=0\r\n[旧]\r\n曲目数=1\r\nkeyval1=/a.wav|A160<9>\r\n[c]\r\n曲目数=0\r\n"));
    const QStringList items = {QStringLiteral("/b.wav|A160<9>")};
    {
        // The failing writes are passed in for this call; calls without that argument write for
        // real. A rename done as two writes could stop with the old section gone and the new one
        // not yet stored.
        FailingFileWrites failing(FailAt::Rename);
        EXPECT_EQ(GeneralProgramme::rename(file(), QStringLiteral("旧"), QStringLiteral("新"), items, failing).kind,
                  WriteResult::Kind::Failed);
    }
    EXPECT_EQ(take(), Gbk("[a]\r\n曲目数=0\r\n[旧]\r\n曲目数=1\r\nkeyval1=/a.wav|A160<9>\r\n[c]\r\n曲目数=0\r\n"));
    EXPECT_EQ(GeneralProgramme::rename(file(), QStringLiteral("旧"), QStringLiteral("新<"), items).kind,
              WriteResult::Kind::Refused);
    // The items passed in replace the stored ones: /a.wav goes with the old section, and /b.wav
    // comes with the new one at the end of the file.
    ASSERT_TRUE(GeneralProgramme::rename(file(), QStringLiteral("旧"), QStringLiteral("新"), items).ok());
    EXPECT_EQ(take(), Gbk("[a]\r\n曲目数=0\r\n[c]\r\n曲目数=0\r\n[新]\r\n曲目数=1\r\nkeyval1=/b.wav|A160<9>\r\n"));
    // A change of letter case only: still one section, under the new spelling.
    ASSERT_TRUE(GeneralProgramme::rename(file(), QStringLiteral("a"), QStringLiteral("A"), {}).ok());
    // The new name also matches the old section here, so the writer must neither lose the
    // programme nor keep two. Section "a" was first and "A" is now last.
    EXPECT_EQ(GeneralProgramme::names(file(), GeneralProgramme::kWhole), (QStringList{"c", "新", "A"}));
    m_dir.put(QStringLiteral("prog.dat"), Gbk("[p]\r\n曲目数=60\r\n"));
    // The stored number comes back as it is, although it exceeds 51 and the section holds no
    // items.
    EXPECT_EQ(GeneralProgramme::storedCount(file(), QStringLiteral("P")), 60);
}

// Sets both items whatever the order. They differ in path, mode, flag, length and volume, so a
// swap shows up. With MainOnly the secondary item is not stored, so reading such a programme back
// cannot restore it.
CommonProgramme Example(PlayOrder order)
{
    CommonProgramme programme;
    programme.playOrder = order;
    programme.mainItem = *ProgrammeItem::parse(u"D:\\ring\\bell.wav|A1183<100>");
    programme.secondaryItem = *ProgrammeItem::parse(u"D:\\ring\\notice.wav|M045<80>");
    return programme;
}

TEST_F(ProgrammeFileTest, CommonProgrammeValuesAsWritten)
{
    // The value opens with a digit for the order: 0 for the main item alone, 1 for the secondary
    // first, 2 for the main first. The main item is stored first in each case, with "*" before the
    // secondary.
    ASSERT_TRUE(CommonProgramme::write(file(), QStringLiteral("上课"), Example(PlayOrder::MainFirst)).ok());
    ASSERT_TRUE(CommonProgramme::write(file(), QStringLiteral("下课"), Example(PlayOrder::MainOnly)).ok());
    ASSERT_TRUE(CommonProgramme::write(file(), QStringLiteral("预备"), Example(PlayOrder::SecondaryFirst)).ok());
    EXPECT_EQ(take(), Gbk("[上课]\r\nkeyval=2D:\\ring\\bell.wav|A1183<100>*D:\\ring\\notice.wav|M045<80>\r\n"
                          "[下课]\r\nkeyval=0D:\\ring\\bell.wav|A1183<100>\r\n"
                          "[预备]\r\nkeyval=1D:\\ring\\bell.wav|A1183<100>*D:\\ring\\notice.wav|M045<80>\r\n"));

    const auto secondaryFirst = CommonProgramme::read(file(), QStringLiteral("预备"), CommonProgramme::kWhole);
    ASSERT_TRUE(secondaryFirst);
    EXPECT_EQ(*secondaryFirst, Example(PlayOrder::SecondaryFirst));
    // Order 1 swaps the items for playing, though the main one comes first in the file. The total
    // is 45 + 183 = 228 seconds.
    EXPECT_EQ(secondaryFirst->playItems(),
              (QList<PlayItem>{{"D:\\ring\\notice.wav", PlayMode::LoadOnly, WholeTrack::Part, 45, 80},
                               {"D:\\ring\\bell.wav", PlayMode::AtOnce, WholeTrack::Whole, 183, 100}}));
    EXPECT_EQ(secondaryFirst->playSeconds(), 228);

    const auto mainOnly = CommonProgramme::read(file(), QStringLiteral("下课"), CommonProgramme::kValueBuffer);
    ASSERT_TRUE(mainOnly);
    EXPECT_EQ(mainOnly->playItems().size(), 1);
    EXPECT_EQ(mainOnly->playSeconds(), 183);

    // A rename is a removal and a new write: the programme moves to the end.
    ASSERT_TRUE(CommonProgramme::remove(file(), QStringLiteral("上课")).ok());
    ASSERT_TRUE(CommonProgramme::write(file(), QStringLiteral("上课2"), Example(PlayOrder::MainFirst)).ok());
    EXPECT_EQ(CommonProgramme::names(file(), CommonProgramme::kNamesBuffer), (QStringList{"下课", "预备", "上课2"}));
}

TEST(CommonProgramme, ParsingValues)
{
    const auto both = CommonProgramme::parse(u"1/m.wav|A110<5>");
    ASSERT_TRUE(both); // order 1 without "*": the main item plays in both places
    EXPECT_EQ(both->secondaryItem, both->mainItem);
    EXPECT_EQ(both->playItems().size(), 2);

    // Refused in turn: no order digit, an order past 2, a letter for the order, a main item
    // without delimiters, and a secondary without them. One bad item spoils the whole value.
    for (const char16_t* value : {u"", u"3/m.wav|A110<5>", u"x/m.wav|A110<5>", u"0/m.wav", u"2/m.wav|A110<5>*/s.wav"})
        EXPECT_FALSE(CommonProgramme::parse(value)) << QString::fromUtf16(value).toStdString();
}

TEST(CommonProgramme, StoredTextsBeforeTheItemsAreCut)
{
    const struct
    {
        const char16_t* value;
        // Whether the value starts with an order from 0 to 2. If not, no texts come back and the
        // remaining columns are not looked at.
        bool order;
        PlayOrder playOrder;
        const char16_t* mainText;
        std::optional<QStringView> secondaryText;
    } cases[] = {
        {u"0/m.wav|A110<5>*/s.wav", true, PlayOrder::MainOnly, u"/m.wav|A110<5>*/s.wav", std::nullopt},
        {u"1/m.wav|A110<5>*/s.wav|M02<9>", true, PlayOrder::SecondaryFirst, u"/m.wav|A110<5>", u"/s.wav|M02<9>"},
        {u"2/m.wav*", true, PlayOrder::MainFirst, u"/m.wav", u""},
        {u"2/m.wav|A110<5>", true, PlayOrder::MainFirst, u"/m.wav|A110<5>", std::nullopt},
        {u"0", true, PlayOrder::MainOnly, u"", std::nullopt},
        {u"", false, PlayOrder::MainOnly, u"", std::nullopt},
        {u"7/m.wav|A110<5>", false, PlayOrder::MainOnly, u"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.value).toStdString());
        const auto texts = CommonProgramme::storedTexts(c.value);
        ASSERT_EQ(texts.has_value(), c.order);
        if (!texts)
            continue;
        EXPECT_EQ(texts->playOrder, c.playOrder);
        EXPECT_EQ(texts->mainText, QStringView(c.mainText));
        EXPECT_EQ(texts->secondaryText, c.secondaryText);
    }
}

TEST_F(ProgrammeFileTest, CommonProgrammeRefusalsAndFailuresLeaveTheFile)
{
    ASSERT_TRUE(CommonProgramme::write(file(), QStringLiteral("上课"), Example(PlayOrder::MainOnly)).ok());
    const QByteArray before = take();

    CommonProgramme bad = Example(PlayOrder::MainFirst);
    // A "*" in the path would be taken for the separator between the two items.
    bad.secondaryItem.trackPath = QStringLiteral("/a*b.wav");
    EXPECT_EQ(CommonProgramme::write(file(), QStringLiteral("上课"), bad).kind, WriteResult::Kind::Refused);
    // The path is made good again, so that the main item's volume is what remains to refuse.
    bad.secondaryItem.trackPath = QStringLiteral("/ok.wav");
    bad.mainItem.itemVolume = QStringLiteral("5*");
    EXPECT_EQ(CommonProgramme::write(file(), QStringLiteral("上课"), bad).kind, WriteResult::Kind::Refused);

    FailingFileWrites failing(FailAt::Write);
    EXPECT_EQ(CommonProgramme::write(file(), QStringLiteral("上课"), Example(PlayOrder::MainFirst), failing).kind,
              WriteResult::Kind::Failed);
    EXPECT_EQ(GeneralProgramme::write(file(), QStringLiteral("新"), {}, failing).kind, WriteResult::Kind::Failed);
    EXPECT_EQ(take(), before);
}

TEST_F(ProgrammeFileTest, CommonLibraryWrittenInOneGo)
{
    ASSERT_TRUE(CommonProgramme::write(file(), QStringLiteral("上课"), Example(PlayOrder::MainOnly)).ok());
    ASSERT_TRUE(CommonProgramme::write(file(), QStringLiteral("下课"), Example(PlayOrder::MainOnly)).ok());
    const QByteArray before = take();

    // A rename: the old section goes and the renamed one lands at the end, in the same write.
    const QList<NamedCommonProgramme> renamed{{QStringLiteral("早操"), Example(PlayOrder::MainFirst)},
                                              {QStringLiteral("下课"), Example(PlayOrder::MainOnly)}};
    {
        // The names to remove go in the same call as the programmes to store, so a failure must
        // leave "上课" present and "早操" absent together.
        FailingFileWrites failing(FailAt::Rename);
        EXPECT_EQ(CommonProgramme::writeAll(file(), renamed, {QStringLiteral("上课")}, failing).kind,
                  WriteResult::Kind::Failed);
        EXPECT_EQ(take(), before);
    }
    // The first entry is good and the second is not. Neither the good one nor the removal may take
    // effect, and the message opens with the name of the programme at fault so that it can be
    // found in the batch.
    CommonProgramme bad = Example(PlayOrder::MainOnly);
    bad.mainItem.itemVolume = QStringLiteral("5>");
    const WriteResult refused =
        CommonProgramme::writeAll(file(), {renamed[0], {QStringLiteral("坏"), bad}}, {QStringLiteral("上课")});
    EXPECT_EQ(refused.kind, WriteResult::Kind::Refused);
    EXPECT_TRUE(refused.message.startsWith(QStringLiteral("坏"))) << refused.message.toStdString();
    EXPECT_EQ(take(), before);

    // A section that exists keeps its place and a new one goes to the end, so "早操" lands last
    // although it leads the list.
    ASSERT_TRUE(CommonProgramme::writeAll(file(), renamed, {QStringLiteral("上课")}).ok());
    EXPECT_EQ(take(), Gbk("[下课]\r\nkeyval=0D:\\ring\\bell.wav|A1183<100>\r\n"
                          "[早操]\r\nkeyval=2D:\\ring\\bell.wav|A1183<100>*D:\\ring\\notice.wav|M045<80>\r\n"));
}

} // namespace
} // namespace halvista
