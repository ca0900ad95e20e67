// The automatic power-off: the wait after the last row, the countdown and its pause, and the one
// request, the last against a stand-in logind on a private bus.
#include "CountingPower.h"

#include "main/PowerOff.h"
#include "services/PowerControl.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// Seconds since midnight, the unit in which the tests pass the time of day: "17:15:00" gives
// 62100.
int Secs(const char* hms)
{
    return QTime::fromString(QString::fromLatin1(hms), QStringLiteral("HH:mm:ss")).msecsSinceStartOfDay() / 1000;
}

// A day whose last row starts at `start` and lasts `length` seconds.
RowModel LastRow(const char* start, qint32 length)
{
    RowModel rows;
    ScheduleItem first;
    first.timeSpan = TimeSpan::fromText(u"070000000000").value();
    ScheduleItem last;
    // "17:00:00" becomes "170000000000": the start fills the first six digits and the last six
    // stay zero.
    last.timeSpan = TimeSpan::fromText(QString::fromLatin1(start).remove(u':') + QStringLiteral("000000")).value();
    rows.fill({first, last}, QDate(2026, 12, 16));
    // Set after the fill, so the length given by the caller is the one the wait is measured with.
    rows.LastRowSecs = length;
    return rows;
}

// The values handed to Td_Timer on each tick, kept between ticks. A span or plain of -1 means that
// no such row is running. Nothing here assigns countdown after its start at 60; Td_Timer counts it
// down through the argument, and the tests read it back.
struct Countdown
{
    std::int16_t countdown = 60;
    std::int16_t span = -1;
    std::int16_t plain = -1;
    bool autoOff = true;
    std::int16_t offMinutes = 5;

    PowerOff::Outcome tick(PowerOff& off, const RowModel& rows, int now)
    {
        return off.Td_Timer(rows, now, {autoOff, offMinutes, span, plain, countdown});
    }
};

} // namespace

// The row ends at 17:10:00 (17:00:00 plus 600 s) and the 5 minute wait at 17:15:00, so 17:14:59
// must leave the count at 60 and the next second takes it to 59.
TEST(PowerOff, CountsFromTheFirstSecondAfterTheWaitAndAsksOnce)
{
    CountingPower power;
    PowerOff off(power);
    const RowModel rows = LastRow("17:00:00", 600);
    Countdown run;
    EXPECT_FALSE(run.tick(off, rows, Secs("17:14:59")).panelChanged);
    EXPECT_EQ(run.countdown, 60);

    PowerOff::Outcome out = run.tick(off, rows, Secs("17:15:00"));
    EXPECT_EQ(out.panelText, QStringLiteral("*****还剩59秒钟关机!!!!!!"));
    int now = Secs("17:15:00");
    // The upper time only ends the loop if stopTimer never comes; the check on now below then
    // fails instead of the test hanging.
    while (!out.stopTimer && now < Secs("17:20:00"))
        out = run.tick(off, rows, ++now);
    EXPECT_EQ(now, Secs("17:15:59")); // the 60th counted tick
    EXPECT_TRUE(out.requested);
    EXPECT_EQ(out.panelText, QStringLiteral("*****还剩0秒钟关机!!!!!!"));
    EXPECT_EQ(power.requests, 1);
}

// With a length of 0 the wait ends at 17:05:00, so ten ticks from there take the count from 60 to
// 50.
TEST(PowerOff, PausesWhileARowRunsAndResumesWhereItStood)
{
    CountingPower power;
    PowerOff off(power);
    const RowModel rows = LastRow("17:00:00", 0);
    Countdown run;
    int now = Secs("17:05:00");
    for (int i = 0; i < 10; ++i)
        run.tick(off, rows, now++);
    EXPECT_EQ(run.countdown, 50);

    // First a row in span alone, then one in plain alone: either must hold the count. The second
    // pair uses index 0, which is a running row too, as only -1 stands for none.
    for (auto [span, plain] : {std::pair<std::int16_t, std::int16_t>{3, -1}, {-1, 0}}) {
        run.span = span;
        run.plain = plain;
        const PowerOff::Outcome out = run.tick(off, rows, now++);
        EXPECT_FALSE(out.panelChanged);
        EXPECT_EQ(run.countdown, 50);
    }
    run.span = run.plain = -1;
    EXPECT_EQ(run.tick(off, rows, now++).panelText, PowerOff::countdownText(49));
    EXPECT_EQ(power.requests, 0);
}

TEST(PowerOff, WhenTheWaitIsOver)
{
    struct Case
    {
        const char* name;
        RowModel rows;
        std::int16_t offMinutes;
        const char* now;
        bool over;
    };
    RowModel none;
    // The end of the wait is start + length + minutes. 23:50:00 plus 15 minutes is second 86700,
    // beyond the day's last, 86399, so no time of day reaches it. 08:00:00 plus 60 s plus 600
    // minutes is 18:01:00, and those 36000 s already exceed 16 bits. In the last case the sum
    // exceeds 32 bits; wrapped to a negative number it would read as long past.
    const std::vector<Case> cases = {
        {"a day without rows counts at once", none, 5, "00:00:01", true},
        {"past midnight the wait never ends", LastRow("23:50:00", 0), 15, "23:59:59", false},
        {"past midnight, next morning", LastRow("23:50:00", 0), 15, "00:10:00", false},
        {"600 minutes typed into the settings", LastRow("08:00:00", 60), 600, "17:59:59", false},
        {"600 minutes, reached", LastRow("08:00:00", 60), 600, "18:01:00", true},
        {"a last row as long as 32 bits hold", LastRow("00:00:00", 2147483647), 600, "23:59:59", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PowerOff::waitOver(c.rows, Secs(c.now), c.offMinutes), c.over);
    }

    CountingPower power;
    PowerOff off(power);
    Countdown run;
    // A day without rows has no wait, so at noon only this switch keeps the count at 60.
    run.autoOff = false;
    EXPECT_FALSE(run.tick(off, none, Secs("12:00:00")).panelChanged);
    EXPECT_EQ(run.countdown, 60);
}

TEST(PowerOff, AsksLogindOnceOverTheSystemBus)
{
    // Declared before the processes, so it is destroyed after them: when an ASSERT returns early,
    // the QProcess destructors kill the children before the folder with the log is removed.
    QTemporaryDir dir;
    QProcess daemon;
    // Without forking the daemon stays this process's child, so terminate() reaches it, and its
    // address can be read from its output.
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    ASSERT_TRUE(daemon.waitForStarted(5000));
    ASSERT_TRUE(daemon.waitForReadyRead(5000));
    const QByteArray address = daemon.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    // Only this private bus is the "system" bus for the console and the stand-in.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);

    const QString log = dir.filePath(QStringLiteral("logind.log"));
    QProcess logind;
    // Started after the variable is set, because a child takes its environment at the start. Its
    // "ready" line is awaited before anything is asked over the bus.
    logind.start(QStringLiteral(HALVISTA_FAKE_LOGIND), {log});
    ASSERT_TRUE(logind.waitForReadyRead(5000));
    ASSERT_EQ(logind.readLine().trimmed(), QByteArray("ready"));

    LogindPowerControl power;
    PowerOff off(power);
    const RowModel rows = LastRow("17:00:00", 0);
    Countdown run;
    PowerOff::Outcome out;
    int now = Secs("17:05:00");
    int requests = 0;
    // Td stops itself at the request; a few more ticks would find it off.
    while (!out.stopTimer && now < Secs("17:10:00")) {
        out = run.tick(off, rows, now++);
        requests += out.requested ? 1 : 0;
    }
    EXPECT_EQ(requests, 1);

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is compared, so a second logged request would fail here even if the outcomes
    // had reported just one.
    EXPECT_EQ(file.readAll(), QByteArray("PowerOff false\n"));

    logind.terminate();
    logind.waitForFinished(3000);
    daemon.terminate();
    daemon.waitForFinished(3000);
}
