/*
 * Checks that deleting a zone and saving leaves schedule rows pointing at the zones they chose
 * before. Rows hold zone numbers, which are positions in the stored zone list, so removing one
 * zone shifts each later number down by one in the table files. Each test starts from five zones
 * and two tables written by SetUp, loads them into a ZoneSetup, deletes or edits there, and saves
 * through ZoneStore. Results are read back from disk, and failed writes are forced to see what
 * remains on disk and what gets reported.
 */
#include "setup/ZoneStore.h"
#include "ScopedWriteFailure.h"
#include "formats/ProfileFile.h"
#include "formats/ScheduleItem.h"
#include "formats/ZoneFiles.h"
#include "setup/ZoneMemberList.h"

#include "ProgramFolder.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <set>

using namespace halvista;
using halvista::test::ProgramFolder;

namespace {

const QString kMask(275, '0');

// groupList must bring its own outer commas: ",3,4," gives "{,3,4,}", and a lone "," stands for a
// row that chooses no zone.
QString Row(const QString& name, const QString& groupList)
{
    return "0,080000000000," + name + ",,0,/m/a.mp3,A,1,0," + kMask + ",0,{" + groupList + "}<80>";
}

// The zones a stored row chooses, by name, as the zone files stand.
QStringList ChosenZones(const QString& row)
{
    // The list is read afresh on each call because a number means something only against the
    // current files: number 3 is z3 before z2 is deleted, and number 2 is z3 afterwards. Comparing
    // names therefore shows whether the renumbering was right.
    const QStringList names = ZoneFiles::readZoneList();
    const std::optional<ScheduleItem> item = ScheduleItem::parse(row);
    QStringList chosen;
    // A row that does not parse gives the same empty list as a row choosing no zone, so such a row
    // has to be compared as raw text.
    if (!item)
        return chosen;
    for (int z = 0; z < names.size(); ++z)
        if (item->groupList.contains(z))
            chosen.append(names.at(z));
    return chosen;
}

// The terminals the day loading adds for a row: the members of every zone it chooses.
std::set<int> Terminals(const QString& row)
{
    // A set, because zones may share a terminal: z3 and z4 both hold terminal 3, and a row
    // choosing both still yields it once.
    std::set<int> result;
    for (const QString& zone : ChosenZones(row)) {
        const auto ticks = ZoneMemberList::ticks(ZoneFiles::readMemberList(zone));
        for (int t = 0; t < ZoneMemberList::kTerminals; ++t)
            if (ticks[static_cast<std::size_t>(t)])
                result.insert(t);
    }
    return result;
}

class ZoneStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            ZoneFiles::save({"z0", "z1", "z2", "z3", "z4"}, {",0,", ",1,", ",2,20,", ",3,30,", ",4,40,3,"}).ok());
        // Two tables; rows choose zones in every combination that matters.
        m_folder.put("table/t.dat", "");
        m_folder.put("table/u.dat", "");
        // These rows cover numbers above the deleted one, the deleted one alone, an unsorted mix,
        // an empty choice, and a short row that still carries a group list.
        m_folder.put("table/days/t1.dat", "[星期一]\r\nnum=5\r\n1-1=" + Row("a", ",3,4,") + "\r\n1-2=" + Row("b", ",2,")
                                              + "\r\n1-3=" + Row("c", ",4,2,0,") + "\r\n1-4=" + Row("d", ",")
                                              + "\r\n1-5=0,0800,短,{,4,}<1>\r\n");
        m_folder.put("table/days/u0.dat", "[星期日]\r\nnum=1\r\n0-1=" + Row("e", ",1,3,") + "\r\n");
        m_folder.put("table/days/u2.dat", "[星期二]\r\nnum=1\r\n2-1=" + Row("f", ",0,1,") + "\r\n");
    }

    QString RowOf(const QString& file, const QString& section, const QString& key) const
    {
        // Reads the stored value as text without parsing it as a schedule item, so that a short
        // row such as 1-5 can be checked too.
        return ProfileFile(m_folder.path("table/days/" + file)).readWholeString(section, key);
    }

    ProgramFolder m_folder{ProgramFolder::AsAppDir};
};

} // namespace

TEST_F(ZoneStoreTest, DeletingAZoneKeepsEveryRowOnItsZonesAndTerminals)
{
    struct Stored
    {
        QString file, section, key;
        QStringList zones;
        std::set<int> terminals;
    };
    std::vector<Stored> rows = {{"t1.dat", "星期一", "1-1", {}, {}},
                                {"t1.dat", "星期一", "1-2", {}, {}},
                                {"t1.dat", "星期一", "1-3", {}, {}},
                                {"t1.dat", "星期一", "1-4", {}, {}},
                                {"u0.dat", "星期日", "0-1", {}, {}}};
    // The expectations must be taken before the deletion is saved, since both helpers read the
    // zone files, which the save replaces.
    for (Stored& row : rows) {
        row.zones = ChosenZones(RowOf(row.file, row.section, row.key));
        row.terminals = Terminals(RowOf(row.file, row.section, row.key));
    }
    // The only row in u2.dat chooses zones 0 and 1, both below the deleted zone 2, so its bytes
    // should not change.
    const QByteArray untouched = m_folder.take("table/days/u2.dat");

    ZoneSetup setup;
    ZoneStore::load(setup);
    // deleteCurrent() works on the selected zone, so the selection has to come first.
    setup.selectZone(2);
    ASSERT_EQ(setup.deleteCurrent(false), ZoneSetup::DeleteResult::Deleted);
    const ZoneStore::SaveReport report = ZoneStore::save(setup);
    ASSERT_TRUE(report.ok()) << report.failure.toStdString();

    for (const Stored& row : rows) {
        const QString now = RowOf(row.file, row.section, row.key);
        QStringList expectedZones = row.zones;
        expectedZones.removeAll("z2");
        EXPECT_EQ(ChosenZones(now), expectedZones) << row.key.toStdString();
        std::set<int> expectedTerminals = row.terminals;
        // Erasing 2 and 20 outright is correct only because no other zone in SetUp holds them. For
        // row 1-3 the set {0,2,3,4,20,40} becomes {0,3,4,40}.
        if (row.zones.contains("z2")) {
            expectedTerminals.erase(2);
            expectedTerminals.erase(20);
        }
        EXPECT_EQ(Terminals(now), expectedTerminals) << row.key.toStdString();
    }
    // Everything else of a row stays as it was, including a row the readers skip.
    EXPECT_EQ(RowOf("t1.dat", "星期一", "1-3"), Row("c", ",0,3,"));
    // Number 4 becomes 3 even though this row has too few fields, and the text around the braces
    // is unchanged.
    EXPECT_EQ(RowOf("t1.dat", "星期一", "1-5"), "0,0800,短,{,3,}<1>");
    EXPECT_EQ(ProfileFile(m_folder.path("table/days/t1.dat")).readWholeString(u"星期一", u"num"), "5");
    EXPECT_EQ(m_folder.take("table/days/u2.dat"), untouched); // no row of it changed

    // A second save with no further deletion renumbers nothing again.
    const QByteArray once = m_folder.take("table/days/t1.dat");
    // After the first save row 1-1 holds ",2,3,". If the deletion were applied again, 2 would be
    // dropped and 3 would become 2, leaving ",2," and a wrong zone.
    ASSERT_TRUE(ZoneStore::save(setup).ok());
    EXPECT_EQ(m_folder.take("table/days/t1.dat"), once);
}

TEST_F(ZoneStoreTest, ATableThatCannotBeRewrittenIsReported)
{
    const QByteArray before = m_folder.take("table/days/u0.dat");
    ZoneSetup setup;
    ZoneStore::load(setup);
    setup.selectZone(1);
    setup.deleteCurrent(false);
    // Set up after loading and deleting, so it is in force for the save. Only the rename onto
    // u0.dat fails, which lets the zone files and table t be written.
    ScopedWriteFailure failure(FailAt::Rename, "u0.dat");
    const ZoneStore::SaveReport report = ZoneStore::save(setup);
    EXPECT_TRUE(report.zonesSaved);
    EXPECT_FALSE(report.ok());
    // The report names the table, not the day file that failed.
    EXPECT_EQ(report.failedTables, QStringList{"u"});
    EXPECT_TRUE(report.failure.startsWith("无法保存数据 "));
    EXPECT_TRUE(report.failure.contains("u"));
    // The failure comes at the rename, so the old u0.dat must still be there byte for byte.
    EXPECT_EQ(m_folder.take("table/days/u0.dat"), before);
    EXPECT_EQ(RowOf("t1.dat", "星期一", "1-1"), Row("a", ",2,3,")); // the other table went through
    EXPECT_EQ(ZoneFiles::readZoneList(), (QStringList{"z0", "z2", "z3", "z4"}));
}

TEST_F(ZoneStoreTest, AFailedZoneSaveTouchesNoTableAndKeepsTheWorkingCopy)
{
    const QByteArray table = m_folder.take("table/days/t1.dat");
    ZoneSetup setup;
    ZoneStore::load(setup);
    setup.selectZone(0);
    setup.deleteCurrent(false);
    // The zone files have to be saved before any table: had the rows been renumbered first, they
    // would no longer match the five zones still on disk.
    ScopedWriteFailure failure(FailAt::Create, "fz.dat");
    const ZoneStore::SaveReport report = ZoneStore::save(setup);
    EXPECT_FALSE(report.zonesSaved);
    // No table name follows the prefix here, unlike a failure in a table.
    EXPECT_EQ(report.failure, "无法保存数据 ");
    EXPECT_EQ(m_folder.take("table/days/t1.dat"), table);
    EXPECT_TRUE(setup.hasDeletions()); // the operator can try again
    EXPECT_EQ(ZoneFiles::readZoneList().size(), 5);
}

TEST_F(ZoneStoreTest, OpeningWithoutMemberFileGivesEmptyZonesThatSaveAsComma)
{
    // The zone names are still readable without this file, so five zones load, each with "," as
    // its empty member list.
    QFile::remove(m_folder.path("data/fz.dat"));
    ZoneSetup setup;
    ZoneStore::load(setup);
    EXPECT_EQ(setup.zoneMembers(), QStringList(5, ","));
    ASSERT_TRUE(ZoneStore::save(setup).ok());
    EXPECT_EQ(m_folder.text("data/fz.dat"), "[group]\r\n组数=5\r\nz0=,\r\nz1=,\r\nz2=,\r\nz3=,\r\nz4=,\r\n");
}

TEST_F(ZoneStoreTest, HundredAndOneZonesSurviveASaveAndAnOpening)
{
    QStringList names, members;
    for (int i = 0; i < 101; ++i) {
        names.append(QStringLiteral("区%1").arg(i));
        // i stays below 101, so the modulo changes nothing and zone i simply gets the member key
        // for i.
        members.append(ZoneMemberList::key(i % 256));
    }
    ZoneSetup setup;
    setup.load(names, members);
    ASSERT_TRUE(ZoneStore::save(setup).ok());
    // A second, empty setup makes sure the values come from the files and not from the first
    // setup's memory.
    ZoneSetup again;
    ZoneStore::load(again);
    EXPECT_EQ(again.zoneNames(), names);
    EXPECT_EQ(again.zoneMembers(), members);
}
