/*
 * Pins how ProfileFile reads and edits a GBK file of sections and key=value lines. Tests put raw
 * bytes in a temporary folder, run a ProfileFile on that path and compare values or the bytes left
 * behind. Names match without regard to letter case, and the first match wins. Changes touch only
 * the lines they concern and end as ok, Refused for what would not read back, or Failed when the
 * disk does. Without hold a read sees the current file; a held copy has to give the same answers.
 */
#include "formats/ProfileFile.h"
#include "FailingFileWrites.h"
#include "formats/GbkCodec.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace halvista {
namespace {

using test::Gbk;
using test::TempFolder;

// put and take go straight to the disk, past ProfileFile, so neither its reading nor its writing
// is checked only against itself.
class ProfileFileTest : public ::testing::Test
{
protected:
    QString file() const { return m_dir.path(QStringLiteral("p.ini")); }
    void put(const QByteArray& bytes) const { m_dir.put(QStringLiteral("p.ini"), bytes); }
    QByteArray take() const { return m_dir.take(QStringLiteral("p.ini")); }

    TempFolder m_dir;
};

TEST_F(ProfileFileTest, AMissingFileReadsEmptyAndNothingCreatesIt)
{
    ProfileFile profile(file());
    EXPECT_EQ(profile.readString(u"group", u"key", 255), QString());
    EXPECT_EQ(profile.readInt(u"group", u"num"), 0);
    // The caller's default replaces 0 when there is no such key, here because there is no file.
    EXPECT_EQ(profile.readInt(u"group", u"num", 7), 7);
    EXPECT_TRUE(profile.sectionNames(1024).isEmpty());
    // Deleting what is not there counts as done, and must not create an empty file on the way.
    EXPECT_TRUE(profile.deleteSection(u"group").ok());
    EXPECT_TRUE(profile.deleteKey(u"group", u"key").ok());
    EXPECT_TRUE(m_dir.entries().isEmpty());
}

TEST_F(ProfileFileTest, WritesBuildTheFileInGbkWithCrLf)
{
    ProfileFile profile(file());
    // The first write creates both the file and the section; later keys go to the end of their
    // section, as 1-1 does even though it is not the newest section's turn in file order.
    ASSERT_TRUE(profile.writeString(u"星期一", u"num", u"2").ok());
    ASSERT_TRUE(profile.writeString(u"星期一", u"1-1", u"值,a").ok());
    ASSERT_TRUE(profile.writeString(u"group", u"Count", u"1").ok());
    ASSERT_TRUE(profile.writeString(u"星期一", u"NUM", u"3").ok()); // same key, other case: keeps its spelling
    // An empty value keeps the key as "Count=" and does not delete it. GROUP finds [group], whose
    // spelling stays.
    ASSERT_TRUE(profile.writeString(u"GROUP", u"count", u"").ok());

    EXPECT_EQ(take(), Gbk("[星期一]\r\nnum=3\r\n1-1=值,a\r\n[group]\r\nCount=\r\n"));
    EXPECT_EQ(profile.readString(u"星期一", u"1-1", 255), QStringLiteral("值,a"));
    EXPECT_EQ(profile.readInt(u"星期一", u"Num"), 3);
}

TEST_F(ProfileFileTest, ChangesKeepTheBytesOfUntouchedLines)
{
    // Mixes what an editor could easily normalise by accident: a comment, blanks around "=", a
    // bare LF, empty lines and a last line without an end. The second byte of 乚 is "]", so a
    // bytewise search would close that header too early.
    const QByteArray before = Gbk("; note\r\n"
                                  "[a]\r\n"
                                  "  x = 1 \r\n"
                                  "y=2\n"
                                  "\r\n"
                                  "[乚]\r\n"
                                  "k=old\r\n"
                                  "\r\n"
                                  "[c]\r\n"
                                  "z=3");
    put(before);
    ProfileFile profile(file());
    // The new key goes after the last entry and before the empty line that sets the sections
    // apart. It gets CR LF although the line above it keeps its bare LF.
    ASSERT_TRUE(profile.writeString(u"a", u"new", u"n").ok());
    // K finds the existing k, so only the value is replaced and the key keeps its spelling.
    ASSERT_TRUE(profile.writeString(u"乚", u"K", u"新").ok());
    // The last line has no end; it must get one first, or the result would be "z=3w=4".
    ASSERT_TRUE(profile.writeString(u"c", u"w", u"4").ok());
    EXPECT_EQ(take(), Gbk("; note\r\n"
                          "[a]\r\n"
                          "  x = 1 \r\n"
                          "y=2\n"
                          "new=n\r\n"
                          "\r\n"
                          "[乚]\r\n"
                          "k=新\r\n"
                          "\r\n"
                          "[c]\r\n"
                          "z=3\r\n"
                          "w=4\r\n"));

    // Writing what is already there writes nothing (even a failing disk cannot hurt).
    const QByteArray now = take();
    // The line reads "  x = 1 " with blanks, yet counts as already holding "1": the value is
    // compared as a read returns it.
    FailingFileWrites failing(FailAt::Create);
    EXPECT_TRUE(ProfileFile(file(), failing).writeString(u"a", u"x", u"1").ok());
    EXPECT_EQ(take(), now);
}

TEST_F(ProfileFileTest, ReadsFollowTheProfileRules)
{
    put(Gbk("before=0\r\n"
            "[ Sec ]\r\n"
            "plain =  spaced value  \r\n"
            "quoted=\"inner\"\r\n"
            "half=\"open\r\n"
            "eq=a=b\r\n"
            "dup=first\r\n"
            "DUP=second\r\n"
            ";hidden=1\r\n"
            "乕=trail\r\n" // GBK 81 5B: its second byte is "[", after a byte that is no blank
            "list=[a] [b]\r\n"
            "[sec]\r\n"
            "late=1\r\n"
            "[乚]\r\n" // GBK 81 5D: its second byte is "]"
            "曲目数=51\r\n"
            "[尾\r\n" // no header: the section goes on
            "KEY=v\r\n"
            "[乚]\r\n"
            "key=shadow\r\n"
            "[Ｐ组]\r\n" // full-width letters have case too
            "k=full width\r\n"
            " \t[前导]\r\n" // blanks before "[" still make a header
            "k=lead\r\n"
            "[尾部]\r\n"
            "last=no end"));
    // All keys here are asked of the first [Sec]. Outer blanks of names and values are trimmed, a
    // matching pair of quotes is removed but a lone one stays, and only the first "=" separates. A
    // line before any header or starting with ";" is never found.
    const struct
    {
        const char16_t* key;
        const char16_t* value;
    } cases[] = {
        {u"PLAIN", u"spaced value"},
        {u" plain ", u"spaced value"},
        {u"quoted", u"inner"},
        {u"half", u"\"open"},
        {u"eq", u"a=b"},
        {u"dup", u"first"},
        {u";hidden", u""},
        {u"乕", u"trail"},
        {u"list", u"[a] [b]"},
        {u"late", u""}, // the first [sec] is the one read
        {u"before", u""},
    };
    // A held copy answers as the file does.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        // A fresh object for each round keeps the held copy of the second from affecting the
        // first.
        ProfileFile profile(file());
        if (held)
            profile.hold();
        for (const auto& c : cases)
            EXPECT_EQ(profile.readString(u" SEC", c.key, 255), QString::fromUtf16(c.value))
                << QString::fromUtf16(c.key).toStdString();
        EXPECT_EQ(profile.readInt(u"乚", u"曲目数"), 51);
        // "[尾" has no closing bracket, so KEY=v still belongs to the first [乚] and wins over
        // "shadow" in the second.
        EXPECT_EQ(profile.readString(u"乚", u"key", 255), QStringLiteral("v"));
        EXPECT_EQ(profile.readString(u"ｐ组", u"K", 255), QStringLiteral("full width"));
        EXPECT_EQ(profile.readString(u"前导", u"k", 255), QStringLiteral("lead"));
        EXPECT_EQ(profile.readString(u"尾部", u"LAST", 255), QStringLiteral("no end"));
        // Listing keeps repeated sections and each header's own spelling, without its inner
        // blanks. The unclosed "[尾" is absent.
        EXPECT_EQ(profile.sectionNames(), (QStringList{"Sec", "sec", "乚", "乚", "Ｐ组", "前导", "尾部"}));
    }
}

TEST_F(ProfileFileTest, ValuesAreCutToTheBufferAtAWholeCharacter)
{
    // 中文ab中 is 2+2+1+1+2 = 8 bytes.
    put(Gbk("[s]\r\nk=中文ab中\r\n"));
    ProfileFile profile(file());
    const struct
    {
        // The buffer includes a closing NUL, so 8 leaves 7 bytes: 中文ab takes 6 and the next 中
        // would need two. With 4, three bytes remain and half of 文 is dropped. Sizes 1 and 0 leave
        // no room for text.
        int buffer;
        const char16_t* value;
    } cases[] = {{9, u"中文ab中"}, {8, u"中文ab"}, {6, u"中文a"}, {4, u"中"}, {3, u"中"}, {2, u""}, {1, u""}, {0, u""}};
    for (const auto& c : cases)
        EXPECT_EQ(profile.readString(u"s", u"k", c.buffer), QString::fromUtf16(c.value)) << c.buffer;
    EXPECT_EQ(profile.readWholeString(u"s", u"k"), QStringLiteral("中文ab中"));
}

// Whole reads keep up to the longest value the console writes; a 10 MB value or section name
// is cut there at a whole character, and what follows it is still found.
TEST_F(ProfileFileTest, WholeReadsStopAtTheLongestValueTheConsoleWrites)
{
    // D6 D0 is 中. The leading single-byte "a" shifts every character to an odd offset, so a cut at
    // an even limit falls inside one.
    const QByteArray huge = 'a' + QByteArray("\xD6\xD0").repeated(5 << 20); // "a" then 中…
    put("[s]\r\nk=" + huge + "\r\nnext=1\r\n[" + huge + "]\r\nk=2\r\n[t]\r\nk=3\r\n");
    ProfileFile profile(file());
    // One byte short of the limit: the next 中 would end past it.
    const QString cut = u'a' + QString((ProfileFile::kWholeBytes - 1) / 2, QChar(0x4E2D));
    EXPECT_EQ(profile.readString(u"s", u"k", ProfileFile::kWhole), cut);
    EXPECT_EQ(profile.readWholeString(u"s", u"k"), cut);
    // The rest of the huge line must be skipped, not taken for new lines, for this key to be
    // found.
    EXPECT_EQ(profile.readInt(u"s", u"next"), 1);
    EXPECT_EQ(profile.sectionNames(), (QStringList{"s", cut, "t"}));
    EXPECT_EQ(profile.readInt(u"t", u"k"), 3);
    // From here the answers come from the held copy, which has to cut at the same place.
    profile.hold();
    EXPECT_EQ(profile.readString(u"s", u"k", ProfileFile::kWhole), cut);
    EXPECT_EQ(profile.readInt(u"t", u"k"), 3);
}

// Sections that repeat a name (letter case aside) are reported with their count; lists of
// programmes name each once.
TEST_F(ProfileFileTest, RepeatedSectionsAreFoundAndListedOnce)
{
    put(Gbk("[上课铃]\r\nkeyval=90\r\n[Flag]\r\n[升旗]\r\n[上课铃]\r\nkeyval=55\r\n[flag]\r\n[上课铃]\r\n"));
    ProfileFile profile(file());
    // Repeats come in the order of their first appearance and with that first spelling, so [Flag]
    // and [flag] count as two of "Flag". 升旗 occurs once and is not reported.
    const QList<ProfileFile::RepeatedSection> repeats = profile.repeatedSections();
    ASSERT_EQ(repeats.size(), 2);
    EXPECT_EQ(repeats[0].name, QStringLiteral("上课铃"));
    EXPECT_EQ(repeats[0].count, 3);
    EXPECT_EQ(repeats[1].name, QStringLiteral("Flag"));
    EXPECT_EQ(repeats[1].count, 2);
    // Keeps the first of each name and the file order, so 升旗 stays in third place.
    EXPECT_EQ(ProfileFile::firstOfEachName(profile.sectionNames()), (QStringList{"上课铃", "Flag", "升旗"}));
    // The same object is used on purpose: it is not held, so it has to see the file that replaced
    // the old one.
    put(Gbk("[a]\r\n[b]\r\n"));
    EXPECT_TRUE(profile.repeatedSections().isEmpty());
}

TEST_F(ProfileFileTest, IntegersReadAsTheProfileReaderReadsThem)
{
    put("[s]\r\na=12\r\nb= -7 \r\nc=5abc\r\nd=abc\r\ne=\r\nf=4294967295\r\n");
    ProfileFile profile(file());
    // Digits are read up to the first other character, so 5abc gives 5. A value without digits
    // gives 0, but an empty value gives the default, just like a missing key. 4294967295 is 2^32 -
    // 1 and wraps to -1 in 32 bits.
    const struct
    {
        const char16_t* key;
        std::int32_t value;
    } cases[] = {{u"a", 12}, {u"b", -7}, {u"c", 5}, {u"d", 0}, {u"e", 99}, {u"missing", 99}, {u"f", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(profile.readInt(u"s", c.key, 99), c.value) << QString::fromUtf16(c.key).toStdString();
}

TEST_F(ProfileFileTest, SectionNamesInFileOrderCutToTheBuffer)
{
    // Each name takes its bytes and a NUL, the list one NUL more: 3 + 5 + 4 + 1 = 13.
    put(Gbk("[一]\r\n[二三]\r\nk=v\r\n[abc]\r\n"));
    ProfileFile profile(file());
    const struct
    {
        // With 12, the first two names use 8 bytes and the final NUL one, leaving 3: "ab" and its
        // NUL. With 8, four bytes are left for 二三, enough for 二 but not for half of 三. With 6,
        // only one byte of 二 would fit, so no second name is listed.
        int buffer;
        QStringList names;
    } cases[] = {
        {13, {"一", "二三", "abc"}},
        {12, {"一", "二三", "ab"}},
        {9, {"一", "二三"}},
        {8, {"一", "二"}},
        {6, {"一"}},
        {1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profile.sectionNames(c.buffer), c.names) << c.buffer;
    // Without a size the list as a whole has no limit, so no name is lost at the end.
    EXPECT_EQ(profile.sectionNames(), (QStringList{"一", "二三", "abc"}));
}

TEST_F(ProfileFileTest, DeleteAndReplaceWholeSections)
{
    put(Gbk("[keep]\r\na=1\r\n\r\n[prog]\r\n曲目数=3\r\nkeyval1=x\r\nkeyval2=y\r\nkeyval3=z\r\n\r\n[PROG]\r\nstale="
            "1\r\n[tail]\r\nb=2\r\n"));
    ProfileFile profile(file());
    // The replacement removes the old entries, including keyval2 and keyval3, which a key by key
    // write would leave behind. The later [PROG] goes too, while the header's spelling and the
    // empty line before [tail] stay.
    ASSERT_TRUE(profile
                    .replaceSection(u"Prog", {{QStringLiteral("曲目数"), QStringLiteral("1")},
                                              {QStringLiteral("keyval1"), QStringLiteral("新")}})
                    .ok());
    EXPECT_EQ(take(), Gbk("[keep]\r\na=1\r\n\r\n[prog]\r\n曲目数=1\r\nkeyval1=新\r\n\r\n[tail]\r\nb=2\r\n"));

    // Replacing a section that does not exist appends it at the end of the file.
    ASSERT_TRUE(profile.replaceSection(u"added", {{QStringLiteral("keyval"), QStringLiteral("0a|A1<1>")}}).ok());
    // The section's trailing empty line goes with it, so just one is left between [keep] and
    // [tail].
    ASSERT_TRUE(profile.deleteSection(u"PROG").ok());
    // Removing the last key leaves the empty section [tail] in place.
    ASSERT_TRUE(profile.deleteKey(u"tail", u"B").ok());
    EXPECT_EQ(take(), Gbk("[keep]\r\na=1\r\n\r\n[tail]\r\n[added]\r\nkeyval=0a|A1<1>\r\n"));
}

TEST_F(ProfileFileTest, RefusesNamesAndValuesTheFormatCannotCarry)
{
    put("[s]\r\nk=v\r\n");
    ProfileFile profile(file());
    // Each of these would read back as something else: "=" would split the name, a leading "[" or
    // ";" would make a header or a comment, outer blanks would be trimmed, and a line break would
    // start a new line. An empty name and one GBK cannot hold are refused as well.
    for (const QString& name :
         {QString(), QStringLiteral("a=b"), QStringLiteral("[x"), QStringLiteral(";x"), QStringLiteral(" x"),
          QStringLiteral("x\t"), QStringLiteral("a\r\nb"), QStringLiteral("名😀")}) {
        EXPECT_FALSE(ProfileFile::checkName(name).isEmpty()) << name.toStdString();
        EXPECT_EQ(profile.writeString(name, u"k", u"v").kind, WriteResult::Kind::Refused);
        // Keys follow the same rules as section names, so each name is tried in both places.
        EXPECT_EQ(profile.writeString(u"s", name, u"v").kind, WriteResult::Kind::Refused);
    }
    // Brackets and semicolons matter only at the start of a name; further in they are allowed.
    for (const QString& name : {QStringLiteral("星期日"), QStringLiteral("keyval51"), QStringLiteral("a[b];c")})
        EXPECT_TRUE(ProfileFile::checkName(name).isEmpty()) << name.toStdString();

    // Reading trims outer blanks and strips a matching pair of single or double quotes, so these
    // values would not come back as written.
    for (const QString& value : {QStringLiteral(" lead"), QStringLiteral("trail "), QStringLiteral("\"both\""),
                                 QStringLiteral("'both'"), QStringLiteral("a\nb"), QStringLiteral("😀")}) {
        EXPECT_EQ(profile.writeString(u"s", u"k", value).kind, WriteResult::Kind::Refused) << value.toStdString();
    }
    // A lone quote, or quotes inside the value, survive reading. Unlike a name, a value may be
    // empty.
    for (const QString& value :
         {QString(), QStringLiteral("\"half"), QStringLiteral("in \"side\" ok"), QStringLiteral("a=b")})
        EXPECT_TRUE(ProfileFile::checkValue(value).isEmpty()) << value.toStdString();

    // k and K are the same key, so the second entry could never be read back. The whole
    // replacement is refused, not just that entry.
    EXPECT_EQ(profile
                  .replaceSection(
                      u"s", {{QStringLiteral("k"), QStringLiteral("1")}, {QStringLiteral("K"), QStringLiteral("2")}})
                  .kind,
              WriteResult::Kind::Refused);
    EXPECT_EQ(take(), QByteArray("[s]\r\nk=v\r\n"));
}

// A name or value a whole read would cut is refused by every change, so nothing is reported saved
// that reads back otherwise; a longer name already in a file is listed cut but never matched.
TEST_F(ProfileFileTest, NamesAndValuesPastTheWholeReadAreRefusedByEveryChange)
{
    constexpr int bound = ProfileFile::kWholeBytes;
    // 中 takes two bytes in GBK, so the count of characters is half the bound, which has to be even
    // for this to reach it exactly.
    const QString chinese(bound / 2, QChar(0x4E2D)); // 中…: exactly the bound
    const QString ascii(bound, u'a');
    const QString mixed = u'a' + QString(bound / 2 - 1, QChar(0x4E2D)); // one byte short
    const QStringList longest{chinese, ascii, mixed};
    // Each is exactly one byte too long: two gain a single byte at the bound, and the third gains
    // a two-byte character from one byte below it.
    const QStringList overlong{chinese + u'x', ascii + u'a', mixed + QChar(0x4E2D)};

    const QByteArray before("[s]\r\nk=v\r\n");
    put(before);
    ProfileFile profile(file());
    const QList<ProfileEntry> entries{{QStringLiteral("k"), QStringLiteral("1")}};
    for (const QString& name : overlong) {
        SCOPED_TRACE(name.size());
        EXPECT_EQ(ProfileFile::checkName(name), QStringLiteral("名称太长，无法保存!"));
        // Every kind of change is tried with the overlong name as section and, where it takes one,
        // as key. Deletes are refused as well, though a delete of a missing name is otherwise ok.
        // In the first changeSections call the good section "s" must not be written when the other
        // is refused.
        const WriteResult results[] = {
            profile.writeString(name, u"k", u"v"),
            profile.writeString(u"s", name, u"v"),
            profile.replaceSection(name, entries),
            profile.replaceSection(u"s", {{name, QStringLiteral("1")}}),
            profile.renameSection(u"s", name, entries),
            profile.renameSection(name, u"s", entries),
            profile.changeSections({{QStringLiteral("s"), entries}, {name, entries}}),
            profile.changeSections({{name, {}, true}}),
            profile.deleteSection(name),
            profile.deleteKey(u"s", name),
            profile.deleteKey(name, u"k"),
        };
        for (const WriteResult& result : results) {
            EXPECT_EQ(result.kind, WriteResult::Kind::Refused);
            EXPECT_EQ(result.message, QStringLiteral("名称太长，无法保存!"));
        }
        // The limit holds for values too, since a longer one would be cut on reading.
        EXPECT_EQ(profile.writeString(u"s", u"k", name).kind, WriteResult::Kind::Refused) << "as a value";
    }
    EXPECT_EQ(take(), before);

    // At the bound a name is written, listed and read back whole, held or not.
    for (const QString& name : longest) {
        SCOPED_TRACE(name.size());
        put(before);
        // Section, key and value all use the same text, so one write tests the limit in all three
        // places.
        ASSERT_TRUE(profile.writeString(name, name, name).ok());
        EXPECT_EQ(profile.sectionNames(), (QStringList{"s", name}));
        EXPECT_EQ(profile.readWholeString(name, name), name);
        profile.hold();
        EXPECT_EQ(profile.readWholeString(name, name), name);
        // The object is still held here, so this also shows that a change works on a held copy.
        // Deleting brings back the exact bytes from before the section was added.
        ASSERT_TRUE(profile.deleteSection(name).ok());
        EXPECT_EQ(take(), before);
    }

    // A longer section or key found in a file: listed cut, its entries never reached, and a write
    // under the cut name makes a section of its own that reads back.
    const QByteArray longBytes = GbkCodec::encode(chinese) + "\xD6\xD0";
    put("[" + longBytes + "]\r\nk=old\r\n" + longBytes + "=old\r\n[s]\r\n" + longBytes + "=old\r\n");
    for (const bool held : {false, true}) {
        ProfileFile foreign(file());
        if (held)
            foreign.hold();
        EXPECT_EQ(foreign.sectionNames(), (QStringList{chinese, "s"}));
        // The listed name alone does not show that it was cut. isCutName lets a caller tell it
        // from a name whose entries can be read.
        EXPECT_TRUE(foreign.isCutName(chinese));
        EXPECT_FALSE(foreign.isCutName(u"s"));
        EXPECT_EQ(foreign.readWholeString(chinese, u"k"), QString());
        EXPECT_EQ(foreign.readWholeString(u"s", chinese), QString());
    }
    ProfileFile foreign(file());
    // The cut name matches nothing in the file, so the write adds a section and a key of that name
    // and does not change the long ones.
    ASSERT_TRUE(foreign.writeString(chinese, u"k", u"new").ok());
    ASSERT_TRUE(foreign.writeString(u"s", chinese, u"new").ok());
    // One object serves both rounds: first it reads the file, then it is held and has to answer
    // the same.
    for (const bool held : {false, true}) {
        if (held)
            foreign.hold();
        // The list now has a long section and a real one under the same text; the real one decides
        // the answer.
        EXPECT_FALSE(foreign.isCutName(chinese)) << "a section of its own";
        EXPECT_EQ(foreign.readWholeString(chinese, u"k"), QStringLiteral("new"));
        EXPECT_EQ(foreign.readWholeString(u"s", chinese), QStringLiteral("new"));
    }
    // The long lines keep their bytes. The new key lands at the end of [s], ahead of the new
    // section, although it was written after it.
    EXPECT_EQ(take(), "[" + longBytes + "]\r\nk=old\r\n" + longBytes + "=old\r\n[s]\r\n" + longBytes + "=old\r\n"
                          + GbkCodec::encode(chinese) + "=new\r\n[" + GbkCodec::encode(chinese) + "]\r\nk=new\r\n");
}

TEST_F(ProfileFileTest, AFailedWriteLeavesTheOldFile)
{
    put("[s]\r\nk=v\r\n");
    // Creating, writing and renaming are failed in turn, since each stops the save at a different
    // point.
    for (const auto step : {FailAt::Create, FailAt::Write, FailAt::Rename}) {
        FailingFileWrites failing(step);
        ProfileFile profile(file(), failing);
        EXPECT_EQ(profile.writeString(u"s", u"k", u"new").kind, WriteResult::Kind::Failed);
        // An empty list of entries still removes k=v, so it is a real change that reaches the disk
        // and fails there.
        EXPECT_EQ(profile.replaceSection(u"s", {}).kind, WriteResult::Kind::Failed);
        EXPECT_EQ(profile.deleteSection(u"s").kind, WriteResult::Kind::Failed);
    }
    EXPECT_EQ(take(), QByteArray("[s]\r\nk=v\r\n"));
    // The old file is the only entry, so none of the nine failed saves left a temporary file
    // behind.
    EXPECT_EQ(m_dir.entries(), QStringList{QStringLiteral("p.ini")});
}

} // namespace
} // namespace halvista
