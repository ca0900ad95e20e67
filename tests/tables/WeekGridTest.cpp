#include "TablesFolder.h"

#include "formats/DayFile.h"
#include "tables/WeekGrid.h"

using namespace halvista;
using namespace halvista::test;

namespace {

// A weekday as the week view reads it for its display.
QList<ScheduleItem> ShownDay(const QString& table, int weekday)
{
    return DayFile::read(DayFile::path(table, weekday), weekday, DayFile::kDisplayRowBuffer, DayFile::RowForm::Shown)
        .rows;
}

} // namespace

TEST(WeekdayDisplay, DisplayReaderKeepsRowsAndLeavesOutBrokenOnes)
{
    TablesFolder folder;
    const QString longName(200, QChar(u'名')); // 400 bytes: the row is cut inside the name
    folder.day(QStringLiteral("T"), 3,
               {Row(QStringLiteral("080000083000"), QStringLiteral("早"), QStringLiteral("0"), {},
                    QStringLiteral("/a/b.wav"), QStringLiteral("60"), QStringLiteral("1")),
                Row(QStringLiteral("0800"), QStringLiteral("bad time")), Row(QStringLiteral("090000000000"), longName),
                Row(QStringLiteral("100000000000"), QStringLiteral("a,b"), QStringLiteral("0"), {},
                    QStringLiteral("/c.wav"))});
    // A day that names more rows than it holds: the missing key is passed over.
    QString text = GbkCodec::decode(folder.take(QStringLiteral("table/days/T3.dat")));
    text.replace(QStringLiteral("num=4"), QStringLiteral("num=6"));
    text += QStringLiteral("3-6=") + Row(QStringLiteral("120000000000"), QStringLiteral("六")) + QStringLiteral("\r\n");
    folder.putText(QStringLiteral("table/days/T3.dat"), text);

    const QList<ScheduleItem> rows = ShownDay(QStringLiteral("T"), 3);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].timeSpan.startTime(), QStringLiteral("08:00:00"));
    EXPECT_EQ(rows[0].timeSpan.endTime(), QStringLiteral("08:30:00"));
    EXPECT_EQ(rows[0].hasEndTime, QStringLiteral("1"));
    EXPECT_EQ(rows[0].trackPath, QStringLiteral("/a/b.wav"));
    // Cut at 399 bytes: the name is what fits (whole characters), later fields are empty.
    EXPECT_EQ(rows[1].itemName, QString((399 - 15) / 2, QChar(u'名')));
    EXPECT_TRUE(rows[1].targetMask.text().isEmpty());
    EXPECT_TRUE(rows[1].hasEndTime.isEmpty());
    // The display splits the whole row at commas: a comma in a name shifts the fields.
    EXPECT_EQ(rows[2].itemName, QStringLiteral("a"));
    EXPECT_EQ(rows[2].progName, QStringLiteral("b"));
    EXPECT_EQ(rows[3].itemName, QStringLiteral("六"));
    EXPECT_TRUE(ShownDay(QStringLiteral("T"), 4).isEmpty());
    EXPECT_TRUE(ShownDay(QStringLiteral("../T"), 3).isEmpty());
}

TEST(WeekGrid, ColumnWidthsAreTheShares)
{
    EXPECT_EQ(WeekGrid::columnWidths(9000), (std::array<int, 4>{1800, 1800, 4140, 1260}));
    EXPECT_EQ(WeekGrid::columnWidths(1001), (std::array<int, 4>{200, 200, 460, 140}));
}
