/*
 * Checks that name files keep every name in its place: readers return a fixed number of names,
 * filling up with empty ones, and writers store names unchanged or refuse them. The fixture makes
 * a temporary folder the application folder, so the paths built by NameLists, TitleNames and
 * ZoneFiles lead into it. Tests lay bytes there directly to check reading and take them back to
 * check writing. The 255-byte limit is tested on both sides, since cutting readers and refusing
 * writers have to agree on it.
 */
#include "formats/NameLists.h"
#include "FailingFileWrites.h"
#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"
#include "formats/TitleNames.h"
#include "formats/ZoneFiles.h"

#include "TempFolder.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace halvista;
using halvista::test::TempFolder;

namespace {

class NameListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body. The application folder
        // is set again for each test because every test gets a fixture, and so a folder, of its
        // own.
        ASSERT_TRUE(QDir().mkpath(m_folder.path("data")));
        SetAppDir(m_folder.path(""));
    }

    TempFolder m_folder;
};

} // namespace

TEST_F(NameListsTest, ReadsExactlyTheCountAndNeverRepeatsALine)
{
    m_folder.put("data/dianyuan.dat", GbkCodec::encode(u"功放\r\n\r\n电源 3\r\n"));
    QStringList expected{"功放", "", "电源 3"};
    // The file has three lines and the list sixteen places, so thirteen empty names follow. The
    // blank second line counts as a name and keeps 电源 3 in third place.
    while (expected.size() < 16)
        expected.append(QString());
    EXPECT_EQ(NameLists::readDeviceNames(), expected);

    // Twenty lines, "0" to "19", are more than the list holds; the last four are ignored.
    QStringList longer;
    for (int i = 0; i < 20; ++i)
        longer.append(QString::number(i));
    m_folder.put("data/dianyuan.dat", (longer.join("\r\n") + "\r\n").toLatin1());
    EXPECT_EQ(NameLists::readDeviceNames(), longer.mid(0, 16));

    EXPECT_EQ(NameLists::readTerminalNames(), QStringList(256, QString())); // no file
}

TEST_F(NameListsTest, InsertDeviceNamesAreThreeWholeLines)
{
    // A comma or quotes stay inside the name; a short file leaves the rest empty.
    m_folder.put("data/cbsb.dat", GbkCodec::encode(u"收音机, FM\r\n\"录音机\"\r\n"));
    EXPECT_EQ(NameLists::readInsertDeviceNames(), (QStringList{"收音机, FM", "\"录音机\"", ""}));
}

TEST_F(NameListsTest, NamesKeepCommasQuotesAndBlanks)
{
    // Only the first two places and the last are filled, so a writer that stopped at the last name
    // in a row or skipped empty ones would be caught.
    QStringList names(256, QString());
    names[0] = "一号, \"大\"厅 ";
    names[1] = " 二号";
    names[255] = "末";
    ASSERT_TRUE(NameLists::write(NameLists::terminalNamesPath(), names).ok());
    const QByteArray bytes = m_folder.take("data/fenji.dat");
    EXPECT_TRUE(bytes.startsWith(GbkCodec::encode(u"一号, \"大\"厅 \r\n 二号\r\n\r\n")));
    EXPECT_TRUE(bytes.endsWith(GbkCodec::encode(u"\r\n末\r\n")));
    // One line end for each place, empty or not, is what lets a name's line number serve as its
    // index.
    EXPECT_EQ(bytes.count("\r\n"), 256);
    EXPECT_EQ(NameLists::readTerminalNames(), names);
}

TEST_F(NameListsTest, AFailedWriteKeepsTheOldFile)
{
    m_folder.put("data/dianyuan.dat", "old\r\n");
    FailingFileWrites failing(FailAt::Write, "dianyuan.dat");
    // All sixteen names are acceptable, so the result has to be Failed from the disk and not
    // Refused.
    const WriteResult result = NameLists::write(NameLists::deviceNamesPath(), QStringList(16, "new"), failing);
    EXPECT_EQ(result.kind, WriteResult::Kind::Failed);
    EXPECT_EQ(m_folder.take("data/dianyuan.dat"), "old\r\n");
}

// Every name file with a first name of 1 MB and of 10 MB: the name comes back cut to 255 bytes
// at a whole character (a cut inside "甲" keeps 127 of them), and the names after it in step.
TEST_F(NameListsTest, AHugeNameIsCutWhereItIsReadAndTheNextNamesStayInStep)
{
    // Each case wraps the same huge name in its file's own layout: bare lines, a count followed by
    // quoted lines, or quoted items on one line. The second name "B" shows whether the reader
    // skipped the rest of the first.
    struct Case
    {
        const char* file;
        QByteArray (*lay)(const QByteArray& huge);
        std::function<QStringList()> read; // the first two names
    };
    const Case cases[] = {
        {"fenji.dat", [](const QByteArray& huge) { return huge + "\r\nB\r\n"; },
         [] { return NameLists::readTerminalNames().mid(0, 2); }},
        {"dianyuan.dat", [](const QByteArray& huge) { return huge + "\r\nB\r\n"; },
         [] { return NameLists::readDeviceNames().mid(0, 2); }},
        {"cbsb.dat", [](const QByteArray& huge) { return huge + "\nB\n"; },
         [] { return NameLists::readInsertDeviceNames().mid(0, 2); }},
        {"fzmc.dat", [](const QByteArray& huge) { return "2\r\n\"" + huge + "\"\r\n\"B\"\r\n"; },
         [] { return ZoneFiles::readZoneList(); }},
        {"name.dat", [](const QByteArray& huge) { return "\"" + huge + "\",\"B\",\"C\"\r\n"; },
         [] {
             const TitleNames names = TitleNames::read(TitleNames::path());
             return QStringList{names.items[0], names.items[1]};
         }},
    };
    // 127 characters of two bytes make 254; the 128th would need bytes 255 and 256, so it is
    // dropped whole.
    const QStringList expected{QString(127, QChar(0x7532)), QStringLiteral("B")};
    for (const qsizetype size : {qsizetype(1) << 20, qsizetype(10) << 20}) {
        // BC D7 is 甲 in GBK. Half as many pairs as bytes gives exactly the wanted size, for
        // example 524288 characters for 1048576 bytes.
        const QByteArray huge = QByteArray("\xBC\xD7").repeated(size / 2);
        for (const Case& c : cases) {
            m_folder.put(QStringLiteral("data/") + c.file, c.lay(huge));
            EXPECT_EQ(c.read(), expected) << c.file << " with " << size << " bytes";
        }
    }
}

// A name longer than the readers keep is refused by the writers, so a saved name always
// comes back whole.
TEST_F(NameListsTest, WritersRefuseANameTheReadersWouldCut)
{
    // The single-byte letter fills the odd last byte: 127 * 2 + 1 = 255.
    const QString longest = QString(127, QChar(0x7532)) + u'a'; // 255 bytes
    const QString tooLong = QString(128, QChar(0x7532));        // 256 bytes
    const QString path = NameLists::insertDeviceNamesPath();

    ASSERT_TRUE(NameLists::write(path, {longest, "b", "c"}));
    EXPECT_EQ(NameLists::readInsertDeviceNames(), (QStringList{longest, "b", "c"}));
    EXPECT_EQ(NameLists::write(path, {tooLong, "b", "c"}).kind, WriteResult::Kind::Refused);

    TitleNames titles;
    // One overlong item is enough to refuse the whole save, even between two good ones.
    titles.items = {longest, tooLong, "c"};
    EXPECT_EQ(titles.save(TitleNames::path()).kind, WriteResult::Kind::Refused);
    EXPECT_EQ(ZoneFiles::save({tooLong}, {","}).kind, WriteResult::Kind::Refused);
    // Neither refused save may leave a file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(TitleNames::path()));
    EXPECT_FALSE(QFile::exists(ZoneFiles::zoneListPath()));
}
