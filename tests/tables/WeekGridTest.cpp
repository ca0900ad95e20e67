#include "QtPrinters.h"
#include "TablesFolder.h"

#include "formats/DayFile.h"
#include "tables/WeekGrid.h"

using namespace halvista;
using namespace halvista::test;

namespace {

// The programme files of these cases: common programmes of each play order and general
// programmes with items, an insert and a lost item.
void PutProgrammes(const TablesFolder& folder)
{
    folder.putText(QStringLiteral("data/cyjm.dat"),
                   QStringLiteral("[Bell]\r\nkeyval=0/a/bell.wav|A06<90>\r\n"
                                  "[Eyes]\r\nkeyval=1/a/eyes.wav|A145<80>*/a/bell.wav|A06<90>\r\n"
                                  "[Flag]\r\nkeyval=2/a/march.wav|A140<85>*/a/anthem.wav|M030.5<90>\r\n"
                                  "[Odd]\r\nkeyval=7/a/x.wav|A06<90>\r\n"));
    folder.putText(QStringLiteral("data/ListM.dat"), QStringLiteral("[Noon]\r\n曲目数=3\r\n"
                                                                    "keyval1=/a/bell.wav|A06<90>\r\n"
                                                                    "keyval2=^收音机新闻|1100300\r\n"
                                                                    "keyval3=/a/rest.wav|A020.5<70>\r\n"
                                                                    "[Lost]\r\n曲目数=3\r\n"
                                                                    "keyval1=/a/bell.wav|A06<90>\r\n"
                                                                    "keyval3=/a/rest.wav|A020<70>\r\n"
                                                                    "[Empty]\r\n曲目数=0\r\n"));
}

using Cells = std::array<QString, 4>;

Cells L(const QString& a, const QString& b, const QString& c, const QString& d)
{
    return {a, b, c, d};
}

// A weekday as the week view reads it for its display.
QList<ScheduleItem> ShownDay(const QString& table, int weekday)
{
    return DayFile::read(DayFile::path(table, weekday), weekday, DayFile::kDisplayRowBuffer, DayFile::RowForm::Shown)
        .rows;
}

Cells LineOf(const GridContent& grid, int line)
{
    return {grid.cells[line][1], grid.cells[line][2], grid.cells[line][3], grid.cells[line][4]};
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

TEST(WeekGrid, ExpandsProgrammesIntoLinesAndLengths)
{
    TablesFolder folder;
    PutProgrammes(folder);
    const QString r = QStringLiteral("0");
    folder.day(
        QStringLiteral("T"), 1,
        {Row(QStringLiteral("080000083000"), QStringLiteral("时段"), QStringLiteral("1"), QStringLiteral("Eyes"), {},
             QStringLiteral("0"), QStringLiteral("1")),
         Row(QStringLiteral("090000000000"), QStringLiteral("单曲"), QStringLiteral("0"), {},
             QStringLiteral("/a/s.wav"), QStringLiteral("183<100>")),
         Row(QStringLiteral("093000000000"), QStringLiteral("眼操"), QStringLiteral("1"), QStringLiteral("Eyes")),
         Row(QStringLiteral("094000000000"), QStringLiteral("升旗"), QStringLiteral("1"), QStringLiteral("Flag")),
         Row(QStringLiteral("095000000000"), QStringLiteral("铃"), QStringLiteral("1"), QStringLiteral("Bell")),
         Row(QStringLiteral("100000000000"), QStringLiteral("无"), QStringLiteral("1"), QStringLiteral("Gone")),
         Row(QStringLiteral("101000000000"), QStringLiteral("怪"), QStringLiteral("1"), QStringLiteral("Odd")),
         Row(QStringLiteral("110000000000"), QStringLiteral("午间"), QStringLiteral("2"), QStringLiteral("Noon")),
         Row(QStringLiteral("120000000000"), QStringLiteral("空"), QStringLiteral("2"), QStringLiteral("Empty")),
         Row(QStringLiteral("130000000000"), QStringLiteral("没了"), QStringLiteral("2"), QStringLiteral("Nothing")),
         Row(QStringLiteral("233000003000"), QStringLiteral("跨夜"), QStringLiteral("3"), {}, {}, r,
             QStringLiteral("1")),
         Row(QStringLiteral("250000260000"), QStringLiteral("错时"), QStringLiteral("3"), {}, {}, r,
             QStringLiteral("1"))});

    const GridContent grid = WeekGrid::fill(ShownDay(QStringLiteral("T"), 1));
    const QList<Cells> expected = {
        L(QStringLiteral("08:00:00-08:30:00"), QStringLiteral("时段"), QStringLiteral("/a/bell.wav"),
          QStringLiteral(" 0:30:00")),
        L(QString(), QString(), QStringLiteral("/a/eyes.wav"), QString()),
        L(QStringLiteral("09:00:00"), QStringLiteral("单曲"), QStringLiteral("/a/s.wav"), QStringLiteral(" 0:03:03")),
        L(QStringLiteral("09:30:00"), QStringLiteral("眼操"), QStringLiteral("/a/bell.wav"),
          QStringLiteral(" 0:00:51")),
        L(QString(), QString(), QStringLiteral("/a/eyes.wav"), QString()),
        L(QStringLiteral("09:40:00"), QStringLiteral("升旗"), QStringLiteral("/a/march.wav"),
          QStringLiteral(" 0:01:10")),
        L(QString(), QString(), QStringLiteral("/a/anthem.wav"), QString()),
        L(QStringLiteral("09:50:00"), QStringLiteral("铃"), QStringLiteral("/a/bell.wav"), QStringLiteral(" 0:00:06")),
        L(QStringLiteral("10:00:00"), QStringLiteral("无"), QString(), QString()),
        L(QStringLiteral("10:10:00"), QStringLiteral("怪"), QString(), QString()),
        L(QStringLiteral("11:00:00"), QStringLiteral("午间"), QStringLiteral("/a/bell.wav"),
          QStringLiteral(" 0:05:26")),
        L(QString(), QString(), QStringLiteral("^收音机新闻"), QString()),
        L(QString(), QString(), QStringLiteral("/a/rest.wav"), QString()),
        L(QStringLiteral("12:00:00"), QStringLiteral("空"), QString(), QStringLiteral(" 0:00:00")),
        L(QStringLiteral("13:00:00"), QStringLiteral("没了"), QString(), QStringLiteral(" 0:00:00")),
        L(QStringLiteral("23:30:00-00:30:00"), QStringLiteral("跨夜"), QString(), QStringLiteral(" 1:00:00")),
        L(QStringLiteral("25:00:00-26:00:00"), QStringLiteral("错时"), QString(), QString()),
    };
    ASSERT_EQ(grid.GridLines, expected.size());
    for (int line = 1; line <= grid.GridLines; ++line)
        EXPECT_EQ(LineOf(grid, line), expected[line - 1]) << "line " << line;
    EXPECT_EQ(grid.sheetLines(), expected);
}

TEST(WeekGrid, LostItemEndsTheFillAndTheSheetTakesWhatWasFilled)
{
    TablesFolder folder;
    PutProgrammes(folder);
    folder.day(
        QStringLiteral("T"), 2,
        {Row(QStringLiteral("080000000000"), QStringLiteral("铃"), QStringLiteral("1"), QStringLiteral("Bell")),
         Row(QStringLiteral("090000000000"), QStringLiteral("缺"), QStringLiteral("2"), QStringLiteral("Lost")),
         Row(QStringLiteral("100000000000"), QStringLiteral("后"), QStringLiteral("1"), QStringLiteral("Bell"))});
    const GridContent grid = WeekGrid::fill(ShownDay(QStringLiteral("T"), 2));
    EXPECT_EQ(grid.GridLines, 2);
    EXPECT_EQ(LineOf(grid, 2), L(QStringLiteral("09:00:00"), QStringLiteral("缺"), QStringLiteral("/a/bell.wav"), {}));
    EXPECT_EQ(LineOf(grid, 3), Cells{});
    EXPECT_EQ(grid.sheetLines().size(), 2);
}

TEST(WeekGrid, LinesPastTheGridAreCountedButNotShown)
{
    TablesFolder folder;
    QString list = QStringLiteral("[Long]\r\n曲目数=51\r\n");
    for (int k = 1; k <= 51; ++k)
        list += QStringLiteral("keyval%1=/a/%1.wav|A010<90>\r\n").arg(k);
    folder.putText(QStringLiteral("data/ListM.dat"), list);
    QStringList rows;
    for (int i = 0; i < 5; ++i)
        rows.append(Row(QString::number(10 + i) + QStringLiteral("0000000000"), QStringLiteral("长%1").arg(i),
                        QStringLiteral("2"), QStringLiteral("Long")));
    folder.day(QStringLiteral("T"), 0, rows);
    const GridContent grid = WeekGrid::fill(ShownDay(QStringLiteral("T"), 0));
    EXPECT_EQ(grid.GridLines, 255);
    EXPECT_EQ(grid.cells[199][3], QStringLiteral("/a/46.wav"));
    EXPECT_EQ(grid.cells[154][4], QStringLiteral(" 0:08:30"));
    EXPECT_EQ(grid.sheetLines().size(), 199);
}

TEST(WeekGrid, ColumnWidthsAreTheShares)
{
    EXPECT_EQ(WeekGrid::columnWidths(9000), (std::array<int, 4>{1800, 1800, 4140, 1260}));
    EXPECT_EQ(WeekGrid::columnWidths(1001), (std::array<int, 4>{200, 200, 460, 140}));
}
