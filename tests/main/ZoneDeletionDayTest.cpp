// A zone deleted and saved through the zone store, then the day loaded as the main window loads
// it: the rows keep their zones by name and switch the same terminals.
#include "MainFixture.h"

#include "formats/ZoneFiles.h"
#include "main/DayLoading.h"
#include "main/ZoneTables.h"
#include "setup/ZoneSetup.h"
#include "setup/ZoneStore.h"

#include <gtest/gtest.h>

#include <map>

using namespace halvista;
using namespace halvista::test;

namespace {

const QDate kWednesday(2026, 12, 16);

struct LoadedRow
{
    QStringList zones; // by name, sorted: the order of a row's list carries no meaning
    QString mask;
};

std::vector<LoadedRow> LoadDay()
{
    RowModel rows;
    ZoneTables zones;
    zones.read();
    DayLoading(rows, zones).load(kWednesday);
    std::vector<LoadedRow> out;
    for (int i = 0; i < rows.DayRows; ++i) {
        LoadedRow row;
        for (const QString& n : rows.Rows[i].Item.groupList.text().split(u',', Qt::SkipEmptyParts))
            row.zones << zones.GroupName[static_cast<std::size_t>(n.toInt())];
        row.zones.sort();
        row.mask = rows.Rows[i].Item.targetMask.text();
        out.push_back(row);
    }
    return out;
}

} // namespace

TEST(ZoneDeletionDay, DeletingTheSecondOfFiveZonesKeepsTheOtherRowsTerminals)
{
    MainFolder folder;
    folder.table(QStringLiteral("t"));
    folder.writeFile(QStringLiteral("table/t.dat"), {});
    // Terminal 11 belongs to the deleted zone and to the last one as well.
    ASSERT_TRUE(ZoneFiles::save({QStringLiteral("东"), QStringLiteral("南"), QStringLiteral("西"), QStringLiteral("北"),
                                 QStringLiteral("中")},
                                {QStringLiteral(",0,"), QStringLiteral(",10,11,"), QStringLiteral(",20,"),
                                 QStringLiteral(",30,31,"), QStringLiteral(",40,11,")})
                    .ok());
    const QString span = QStringLiteral("080000000000");
    auto row = [&](const char* name, const QString& groups, const QString& stored = Mask()) {
        return Row(span, QString::fromUtf8(name), QStringLiteral("0"), {}, QStringLiteral("/a"), QStringLiteral("1"),
                   stored, QStringLiteral("0"), groups);
    };
    folder.day(QStringLiteral("t"), kWednesday,
               {row("a", QStringLiteral(",2,3,4,")), row("b", QStringLiteral(",1,")),
                row("c", QStringLiteral(",4,1,0,")), row("d", QStringLiteral(",1,"), Mask({11})),
                row("e", QStringLiteral(",")), row("f", QStringLiteral(",3,2,"), Mask({100}))});
    const std::vector<LoadedRow> before = LoadDay();
    ASSERT_EQ(before.size(), 6u);
    ASSERT_EQ(before[0].zones.size(), 3);
    ASSERT_EQ(before[2].mask, Mask({41, 12, 11, 1}));

    ZoneSetup setup;
    ZoneStore::load(setup);
    setup.selectZone(1);
    ASSERT_EQ(setup.deleteCurrent(false), ZoneSetup::DeleteResult::Deleted);
    const ZoneStore::SaveReport report = ZoneStore::save(setup);
    ASSERT_TRUE(report.ok()) << report.failure.toStdString();

    const std::vector<LoadedRow> after = LoadDay();
    ASSERT_EQ(after.size(), before.size());
    // Rows that had the deleted zone lose it and the terminals only it gave them.
    const std::map<std::size_t, QString> lostZone{{1, Mask()}, {2, Mask({41, 12, 1})}, {3, Mask({11})}};
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        QStringList zones = before[i].zones;
        zones.removeAll(QStringLiteral("南"));
        EXPECT_EQ(after[i].zones, zones);
        const auto lost = lostZone.find(i);
        EXPECT_EQ(after[i].mask, lost == lostZone.end() ? before[i].mask : lost->second);
    }
}
