// A day on air: the built console and audio library in a program folder of their own, the
// simulated controller as COM1 and the private sound server, read from the simulator's log and
// the default sink's monitor. Rows start a few seconds after the console, on the real clock (or
// a faked one for midnight).
#include "FrameChecks.h"
#include "OnAirRig.h"
#include "SinkMonitor.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <cstdlib>

using namespace halvista::e2e;

namespace {

// From a start second to sound at the sink: the playlist driver's 500 ms, opening and the server.
constexpr double kSoundSlack = 2.5;
constexpr double kQuiet = -60;
constexpr double kLoud = -30;
// Giving up on a file of garbage bytes runs the decoder's type finding over all of them: its
// close came 4.2 and 4.9 s after its start second under loads of 25 to 33 on 8 cores (against
// 2.7 allowed for the other unplayable rows, which closed within 1.4 s there).
constexpr double kGarbageSlack = 7.5;
// Seconds added before each day's base, room for the splash, the player window's loading and the
// controller search on a busy two-core machine before the first lead.
constexpr int kStartUpRoom = 10;

// The frames after the search's all-off frame must be exactly these, in order, each in its window.
void ExpectFrames(const OnAirRig& rig, const std::vector<ExpectedFrame>& expected)
{
    std::vector<SeenFrame> seen = rig.frames();
    ASSERT_FALSE(seen.empty()) << "no frame reached the controller";
    EXPECT_EQ(seen.front().bytes, AllOffFrame()) << "the first frame switches everything off";
    seen.erase(seen.begin());
    ExpectFrames(rig, seen, expected);
}

// A frame that closes a playlist of `items` items of `secs` seconds each, started at second s.
ExpectedFrame Closing(const QString& what, const QByteArray& bytes, double s, int items, double secs)
{
    return {what, bytes, s + items * secs, s + items * (secs + 1.0) + 1.5};
}

class DayOnAir : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("PULSE_SERVER") == nullptr) {
            if (InCi())
                FAIL() << "the private sound server is not running (PULSE_SERVER with sink halvista_a)";
            GTEST_SKIP() << "no private sound server; run the test command";
        }
        m_monitor = std::make_unique<SinkMonitor>(QStringLiteral("halvista_a.monitor"));
        ASSERT_TRUE(m_monitor->waitRunning(5000)) << "the default sink's monitor delivers nothing";
    }

    // Sound at the sink from start second s of the rig's base: the first loud moment lies
    // within the allowed time and carries the expected tone. Returns that moment, -1 when none.
    double ExpectTone(const OnAirRig& rig, const QString& what, double s, double hz) const
    {
        const double onset = m_monitor->firstSoundMs(rig.monoAt(s - 1), rig.monoAt(s + kSoundSlack), kLoud);
        EXPECT_GE(onset, 0) << qPrintable(what) << ": no sound after its start second";
        if (onset < 0)
            return -1;
        EXPECT_GE(onset, rig.monoAt(s)) << qPrintable(what) << ": sound before its start second";
        EXPECT_NEAR(m_monitor->frequency(onset + 150, onset + 650), hz, hz * 0.05) << qPrintable(what);
        return onset;
    }
    // The next item of a list whose sound began at `previous`: once that sound stops, the next
    // sound carries hz and begins no sooner than `gapMs` after the stop.
    double ExpectNextTone(const QString& what, double previous, double hz, double gapMs = 0) const
    {
        if (previous < 0)
            return -1;
        const double stop = m_monitor->firstQuietMs(previous + 500, previous + 10000, kQuiet);
        EXPECT_GE(stop, 0) << qPrintable(what) << ": the item before never stopped";
        if (stop < 0)
            return -1;
        const double onset = m_monitor->firstSoundMs(stop, stop + gapMs + 4000, kLoud);
        EXPECT_GE(onset, 0) << qPrintable(what) << ": no sound after the item before";
        if (onset < 0)
            return -1;
        EXPECT_GE(onset - stop, gapMs) << qPrintable(what) << ": came too soon";
        EXPECT_NEAR(m_monitor->frequency(onset + 150, onset + 650), hz, hz * 0.05) << qPrintable(what);
        return onset;
    }
    void ExpectQuiet(const OnAirRig& rig, const QString& what, double from, double to) const
    {
        EXPECT_LT(m_monitor->levelDb(rig.monoAt(from), rig.monoAt(to)), kQuiet) << qPrintable(what);
    }

    // Starts the controller and the console; the base second lies `ahead` seconds later.
    void Start(OnAirRig& rig, const QStringList& controllerArgs = {}, const QStringList& env = {})
    {
        ASSERT_TRUE(rig.startController(controllerArgs));
        ASSERT_TRUE(rig.startConsole(env)) << qPrintable(rig.consoleOutput());
    }

    // What the console printed, beside a failure.
    void ShowConsoleOnFailure(const OnAirRig& rig) const
    {
        if (HasFailure())
            std::fprintf(stderr, "console output:\n%s\n", qPrintable(rig.consoleOutput()));
    }

    std::unique_ptr<SinkMonitor> m_monitor;
};

} // namespace

// Rows of every kind switch their zones at their lead second, play at their start and switch
// off as they should; a plain row inside a row with an end time leaves that row's zones on.
TEST_F(DayOnAir, ANormalDay)
{
    constexpr int kLead = 3;
    OnAirRig rig(kLead);
    const QString a = rig.tone("a440", 2, 440);
    const QString b = rig.tone("b660", 2, 660);
    const QString c = rig.tone("c550", 2, 550);
    rig.writeData("data/cyjm.dat", QStringLiteral("[主曲]\nkeyval=0%1|A12<100>\n"
                                                  "[先辅后主]\nkeyval=1%1|A12<100>*%2|A12<100>\n"
                                                  "[先主后辅]\nkeyval=2%1|A12<100>*%2|A12<100>\n")
                                       .arg(a, b));
    rig.writeData("data/ListM.dat", QStringLiteral("[午间]\n曲目数=3\nkeyval1=%1|A12<100>\nkeyval2=^新闻|11002\n"
                                                   "keyval3=%2|A12<100>\n")
                                        .arg(c, a));
    rig.setBase(kStartUpRoom + 5);
    const std::vector<RowPlan> rows = {
        {.start = 0, .track = a, .playSecs = 2, .terminals = {1}, .name = "单曲"},
        {.start = 8, .kind = "1", .prog = "先主后辅", .terminals = {2}, .name = "先主后辅"},
        {.start = 19, .kind = "1", .prog = "主曲", .terminals = {3}, .name = "主曲"},
        {.start = 27, .kind = "1", .prog = "先辅后主", .terminals = {4}, .groups = ",0,", .name = "先辅后主"},
        {.start = 38, .kind = "2", .prog = "午间", .terminals = {5}, .name = "午间"},
        {.start = 52, .end = 66, .track = c, .playSecs = 2, .terminals = {6}, .name = "时段"},
        {.start = 60, .track = b, .playSecs = 2, .terminals = {7}, .name = "时段内"},
    };
    QStringList texts;
    for (const RowPlan& row : rows)
        texts << rig.rowText(row);
    rig.layDay(OnAirRig::weekdayOf(rig.base().date()), texts);
    Start(rig);

    OnAirRig::sleepUntil(rig.monoAt(68));
    ASSERT_EQ(rig.console().state(), QProcess::Running) << qPrintable(rig.consoleOutput());

    ExpectFrames(rig, {
                          At("lead of the single track", StateFrame({1}), 0 - kLead),
                          Closing("close of the single track", AllOffFrame(), 0, 1, 2),
                          At("lead of main-then-secondary", StateFrame({2}), 8 - kLead),
                          Closing("close of main-then-secondary", AllOffFrame(), 8, 2, 2),
                          At("lead of main only", StateFrame({3}), 19 - kLead),
                          Closing("close of main only", AllOffFrame(), 19, 1, 2),
                          At("lead of secondary-then-main, with its zone", StateFrame({4, 9, 10}), 27 - kLead),
                          Closing("close of secondary-then-main", AllOffFrame(), 27, 2, 2),
                          At("lead of the general programme", StateFrame({5}), 38 - kLead),
                          Closing("insert on", InsertFrame({5}), 38, 1, 2),
                          Closing("insert off", StateFrame({5}), 38, 2, 2),
                          Closing("close of the general programme", AllOffFrame(), 38, 3, 2),
                          At("lead of the row with an end time", StateFrame({6}), 52 - kLead),
                          At("lead of the plain row inside it", StateFrame({6, 7}), 60 - kLead),
                          Closing("the plain row's close keeps the outer row's zones", StateFrame({6}), 60, 1, 2),
                          At("end of the row with an end time", AllOffFrame(), 66),
                      });

    ExpectTone(rig, "single track", 0, 440);
    ExpectNextTone("secondary after main", ExpectTone(rig, "main first", 8, 440), 660);
    ExpectTone(rig, "main only", 19, 440);
    ExpectQuiet(rig, "main only plays once", 23, 25);
    ExpectNextTone("main after secondary", ExpectTone(rig, "secondary first", 27, 660), 440);
    ExpectNextTone("the file after the insert's silent seconds",
                   ExpectTone(rig, "general programme's first file", 38, 550), 440, 2000);
    ExpectTone(rig, "row with an end time", 52, 550);
    ExpectTone(rig, "plain row inside it", 60, 660);
    ExpectQuiet(rig, "after the end", 66.5, 67.5);
    ShowConsoleOnFailure(rig);
}

// Every item is heard for its length to the last sample, whole files of any length and a file
// cut at its play seconds alike, and each row's closing frame comes after its last sound. Heard
// lengths are read between the first and the last loud sample at the monitor, so the capture's
// own latency cancels.
TEST_F(DayOnAir, EveryItemIsHeardToItsEnd)
{
    constexpr int kLead = 2;
    OnAirRig rig(kLead);
    struct Case
    {
        const char* what;
        RowPlan row;
        std::vector<double> heardSecs; // one per item, in order
        bool cut = false;              // the console stops it at its play seconds
    };
    const QString two = rig.tone("two440", 2.0, 440);
    const QString twoB = rig.tone("two660", 2.0, 660);
    rig.writeData("data/ListM.dat",
                  QStringLiteral("[两首]\n曲目数=2\nkeyval1=%1|A12<100>\nkeyval2=%2|A12<100>\n").arg(two, twoB));
    rig.setBase(kStartUpRoom + 5);
    const std::vector<Case> cases = {
        {"whole, 2.0 s", {.start = 0, .track = two, .playSecs = 2, .terminals = {1}}, {2.0}},
        {"whole, 2.4 s", {.start = 6, .track = rig.tone("w24", 2.4, 550), .playSecs = 2, .terminals = {2}}, {2.4}},
        {"whole, 2.6 s", {.start = 12, .track = rig.tone("w26", 2.6, 660), .playSecs = 3, .terminals = {3}}, {2.6}},
        {"3 s of a 5 s file",
         {.start = 18, .track = rig.tone("five", 5.0, 440), .playSecs = 3, .terminals = {4}, .wholeTrack = "0"},
         {3.0},
         true},
        {"a general programme of two", {.start = 25, .kind = "2", .prog = "两首", .terminals = {5}}, {2.0, 2.0}},
    };
    QStringList texts;
    for (const Case& c : cases)
        texts << rig.rowText(c.row);
    rig.layDay(OnAirRig::weekdayOf(rig.base().date()), texts);
    Start(rig);
    OnAirRig::sleepUntil(rig.monoAt(34));
    ASSERT_EQ(rig.console().state(), QProcess::Running) << qPrintable(rig.consoleOutput());

    constexpr double kLoudSample = 0.05; // the tones' peaks are 0.3
    const std::vector<SeenFrame> frames = rig.frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double from = rig.monoAt(c.row.start);
        double last = -1;
        for (const double secs : c.heardSecs) {
            const double first = m_monitor->firstLoudSampleMs(from, rig.monoAt(c.row.start + 6), kLoudSample);
            ASSERT_GE(first, 0) << "no sound";
            // The next item comes no sooner than the driver's 500 ms after this one's end.
            last = m_monitor->lastLoudSampleMs(first, first + secs * 1000 + 400, kLoudSample);
            // A cut ends where the stop meets the stream: on top of the position it was taken at,
            // the sound server has rendered ahead by its latency, which grows on a busy machine.
            // A cut a tick late would run 233 ms over, one taken a second late a whole second.
            EXPECT_GE(last - first, secs * 1000 - 30) << "heard length";
            EXPECT_LE(last - first, secs * 1000 + (c.cut ? 60 : 30)) << "heard length";
            from = last + 1;
        }
        // The row's closing frame: the first all-off frame after its sound began.
        const auto closing = std::find_if(frames.begin(), frames.end(), [&](const SeenFrame& f) {
            return f.bytes == AllOffFrame() && f.monoMs > rig.monoAt(c.row.start);
        });
        ASSERT_NE(closing, frames.end()) << "no closing frame";
        EXPECT_GT(closing->monoMs, last) << "the zones went off under the last sound";
    }
    ShowConsoleOnFailure(rig);
}

// The controller answers one frame with 0x04, then keeps silent for twelve sends, then drops
// the line. The failed frame is sent again; the seconds the silent sends held the console up are
// made up; after the line is gone the console goes on without it and still ends cleanly.
TEST_F(DayOnAir, LinkFaults)
{
    constexpr int kLead = 2;
    OnAirRig rig(kLead);
    const QString a = rig.tone("a440", 2, 440);
    const QString b = rig.tone("b660", 2, 660);
    const QString c = rig.tone("c550", 2, 550);
    rig.setBase(kStartUpRoom + 4);
    rig.layDay(OnAirRig::weekdayOf(rig.base().date()),
               {rig.rowText({.start = 0, .track = a, .playSecs = 2, .terminals = {1}}),
                rig.rowText({.start = 8, .track = a, .playSecs = 2, .terminals = {2}}),
                rig.rowText({.start = 12, .track = b, .playSecs = 2, .terminals = {3}}),
                rig.rowText({.start = 26, .track = c, .playSecs = 2, .terminals = {4}}),
                rig.rowText({.start = 34, .track = b, .playSecs = 2, .terminals = {5}})});
    // Frame 1 is the search's all-off; 2 leads row 1; 5 leads row 2 and with 6-14 fails ten
    // times; 15-16 are row 3's lead, made up after that; 20 closes row 4.
    // Published behind a link in the folder, gone with the line, so the console's tries after the
    // hangup cannot reach the next line another test opens under the same pseudo-terminal number.
    Start(rig,
          {"--link", rig.app() + "/ttyCOM1", "--script", "frame@2=ok,status=04;frame@5-16=silent;frame@20=hangup"});

    OnAirRig::sleepUntil(rig.monoAt(36.5));
    ASSERT_EQ(rig.console().state(), QProcess::Running) << "the console ended after the line dropped\n"
                                                        << qPrintable(rig.consoleOutput());
    const double termAt = MonotonicMs();
    ::kill(pid_t(rig.console().processId()), SIGTERM);
    ASSERT_TRUE(rig.console().waitForFinished(5000));
    EXPECT_LT(MonotonicMs() - termAt, 2500) << "a lost line makes sends fail at once";
    EXPECT_EQ(rig.console().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(rig.console().exitCode(), 0);

    // Row 2's lead second was 6: ten silent sends of a second each hold the console to about 16;
    // row 3's lead (second 10) is made up then and waits two more silent sends.
    std::vector<ExpectedFrame> expected = {
        At("lead of row 1, answered 0x04", StateFrame({1}), 0 - kLead),
        {"the state again after 0x04", StateFrame({1}), 0 - kLead, 0 - kLead + kTickSlack + 0.6},
        Closing("close of row 1", AllOffFrame(), 0, 1, 2),
        At("lead of row 2, unanswered", StateFrame({2}), 8 - kLead),
    };
    for (int n = 2; n <= 10; ++n)
        expected.push_back(
            {QStringLiteral("send %1 of row 2's lead").arg(n), StateFrame({2}), 8 - kLead, 8 - kLead + kTickSlack + n});
    for (int n = 1; n <= 3; ++n)
        expected.push_back(
            {QStringLiteral("row 3's made-up lead, send %1").arg(n), StateFrame({3}), 15.5, 16 + kTickSlack + n});
    // Row 3's start second is made up in the tick that sent its lead, right after the third send's
    // "#", which comes as late as 20.2 s when row 2's lead went out late in its tick: its close and
    // its sound count from that frame as any row's from its start second. A start left out still
    // leaves no close and no sound, and a close before the item's 2 s have played is still early.
    const std::vector<SeenFrame> seen = rig.frames();
    constexpr std::size_t kRow3Acknowledged = 16; // the search's all-off, 3 frames of row 1, 10 of row 2, 3 of row 3
    ASSERT_GT(seen.size(), kRow3Acknowledged) << qPrintable(rig.describeFrames());
    const double madeUpStart = (seen[kRow3Acknowledged].monoMs - rig.monoAt(0)) / 1000.0;
    expected.push_back(Closing("close of row 3, whose start was made up", AllOffFrame(), madeUpStart, 1, 2));
    expected.push_back(At("lead of row 4, on time", StateFrame({4}), 26 - kLead));
    expected.push_back(Closing("close of row 4, where the line drops", AllOffFrame(), 26, 1, 2));
    ExpectFrames(rig, expected);

    ExpectTone(rig, "row 1", 0, 440);
    const double afterSilence = ExpectTone(rig, "row 3, started after the silence", madeUpStart, 660);
    if (afterSilence > 0) {
        EXPECT_LT(m_monitor->levelDb(rig.monoAt(14), afterSilence - 50), kQuiet)
            << "row 2's list was replaced by row 3's";
    }
    ExpectTone(rig, "row 4", 26, 550);
    ExpectTone(rig, "row 5, without the line", 34, 660);
    ShowConsoleOnFailure(rig);
}

// Rows whose audio cannot be played or whose programme is missing go on and close; the next
// good row plays, and SIGTERM in the middle of it switches everything off and ends the program.
TEST_F(DayOnAir, UnplayableRowsCloseAndSigtermSwitchesOff)
{
    constexpr int kLead = 2;
    OnAirRig rig(kLead);
    const QString a = rig.tone("a440", 2, 440);
    const QString b = rig.tone("b660", 2, 660);
    const QString longTone = rig.tone("c550", 8, 550);
    QByteArray garbage;
    for (int i = 0; i < 20000; ++i)
        garbage.append(char((i * 7919 + 13) % 251));
    rig.writeBytes("audio/garbage.mp3", garbage);
    const QString missing = rig.app() + "/audio/missing.wav";
    rig.writeData("data/cyjm.dat", QStringLiteral("[别的]\nkeyval=0%1|A12<100>\n").arg(a));
    // Item 2 of 3 is gone: the programme cannot be played as saved.
    rig.writeData("data/ListM.dat",
                  QStringLiteral("[缺项]\n曲目数=3\nkeyval1=%1|A12<100>\nkeyval3=%2|A12<100>\n").arg(a, b));
    rig.setBase(kStartUpRoom + 4);
    rig.layDay(OnAirRig::weekdayOf(rig.base().date()),
               {rig.rowText({.start = 0, .track = a, .playSecs = 2, .terminals = {1}}),
                rig.rowText({.start = 6, .track = missing, .playSecs = 2, .terminals = {2}}),
                rig.rowText({.start = 10, .track = rig.app() + "/audio/garbage.mp3", .playSecs = 2, .terminals = {3}}),
                // The next lead comes after the garbage file's close.
                rig.rowText({.start = 21, .kind = "1", .prog = "不存在", .terminals = {4}}),
                rig.rowText({.start = 25, .kind = "2", .prog = "缺项", .terminals = {5}}),
                rig.rowText({.start = 29, .track = longTone, .playSecs = 8, .terminals = {6}})});
    Start(rig);

    OnAirRig::sleepUntil(rig.monoAt(32));
    ASSERT_EQ(rig.console().state(), QProcess::Running) << qPrintable(rig.consoleOutput());
    const double termAt = MonotonicMs();
    ::kill(pid_t(rig.console().processId()), SIGTERM);
    ASSERT_TRUE(rig.console().waitForFinished(5000)) << "SIGTERM did not end the console";
    EXPECT_EQ(rig.console().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(rig.console().exitCode(), 0);
    const double termS = (termAt - rig.monoAt(0)) / 1000.0;

    ExpectFrames(rig, {
                          At("lead of the good row", StateFrame({1}), 0 - kLead),
                          Closing("close of the good row", AllOffFrame(), 0, 1, 2),
                          At("lead of the missing file", StateFrame({2}), 6 - kLead),
                          {"close of the missing file", AllOffFrame(), 6, 6 + kTickSlack + 1.5},
                          At("lead of the garbage file", StateFrame({3}), 10 - kLead),
                          {"close of the garbage file", AllOffFrame(), 10, 10 + kGarbageSlack},
                          At("lead of the missing common programme", StateFrame({4}), 21 - kLead),
                          {"close of the missing common programme", AllOffFrame(), 21, 21 + kTickSlack + 1.5},
                          At("lead of the general programme with a missing item", StateFrame({5}), 25 - kLead),
                          {"close of that programme", AllOffFrame(), 25, 25 + kTickSlack + 1.5},
                          At("lead of the long row", StateFrame({6}), 29 - kLead),
                          {"all off on SIGTERM", AllOffFrame(), termS, termS + 1},
                      });

    ExpectTone(rig, "the good row", 0, 440);
    ExpectQuiet(rig, "the missing file plays nothing, not the file before", 5.5, 9.5);
    ExpectQuiet(rig, "the garbage file plays nothing", 9.5, 20.5);
    ExpectQuiet(rig, "the missing programmes play nothing", 20.5, 28.5);
    ExpectTone(rig, "the long row", 29, 550);
    ExpectQuiet(rig, "the sound ends with the program", termS + 1, termS + 2);
    ShowConsoleOnFailure(rig);
}

// Started just before midnight on a faked clock: the old day's rows run until midnight, the new
// day's after it; a playlist that crosses midnight holds the new day back until it closes, and a
// row less than the lead after midnight gets its lead then.
TEST_F(DayOnAir, Midnight)
{
    constexpr int kLead = 2;
    OnAirRig rig(kLead);
    const QString a = rig.tone("a440", 3, 440);
    const QString b = rig.tone("b660", 2, 660);
    const QString c = rig.tone("c550", 2, 550);
    const QDate today = QDate::currentDate();
    // The base second is midnight; the console's clock starts kHeadStart seconds before it, room
    // for the splash and the controller search on a loaded machine before the first lead.
    constexpr int kHeadStart = 20;
    const QDateTime midnight(today.addDays(1), QTime(0, 0));
    rig.setBase(midnight, 0);
    const int oldDay = OnAirRig::weekdayOf(today);
    const int newDay = OnAirRig::weekdayOf(today.addDays(1));
    rig.layDay(oldDay, {rig.rowText({.start = -2, .track = a, .playSecs = 3, .terminals = {1}}),
                        rig.rowText({.start = 5, .track = b, .playSecs = 2, .terminals = {3}})});
    rig.layDay(newDay, {rig.rowText({.start = -3, .track = b, .playSecs = 2, .terminals = {4}}),
                        rig.rowText({.start = 1, .track = b, .playSecs = 2, .terminals = {2}}),
                        rig.rowText({.start = 11, .track = c, .playSecs = 2, .terminals = {5}})});
    ASSERT_TRUE(QFile::exists(FAKETIME_LIBRARY)) << "libfaketime is not installed (package faketime)";
    const QString fake = midnight.addSecs(-kHeadStart).toString(QStringLiteral("'@'yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(rig.startController());
    ASSERT_TRUE(rig.startConsole(
        {"LD_PRELOAD=" FAKETIME_PRELOAD, "FAKETIME=" + fake, "FAKETIME_DONT_FAKE_MONOTONIC=1", "FAKETIME_NO_CACHE=1"}));
    rig.setBase(midnight, rig.consoleStartedMs() + kHeadStart * 1000);

    OnAirRig::sleepUntil(rig.monoAt(16));
    ASSERT_EQ(rig.console().state(), QProcess::Running) << qPrintable(rig.consoleOutput());

    // The old day's row plays a 3 s file from 23:59:58 into the new day; the new day's first row
    // (00:00:01, its lead due at 00:00:00) waits for that list to close.
    ExpectFrames(rig, {
                          At("lead of the old day's last row", StateFrame({1}), -2 - kLead),
                          Closing("close of the list that crosses midnight", AllOffFrame(), -2, 1, 3),
                          {"the new day's first lead, after that close", StateFrame({2}), 1, 4 + kTickSlack},
                          {"close of the new day's first row", AllOffFrame(), 3, 8},
                          At("lead of the new day's second row", StateFrame({5}), 11 - kLead),
                          Closing("close of the new day's second row", AllOffFrame(), 11, 1, 2),
                      });
    ExpectNextTone("the new day's first row plays after the old row",
                   ExpectTone(rig, "the old day's last row", -2, 440), 660);
    ExpectTone(rig, "the new day's second row", 11, 550);
    ShowConsoleOnFailure(rig);
}
