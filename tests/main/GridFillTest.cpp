// What the schedule grid shows for rows of every kind, the flags, and the status texts.
#include "MainFixture.h"

#include "formats/TimeTexts.h"
#include "main/GridFill.h"
#include "main/StatusTexts.h"

#include <QTime>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

ScheduleItem Rec(const QString& span, const QString& name, const QString& kind, const QString& prog = {},
                 const QString& secs = {}, const QString& hasEnd = QStringLiteral("0"))
{
    ScheduleItem r;
    r.timeSpan = TimeSpan::fromText(span).value();
    r.itemName = name;
    r.progKind = kind;
    r.progName = prog;
    r.trackPath = kind == u"0" ? QStringLiteral("/m/") + name + QStringLiteral(".mp3") : QString();
    r.playSecs = secs;
    r.hasEndTime = hasEnd;
    return r;
}

RowModel Day(const QList<ScheduleItem>& records)
{
    RowModel rows;
    rows.fill(records, QDate(2026, 12, 16));
    return rows;
}

int Secs(const char* hms)
{
    return QTime::fromString(QString::fromLatin1(hms), QStringLiteral("HH:mm:ss")).msecsSinceStartOfDay() / 1000;
}

class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.text(QStringLiteral("data/cyjm.dat"),
                    QStringLiteral("[单曲]\nkeyval=0/m/main.mp3|A130.4<90>\n"
                                   "[副先]\nkeyval=1/m/main.mp3|A130.5<90>*/m/second.mp3|A110<80>\n"
                                   "[主先]\nkeyval=2/m/main.mp3|A130<90>*/m/second.mp3|A110<80>\n"
                                   "[坏]\nkeyval=7/m/x.mp3|A11<1>\n"));
        folder.text(QStringLiteral("data/ListM.dat"),
                    QStringLiteral("[三项]\n曲目数=3\nkeyval1=/m/one.mp3|A120<90>\nkeyval2=^收音机新闻|110045\n"
                                   "keyval3=/m/three.mp3|A05<90>\n"
                                   "[缺项]\n曲目数=5\nkeyval1=/m/only.mp3|A17<90>\nkeyval3=/m/c.mp3|A17<90>\n"));
    }
    MainFolder folder;
};

} // namespace

TEST_F(GridTest, LinesTextsAndLengthsForEveryKind)
{
    const RowModel rows = Day({
        Rec(QStringLiteral("080000083000"), QStringLiteral("有终止"), QStringLiteral("0"), {}, QStringLiteral("45"),
            QStringLiteral("1")),
        Rec(QStringLiteral("090000000000"), QStringLiteral("单曲行"), QStringLiteral("0"), {}, QStringLiteral("75")),
        Rec(QStringLiteral("100000000000"), QStringLiteral("常用0"), QStringLiteral("1"), QStringLiteral("单曲")),
        Rec(QStringLiteral("110000000000"), QStringLiteral("常用1"), QStringLiteral("1"), QStringLiteral("副先")),
        Rec(QStringLiteral("120000000000"), QStringLiteral("常用2"), QStringLiteral("1"), QStringLiteral("主先")),
        Rec(QStringLiteral("130000000000"), QStringLiteral("一般"), QStringLiteral("2"), QStringLiteral("三项")),
        Rec(QStringLiteral("140000000000"), QStringLiteral("无节目"), QStringLiteral("2"), QStringLiteral("没有")),
        Rec(QStringLiteral("150000000000"), QStringLiteral("坏常用"), QStringLiteral("1"), QStringLiteral("坏")),
    });
    const GridContent g = GridFill::fill(rows);
    using Line = QStringList;
    const std::vector<Line> expected = {
        {},
        {{},
         QStringLiteral("08:00:00-08:30:00"),
         QStringLiteral("有终止"),
         QStringLiteral("/m/有终止.mp3"),
         QStringLiteral(" 0:30:00")},
        {{},
         QStringLiteral("09:00:00"),
         QStringLiteral("单曲行"),
         QStringLiteral("/m/单曲行.mp3"),
         QStringLiteral(" 0:01:15")},
        {{},
         QStringLiteral("10:00:00"),
         QStringLiteral("常用0"),
         QStringLiteral("/m/main.mp3"),
         QStringLiteral(" 0:00:30")},
        {{},
         QStringLiteral("11:00:00"),
         QStringLiteral("常用1"),
         QStringLiteral("/m/second.mp3"),
         QStringLiteral(" 0:00:40")},
        {{}, {}, {}, QStringLiteral("/m/main.mp3"), {}},
        {{},
         QStringLiteral("12:00:00"),
         QStringLiteral("常用2"),
         QStringLiteral("/m/main.mp3"),
         QStringLiteral(" 0:00:40")},
        {{}, {}, {}, QStringLiteral("/m/second.mp3"), {}},
        {{},
         QStringLiteral("13:00:00"),
         QStringLiteral("一般"),
         QStringLiteral("/m/one.mp3"),
         QStringLiteral(" 0:01:10")},
        {{}, {}, {}, QStringLiteral("^收音机新闻"), {}},
        {{}, {}, {}, QStringLiteral("/m/three.mp3"), {}},
        {{}, QStringLiteral("14:00:00"), QStringLiteral("无节目"), {}, QStringLiteral(" 0:00:00")},
        {{}, QStringLiteral("15:00:00"), QStringLiteral("坏常用"), {}, {}},
    };
    ASSERT_EQ(g.GridLines, int(expected.size()) - 1);
    for (int line = 1; line < int(expected.size()); ++line)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(g.cells[line][c], expected[line][c]) << "line " << line << " column " << c;
    // The last row's programme cannot be read: its length stays what it was.
    EXPECT_FALSE(g.LastRowSecs);
}

TEST_F(GridTest, TheLastRowsLengthAndACutProgramme)
{
    // A general programme last: the sum of its items, the insert included.
    GridContent g = GridFill::fill(Day(
        {Rec(QStringLiteral("130000000000"), QStringLiteral("一般"), QStringLiteral("2"), QStringLiteral("三项"))}));
    ASSERT_TRUE(g.LastRowSecs);
    EXPECT_EQ(*g.LastRowSecs, 70);

    // With an end time the span counts, whatever the programme.
    g = GridFill::fill(Day({Rec(QStringLiteral("080000083000"), QStringLiteral("x"), QStringLiteral("2"),
                                QStringLiteral("三项"), {}, QStringLiteral("1"))}));
    EXPECT_EQ(*g.LastRowSecs, 1800);
    EXPECT_EQ(g.cells[1][4], SecsToHms(u"1800"));

    // A missing second key of five: the first item shows, and nothing after it.
    g = GridFill::fill(
        Day({Rec(QStringLiteral("090000000000"), QStringLiteral("缺"), QStringLiteral("2"), QStringLiteral("缺项")),
             Rec(QStringLiteral("100000000000"), QStringLiteral("后"), QStringLiteral("0"), {}, QStringLiteral("5"))}));
    EXPECT_EQ(g.cells[1][3], QStringLiteral("/m/only.mp3"));
    EXPECT_TRUE(g.cells[2][1].isEmpty());
    EXPECT_EQ(g.GridLines, 1);

    // A day without rows: nothing but the headers.
    g = GridFill::fill(RowModel{});
    EXPECT_EQ(g.GridLines, 0);
    EXPECT_FALSE(g.LastRowSecs);
}

TEST_F(GridTest, RowsPastTheLastLineStillEndTheFillOrGiveTheLastLength)
{
    // Four rows of 60 items fill the grid's 199 lines; what follows never shows.
    QString list = QStringLiteral("[长]\n曲目数=60\n");
    for (int k = 1; k <= 60; ++k)
        list += QStringLiteral("keyval%1=/m/x%1.mp3|A12<90>\n").arg(k);
    list += QStringLiteral("[缺项]\n曲目数=5\nkeyval1=/m/only.mp3|A17<90>\n");
    folder.text(QStringLiteral("data/ListM.dat"), list);
    const auto day = [](const QStringList& programmes) {
        QList<ScheduleItem> records;
        for (int i = 0; i < programmes.size(); ++i)
            records.append(Rec(QString::number(10 + i) + QStringLiteral("0000000000"), QStringLiteral("行%1").arg(i),
                               QStringLiteral("2"), programmes[i]));
        return Day(records);
    };
    const QString full = QStringLiteral("长");

    GridContent g = GridFill::fill(day({full, full, full, full, full}));
    EXPECT_EQ(g.GridLines, GridContent::kLines);
    EXPECT_EQ(g.cells[181][1], QStringLiteral("13:00:00"));
    EXPECT_EQ(g.cells[181][4], QStringLiteral(" 0:02:00")) << "a row that starts on the grid shows its whole length";
    EXPECT_EQ(g.cells[199][3], QStringLiteral("/m/x19.mp3"));
    ASSERT_TRUE(g.LastRowSecs) << "the last row lies past the grid, yet all its items count";
    EXPECT_EQ(*g.LastRowSecs, 120);

    // A programme that lost an item past the grid still ends the fill there.
    g = GridFill::fill(day({full, full, full, full, QStringLiteral("缺项"), full}));
    EXPECT_FALSE(g.LastRowSecs);
}

TEST_F(GridTest, FlagsRunDownToTheFirstRowWhoseLeadIsAhead)
{
    const GridContent g = GridFill::fill(Day({
        Rec(QStringLiteral("070000000000"), QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("副先")),
        Rec(QStringLiteral("080000000000"), QStringLiteral("b"), QStringLiteral("0"), {}, QStringLiteral("5")),
        Rec(QStringLiteral("060000000000"), QStringLiteral("c"), QStringLiteral("0"), {}, QStringLiteral("5")),
    }));
    // The extra line of row a is passed over; row b is flagged once less than 10 s remain.
    EXPECT_EQ(GridFill::flagLines(g, Secs("07:59:51"), 10), (std::vector<int>{1, 3, 4}));
    // Its lead second itself gets no flag, and the search stops there (row c stays bare).
    EXPECT_EQ(GridFill::flagLines(g, Secs("07:59:50"), 10), (std::vector<int>{1}));
}

TEST(StatusTexts, DateLineAndTheScheduleTextAroundARow)
{
    EXPECT_EQ(StatusTexts::dateLine(QDateTime(QDate(2026, 3, 5), QTime(8, 5, 9))),
              QStringLiteral("2026年3月5日 星期四 8:05:09"));

    RowModel rows;
    ScheduleItem a, b, c;
    a.timeSpan = TimeSpan::fromText(u"080000000000").value();
    b.timeSpan = TimeSpan::fromText(u"090000000000").value();
    c.timeSpan = TimeSpan::fromText(u"090000000000").value();
    rows.fill({a, b, c}, QDate(2026, 3, 5));

    struct Case
    {
        const char* now;
        int active; // row switched on by the scheduler, -1 none
        const char* text;
        bool unlight;
    };
    const std::vector<Case> cases = {
        {"07:59:49", -1, "下一播出时间 08:00:00", true},
        {"07:59:50", 0, "正在播出", false}, // from its lead second on
        {"08:00:00", 0, "正在播出", false},
        {"08:00:00", -1, "下一播出时间 09:00:00", true}, // a start that is now is not the next
        {"08:59:59", -1, "下一播出时间 09:00:00", true},
        {"09:00:00", -1, "等待关机", true},
        {"23:59:59", -1, "等待关机", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.now);
        rows.clearRowActive();
        if (k.active >= 0)
            rows.RowActive[k.active] = true;
        const StatusTexts::Schedule line = StatusTexts::scheduleLine(rows, Secs(k.now));
        EXPECT_EQ(line.text, QString::fromUtf8(k.text));
        EXPECT_EQ(line.unlight, k.unlight);
    }
    EXPECT_EQ(StatusTexts::scheduleLine(RowModel{}, Secs("08:00:00")).text, QStringLiteral("等待关机"));
}

TEST_F(GridTest, EveryFillReadsTheProgrammeFilesAsTheyStandThen)
{
    const RowModel rows =
        Day({Rec(QStringLiteral("130000000000"), QStringLiteral("一般"), QStringLiteral("2"), QStringLiteral("三项"))});
    EXPECT_EQ(GridFill::fill(rows).cells[1][3], QStringLiteral("/m/one.mp3"));
    // Saved meanwhile by the programme editor (section and key names match without regard to case).
    folder.text(QStringLiteral("data/ListM.dat"),
                QStringLiteral(
                    "[三项]\n曲目数=1\nKEYVAL1=/m/new.mp3|A19<90>\n[三项]\n曲目数=1\nkeyval1=/m/later.mp3|A11<1>\n"));
    const GridContent g = GridFill::fill(rows);
    EXPECT_EQ(g.cells[1][3], QStringLiteral("/m/new.mp3"));
    EXPECT_EQ(*g.LastRowSecs, 9);
}
