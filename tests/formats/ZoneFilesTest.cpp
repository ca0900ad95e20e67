/*
 * Checks how zones are saved to and read back from two GBK files: data/fzmc.dat holds a count and
 * the quoted names, and data/fz.dat holds one member list per name in its [group] section. The
 * fixture points the application folder at a scratch folder, so the code under test works on real
 * files there. Tests either save through ZoneFiles and compare the bytes, or put bytes in place
 * and read them back. Failures are brought about by passing a failing writer to save.
 */
#include "formats/ZoneFiles.h"
#include "FailingFileWrites.h"
#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"

#include "TempFolder.h"

#include <QDir>

using namespace halvista;
using halvista::test::TempFolder;

namespace {

QByteArray Gbk(const QString& text)
{
    return GbkCodec::encode(text);
}

class ZoneFilesTest : public ::testing::Test
{
protected:
    // The data folder must exist before a test puts a file there, because opening a file for
    // writing does not create its folder. The application folder is set again for each test, since
    // each one has a new scratch folder.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(m_folder.path("data")));
        SetAppDir(m_folder.path(""));
    }

    TempFolder m_folder;
};

} // namespace

TEST_F(ZoneFilesTest, SavesBothFilesInTheirForms)
{
    // The name with a comma shows that the quotes in the list file keep it whole, and the last
    // zone shows that an empty member list is stored as a lone comma.
    const WriteResult result = ZoneFiles::save({"一楼", "Hall, East", "空区"}, {",5,", ",15,0,", ","});
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(m_folder.take("data/fzmc.dat"), Gbk("3\r\n\"一楼\"\r\n\"Hall, East\"\r\n\"空区\"\r\n"));
    EXPECT_EQ(m_folder.take("data/fz.dat"), Gbk("[group]\r\n组数=3\r\n一楼=,5,\r\nHall, East=,15,0,\r\n空区=,\r\n"));

    EXPECT_EQ(ZoneFiles::readZoneList(), (QStringList{"一楼", "Hall, East", "空区"}));
    EXPECT_EQ(ZoneFiles::readMemberList("Hall, East"), ",15,0,");
    EXPECT_EQ(ZoneFiles::readMemberList("hall, east"), ",15,0,"); // keys match without regard to case
    // An unknown zone reads as empty text, not as the lone comma of a zone without members.
    EXPECT_EQ(ZoneFiles::readMemberList("二楼"), "");
}

TEST_F(ZoneFilesTest, ReplacesOnlyTheGroupSection)
{
    m_folder.put("data/fz.dat",
                 Gbk("[other]\r\nx=1\r\n[group]\r\n组数=2\r\n旧区=,1,\r\n旧区二=,2,\r\n[tail]\r\ny=2\r\n"));
    ASSERT_TRUE(ZoneFiles::save({"新区"}, {",3,"}).ok());
    // The old zone keys must go together with the old count, while the sections before and after
    // stay byte for byte.
    EXPECT_EQ(m_folder.take("data/fz.dat"),
              Gbk("[other]\r\nx=1\r\n[group]\r\n组数=1\r\n新区=,3,\r\n[tail]\r\ny=2\r\n"));
}

TEST_F(ZoneFilesTest, ReadsOnlyTheNamesTheFileHolds)
{
    struct Case
    {
        QByteArray bytes;
        QStringList names;
    };
    // The number of names is the smaller of the count line and the lines present, and a zero or
    // negative count gives none. Quotes are optional, and blanks around a name are dropped.
    const Case cases[] = {
        {"3\r\n\"a\"\r\n\"b\"\r\n", {"a", "b"}}, // the count promises more than there is
        {"1\r\n\"a\"\r\n\"b\"\r\n", {"a"}},      // the count rules
        {"0\r\n\"a\"\r\n", {}},
        {"-2\r\n\"a\"\r\n", {}},
        {"", {}},
        {"2\r\n \"x y\" \r\nplain \r\n", {"x y", "plain"}},
    };
    for (const Case& c : cases) {
        m_folder.put("data/fzmc.dat", c.bytes);
        EXPECT_EQ(ZoneFiles::readZoneList(), c.names) << c.bytes.toStdString();
    }
    QFile::remove(m_folder.path("data/fzmc.dat"));
    EXPECT_TRUE(ZoneFiles::readZoneList().isEmpty());
}

TEST_F(ZoneFilesTest, MemberListsAreReadWithTheirLimit)
{
    QString longList = ",";
    // Stops at 1301 characters, one comma plus 325 groups of four. They are all ASCII, so a limit
    // in bytes cuts at the same place as one in characters.
    while (longList.size() < 1300)
        longList += "100,";
    m_folder.put("data/fz.dat", Gbk("[group]\r\n长区=" + longList + "\r\n"));
    EXPECT_EQ(ZoneFiles::readMemberList("长区"), longList.left(ZoneFiles::kMemberListBytes));
    QFile::remove(m_folder.path("data/fz.dat"));
    EXPECT_EQ(ZoneFiles::readMemberList("长区"), "");
}

// A member counts when it stands between commas and is a whole number from 0 to 255; other entries
// are skipped without ending the list. Order and duplicates are kept, so ",1,1," gives two
// entries.
TEST(ZoneMembers, EveryReaderTakesTheListWithOneTolerance)
{
    struct Case
    {
        const char* list;
        QList<int> members;
    };
    const Case cases[] = {
        {",1,2,", {1, 2}},
        {",15,5,25,", {15, 5, 25}},
        {",", {}},
        {"", {}},
        {",1,2", {1}}, // a member without its closing comma does not count
        {"1,2,", {2}}, // the first character is taken as the opening comma
        {",0,255,256,-1,", {0, 255}},
        {",x,,3y,7,", {7}},
        {", 4 ,+5,06,", {4, 5, 6}}, // blanks, a sign and leading zeros still read as the number
        {",1,1,", {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoneFiles::members(QString::fromLatin1(c.list)), c.members) << c.list;
}

TEST_F(ZoneFilesTest, NamesTheFilesCannotCarryAreRefusedAndNothingIsWritten)
{
    for (const QString& bad : {QString("a=b"), QString("[a"), QString(";a"), QString(" a"), QString("a\"b")}) {
        // The good name comes first, so a save that checked each name only as it wrote it would
        // leave a file behind. All names have to be checked before the first write.
        const WriteResult result = ZoneFiles::save({"好区", bad}, {",", ","});
        EXPECT_EQ(result.kind, WriteResult::Kind::Refused) << bad.toStdString();
        EXPECT_FALSE(result.message.isEmpty());
        EXPECT_FALSE(m_folder.exists("data/fzmc.dat"));
        EXPECT_FALSE(m_folder.exists("data/fz.dat"));
    }
}

TEST_F(ZoneFilesTest, AFailedWriteIsReportedAndKeepsTheOldFiles)
{
    ASSERT_TRUE(ZoneFiles::save({"旧"}, {",1,"}).ok());
    const QByteArray oldList = m_folder.take("data/fzmc.dat");
    const QByteArray oldMembers = m_folder.take("data/fz.dat");
    for (const auto step : {FailAt::Create, FailAt::Write, FailAt::Rename}) {
        for (const QString& file : {QString("fz.dat"), QString("fzmc.dat")}) {
            // Both files are put back before each pass, because a failure on fzmc.dat comes after
            // fz.dat may already have been replaced.
            m_folder.put("data/fzmc.dat", oldList);
            m_folder.put("data/fz.dat", oldMembers);
            FailingFileWrites failing(step, file);
            const WriteResult result = ZoneFiles::save({"新", "另"}, {",2,", ","}, failing);
            EXPECT_EQ(result.kind, WriteResult::Kind::Failed);
            EXPECT_EQ(result.message, "无法保存数据 ");
            // The name list must keep its old bytes in every combination, whichever file and step
            // fails.
            EXPECT_EQ(m_folder.take("data/fzmc.dat"), oldList);
            if (file == "fz.dat") {
                EXPECT_EQ(m_folder.take("data/fz.dat"), oldMembers); // members first: nothing changed
            }
        }
    }
}
