// The schedule grid's flags and the status texts (formats/DayGrid fills the grid).
#include "MainFixture.h"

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
                    QStringLiteral("[副先]\nkeyval=1/m/main.mp3|A130.5<90>*/m/second.mp3|A110<80>\n"));
    }
    MainFolder folder;
};

} // namespace

TEST_F(GridTest, FlagsRunDownToTheFirstRowWhoseLeadIsAhead)
{
    const RowModel rows = Day({
        Rec(QStringLiteral("070000000000"), QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("副先")),
        Rec(QStringLiteral("080000000000"), QStringLiteral("b"), QStringLiteral("0"), {}, QStringLiteral("5")),
        Rec(QStringLiteral("060000000000"), QStringLiteral("c"), QStringLiteral("0"), {}, QStringLiteral("5")),
    });
    const GridContent g = GridFill::fill(rows);
    EXPECT_EQ(g.rowLines, (std::vector<int>{1, 3, 4}));
    // The extra line of row a is passed over; row b is flagged once less than 10 s remain.
    EXPECT_EQ(GridFill::flagLines(g, rows, Secs("07:59:51"), 10), (std::vector<int>{1, 3, 4}));
    // Its lead second itself gets no flag, and the search stops there (row c stays bare).
    EXPECT_EQ(GridFill::flagLines(g, rows, Secs("07:59:50"), 10), (std::vector<int>{1}));
}

TEST_F(GridTest, ALengthColumnShowsADamagedNegativeLengthAsOneItCannotRead)
{
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"185", " 0:03:05"},
        {"abc", " 0:00:00"},    // no number
        {"-1e400", " 0:00:00"}, // past every double
        {"-1e19", " 0:00:00"},
        {"-2147483649", " 0:00:00"},
        // A negative length within 32 bits shows as it always has, and so does a huge positive one.
        {"-2147483648", "-596523:-14:-8"},
        {"-5", " 0:00:-5"},
        {"1e19", " 596523:14:07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const GridContent g = GridFill::fill(Day({Rec(QStringLiteral("080000000000"), QStringLiteral("a"),
                                                      QStringLiteral("0"), {}, QString::fromLatin1(c.stored))}));
        EXPECT_EQ(g.cells[1][4], QString::fromLatin1(c.shown));
    }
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
