/*
 * Drives the player window's logic against a settable clock and recording fakes for audio, link
 * and lists, with no window or device involved. A test hands an item to ToPlay and then moves the
 * clock to the time Timer1 is due and calls Timer1Tick until the timer goes off. Results are read
 * from the library calls, the frames sent, the shared values, the texts on the face and the lists
 * resumed. ToPlay itself does not resume a list; that is left to a later tick, so most tests have
 * to run ticks before they look for a hand-back.
 */
#include "FrmPlayFakes.h"

#include "services/player/FrmPlayLogic.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace halvista::test {
namespace {

// The lists' PlayFrom values, as the console enrols them.
enum Driver : std::int16_t {
    TimerPlay = 0, // the scheduled playlist
    CyTimer2 = 2,  // the common-programme preview
    SdTimer1 = 3,  // manual control
};

const QString kLong = QStringLiteral("/m/long.wav");   // 185 s
const QString kTen = QStringLiteral("/m/ten.wav");     // 10 s
const QString kShort = QStringLiteral("/m/short.wav"); // 2 s, under the 3 s the length read waits for
const QString kOdd = QStringLiteral("/m/odd.wav");     // 3449 ms
const QString kTiny = QStringLiteral("/m/tiny.wav");   // 400 ms: no whole second
const QString kGone = QStringLiteral("/m/gone.wav");   // not on disk

// One player window with its fakes; a fresh one per table row.
struct Rig
{
    // The order of these members matters: the audio and link fakes refer to the clock, and the
    // logic, declared last, refers to all the others and is destroyed before them.
    TestClock clock{QDateTime(QDate(2026, 12, 17), QTime(10, 0, 0)), 1000};
    FakePlayerAudio audio{clock};
    FakePlayerLink link{clock};
    FakePlayerDrivers drivers;
    SharedBacking shared;
    // The drivers fake converts to the PlayerZero it contains, and the shared values are passed as
    // pointers into the backing struct, so a test can change them while the logic runs.
    FrmPlayLogic logic{audio, link, drivers, shared.View()};

    Rig()
    {
        clock.install();
        audio.files = {{kLong, 185000}, {kTen, 10000}, {kShort, 2000}, {kOdd, 3449}, {kTiny, 400}};
    }
    // The installed clock is a member of this rig, so it must be taken out before it is destroyed.
    ~Rig() { clock.uninstall(); }

    // Lets Timer1 run, each tick when the window's timer would bring it; returns the tick after
    // which it was off, or 0 when it still runs.
    int RunTicks(int maxTicks)
    {
        for (int tick = 1; tick <= maxTicks; ++tick) {
            // Off before the first tick gives -1, which keeps "was not running" apart from a tick
            // number and from 0. Tests that ask for a result above 0 thus also check that ToPlay
            // switched the timer on.
            if (!logic.Timer1Enabled())
                return -1;
            // The due time is asked again for each tick because it shrinks as the end comes near;
            // a fixed step would run past the limit.
            clock.advance(logic.Timer1DueMs());
            logic.Timer1Tick();
            if (!logic.Timer1Enabled())
                return tick;
        }
        return 0;
    }
};

// The lists are compared whole, so an extra, missing or reordered call fails. A volume of 300, of
// -1 or one that did not fit skips SetVolume but still plays the file. A file that will not open
// is tried four times, then stopped and closed.
TEST(FrmPlayLogic, ToPlayMakesTheLibraryCallsInOrder)
{
    const QString name = QStringLiteral("SetFileName(0,%1)");
    const QString dur = QStringLiteral("GetFileDuration(0)");
    struct Case
    {
        const char* what;
        PlayItem item;
        QStringList calls;
    };
    // A length under 3 s may not be final yet, so it is read again, six times in all, before it is
    // accepted.
    const QStringList shortReads{dur, dur, dur, dur, dur, dur};
    const std::vector<Case> cases{
        {"start at once",
         PlayItem{kLong, PlayMode::AtOnce, WholeTrack::Whole, 0, 80},
         {name.arg(kLong), "Open(0)", "SetVolume(0,80)", dur, "SetPosition(0,0)", "Play(0)"}},
        {"load only",
         PlayItem{kLong, PlayMode::LoadOnly, WholeTrack::Whole, 0, 80},
         {name.arg(kLong), "Open(0)", "SetVolume(0,80)", dur, "SetPosition(0,0)"}},
        {"any other mode waits",
         PlayItem{kLong, PlayMode::Other, WholeTrack::Whole, 0, 80},
         {name.arg(kLong), "Open(0)", "SetVolume(0,80)", dur, "SetPosition(0,0)"}},
        {"volume",
         PlayItem{kLong, PlayMode::AtOnce, WholeTrack::Whole, 0, 55},
         {name.arg(kLong), "Open(0)", "SetVolume(0,55)", dur, "SetPosition(0,0)", "Play(0)"}},
        {"volume above a byte",
         PlayItem{kLong, PlayMode::AtOnce, WholeTrack::Whole, 0, 300},
         {name.arg(kLong), "Open(0)", dur, "SetPosition(0,0)", "Play(0)"}},
        {"negative volume",
         PlayItem{kLong, PlayMode::AtOnce, WholeTrack::Whole, 0, -1},
         {name.arg(kLong), "Open(0)", dur, "SetPosition(0,0)", "Play(0)"}},
        {"volume beyond 16 bits",
         PlayItem{kLong, PlayMode::AtOnce, WholeTrack::Whole, 0, std::nullopt},
         {name.arg(kLong), "Open(0)", dur, "SetPosition(0,0)", "Play(0)"}},
        {"length read six times", PlayItem{kShort, PlayMode::AtOnce, WholeTrack::Whole, 0, 80},
         QStringList{name.arg(kShort), "Open(0)", "SetVolume(0,80)"} + shortReads
             + QStringList{"SetPosition(0,0)", "Play(0)"}},
        {"missing file skipped",
         PlayItem{kGone, PlayMode::AtOnce, WholeTrack::Whole, 0, 80},
         {name.arg(kGone), "Open(0)", "Open(0)", "Open(0)", "Open(0)", "Stop(0)", "Close(0)"}},
        {"no whole second skipped", PlayItem{kTiny, PlayMode::AtOnce, WholeTrack::Whole, 0, 80},
         QStringList{name.arg(kTiny), "Open(0)", "SetVolume(0,80)"} + shortReads
             + QStringList{"SetPosition(0,0)", "Stop(0)", "Close(0)"}},
        {"insert leaves the library alone", PlayItem::fromInsert({"早操广播", "011", "0", "5"}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.logic.ToPlay(c.item);
        EXPECT_EQ(rig.audio.calls, c.calls);
        // The timer runs even for a skipped item or one that is just loaded: the tick is what
        // hands a skipped item back, so without it the list would stall.
        EXPECT_TRUE(rig.logic.Timer1Enabled());
        EXPECT_TRUE(rig.drivers.resumed.empty()) << "never hands back from inside ToPlay";
    }
}

TEST(FrmPlayLogic, ItemEndsAtItsLimitToTheMillisecondOrWhenTheLibraryReportsItsEnd)
{
    struct Case
    {
        QString file, quan, t;
        bool reportsEnd;
        int endMs; // after ToPlay
    };
    const std::vector<Case> cases{
        // Cut at the limit: not at 1450 ms, where the rounded position first reads 2 s.
        {kTen, "0", "0", true, 233},
        {kTen, "0", "", true, 233},
        {kTen, "0", "1", true, 1000},
        {kTen, "0", "2", true, 2000},
        {kTen, "0", "5", true, 5000},
        {kOdd, "0", "2.4", true, 2000},
        // Played whole: by "1", or a limit at or past its length in whole seconds (3449 ms is 3 s).
        {kOdd, "1", "0", true, 3449},
        {kOdd, "0", "3", true, 3449},
        {kOdd, "0", "9", true, 3449},
        {kShort, "0", "2", true, 2000},
        // An end never reported: a second after the position was read at its limit or its end
        // (3 s of 3449 ms first read at 3029 ms).
        {kOdd, "1", "0", false, 4029},
        {kShort, "0", "2", false, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.file + " Quan=" + c.quan + " t=" + c.t + (c.reportsEnd ? "" : " no end")).toStdString());
        Rig rig;
        // When false, the fake does not announce the end of the file, and the logic has to fall
        // back on the position it reads.
        rig.audio.reportsEnd = c.reportsEnd;
        rig.shared.playFrom = 0;
        const std::uint32_t start = rig.clock.tickMs();
        rig.logic.ToPlay(PlayItem::fromItem({c.file, "A", c.quan, c.t, "100"}));
        const qsizetype before = rig.audio.calls.size();
        // Above 0 means that the item ended within the 400 ticks and that the timer was on to
        // begin with.
        EXPECT_GT(rig.RunTicks(400), 0);
        // For the unreported end of the 3449 ms file, 13 ticks of 233 ms reach 3029 ms, where 3 s
        // is first read, and one second more gives 4029.
        EXPECT_EQ(int(rig.clock.tickMs() - start), c.endMs);
        // Stop is the sole command after ToPlay; position and other reads are not counted as
        // commands.
        EXPECT_EQ(rig.audio.CommandsSince(before), QStringList{"Stop(0)"});
        EXPECT_EQ(rig.drivers.resumed, std::vector<std::int16_t>{TimerPlay});
        EXPECT_EQ(rig.shared.schedIndex, 1);
    }
}

// The window's timer keeps its own time, so its ticks fall at any phase of the clock's
// milliseconds; a second's grace read in whole milliseconds could end up to one early.
TEST(FrmPlayLogic, AnUnreportedEndWaitsAFullSecondAtAnyPhase)
{
    struct Case
    {
        const char* what;
        std::uint32_t phaseUs; // of the tick at ToPlay
        int offsetUs;          // every tick comes this much after (before) it is due
    };
    const std::vector<Case> cases{
        {"ticks on their milliseconds", 999, 0},
        {"ticks a microsecond early", 999, -1},
        {"ticks ten microseconds early", 600, -10},
        {"ticks late", 999, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.audio.reportsEnd = false;
        rig.shared.playFrom = 0;
        rig.clock.setPhaseUs(c.phaseUs);
        const std::uint32_t playedAt = rig.clock.tickMs();
        rig.logic.ToPlay(PlayItem::fromItem({kShort, "A", "0", "2", "100"}));
        std::optional<std::uint64_t> atEndUs; // the first tick whose position reads the end
        for (int tick = 0; tick < 400 && rig.logic.Timer1Enabled(); ++tick) {
            rig.clock.advanceUs(std::int64_t(rig.logic.Timer1DueMs()) * 1000 + c.offsetUs);
            // Noted before the tick runs, from the same whole-millisecond reading of 2000 at which
            // the file's 2 s are reached. It marks the moment from which the second of grace
            // counts.
            if (!atEndUs && rig.clock.tickMs() - playedAt >= 2000)
                atEndUs = rig.clock.tickUs();
            rig.logic.Timer1Tick();
        }
        ASSERT_FALSE(rig.logic.Timer1Enabled());
        ASSERT_TRUE(atEndUs);
        const std::uint64_t grace = rig.clock.tickUs() - *atEndUs;
        EXPECT_GE(grace, std::uint64_t(FrmPlayLogic::kEndReportGraceMs) * 1000);
        // The end may be noticed one poll after the grace has run out, and the latest ticks here
        // add 300 us to that.
        EXPECT_LT(grace, std::uint64_t(FrmPlayLogic::kEndReportGraceMs + FrmPlayLogic::kTimer1EndPollMs) * 1000 + 300);
        EXPECT_EQ(rig.drivers.resumed, std::vector<std::int16_t>{TimerPlay});
    }
}

// The library's position trails the window's timer by a fraction of a millisecond, so the tick
// due at a cut item's limit can read just short of it: the cut still comes at the limit, not a
// poll later. Paused in that last stretch, the timer looks every poll instead of spinning.
TEST(FrmPlayLogic, ACutComesAtItsLimitWhenThePositionTrailsTheTimer)
{
    struct Case
    {
        const char* what;
        int offsetUs; // every tick comes this much after (before) it is due
    };
    const std::vector<Case> cases{
        {"ticks on their milliseconds", 0},
        {"ticks a microsecond early", -1},
        {"ticks half a millisecond early", -500},
        {"ticks late", 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.shared.playFrom = 0;
        rig.clock.setPhaseUs(0);
        rig.logic.ToPlay(PlayItem::fromItem({kTen, "A", "0", "3", "100"}));
        for (int tick = 0; tick < 400 && rig.logic.Timer1Enabled(); ++tick) {
            // The due time is worked out anew at each tick, so lateness does not add up. Twelve
            // ticks, each 0.7 ms late, would otherwise put the cut more than 8 ms past the limit.
            rig.clock.advanceUs(std::int64_t(rig.logic.Timer1DueMs()) * 1000 + c.offsetUs);
            rig.logic.Timer1Tick();
        }
        ASSERT_FALSE(rig.logic.Timer1Enabled());
        // The position where the item was stopped, in milliseconds; one millisecond past the limit
        // is allowed, since ticks are due in whole milliseconds.
        const int cutAt = rig.audio.GetPosition(0);
        EXPECT_GE(cutAt, 3000);
        EXPECT_LE(cutAt, 3001);
    }

    Rig rig;
    rig.logic.ToPlay(PlayItem::fromItem({kTen, "A", "0", "3", "100"}));
    // One long step to 2993 ms leaves 7 ms to the 3 s limit, which is the short due time wanted
    // before the pause.
    rig.clock.advance(2993);
    rig.logic.Timer1Tick();
    ASSERT_EQ(rig.logic.Timer1DueMs(), 7);
    rig.logic.ImagePauseClick(0);
    std::vector<int> due;
    for (int tick = 0; tick < 5; ++tick) {
        rig.clock.advance(rig.logic.Timer1DueMs());
        rig.logic.Timer1Tick();
        due.push_back(rig.logic.Timer1DueMs());
    }
    // The position stands still while paused, so the 7 ms would stay 7 and the timer would fire at
    // that rate for as long as the pause lasts. The poll interval is used instead.
    EXPECT_EQ(due, std::vector<int>(5, FrmPlayLogic::kTimer1EndPollMs));
    EXPECT_TRUE(rig.logic.Timer1Enabled()) << "a paused item does not end";
}

TEST(FrmPlayLogic, TicksComeEvery233MsUntilTheEndIsNearer)
{
    Rig rig;
    rig.logic.ToPlay(PlayItem::fromItem({kTen, "A", "0", "1", "100"}));
    std::vector<int> due;
    for (int tick = 0; tick < 4; ++tick) {
        // Read before the clock moves, since the tick that follows may set another due time.
        due.push_back(rig.logic.Timer1DueMs());
        rig.clock.advance(due.back());
        rig.logic.Timer1Tick();
    }
    EXPECT_EQ(due, (std::vector<int>{233, 233, 233, 233}));
    EXPECT_EQ(rig.logic.Timer1DueMs(), 68) << "932 ms played, 68 to the limit";
    // 932 ms already rounds to one second on the face, so the shown seconds cannot decide the cut;
    // it would come 68 ms early.
    EXPECT_EQ(rig.logic.Face().LabGo, " 0:01") << "the face still shows whole seconds";
}

TEST(FrmPlayLogic, PlayLimitIsTheItemsSecondsUpToItsLength)
{
    // Seconds that did not fit leave the limit as it was.
    const std::vector<std::pair<std::optional<std::int32_t>, int>> cases{
        {183, 183}, {0, 0}, {12, 12}, {185, 185}, {600, 185}, {std::nullopt, 7},
    };
    for (const auto& [t, limit] : cases) {
        SCOPED_TRACE(t.value_or(-1));
        Rig rig;
        // A marker that no other case expects, so the last row can tell a limit left alone from
        // one set to 0 or to the length of 185.
        rig.shared.playLimit = 7;
        // The file lasts 185 s: 183 is taken as it is, while 600 is cut down to 185.
        rig.logic.ToPlay(PlayItem{kLong, PlayMode::AtOnce, WholeTrack::Part, t, 100});
        EXPECT_EQ(rig.shared.playLimit, limit);
    }
}

// PlayFrom 0 advances the schedule index, while 2, 3 and the added 4 advance the queue index.
// Under 1 and 5 no list is enrolled, so neither index moves and nothing is resumed. Files and
// inserts must behave alike in this.
TEST(FrmPlayLogic, EveryItemHandsBackByPlayFrom)
{
    struct Case
    {
        std::int16_t playFrom;
        std::int16_t schedIndex, queueIndex;
        std::vector<std::int16_t> resumed;
    };
    // PlayFrom 4 is a new window's list, enrolled once; nothing is enrolled under 5.
    const std::vector<Case> cases{
        {0, 1, 0, {TimerPlay}}, {1, 0, 0, {}},  {2, 0, 1, {CyTimer2}},
        {3, 0, 1, {SdTimer1}},  {4, 0, 1, {4}}, {5, 0, 0, {}},
    };
    for (const bool insert : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (insert ? "insert" : "file") << " PlayFrom " << c.playFrom);
            Rig rig;
            // Enrolled in this rig alone, in the same way as the fixed lists, to show that a
            // further value needs no change in the player logic.
            rig.drivers.lists.enrol(4, nullptr, [&rig] { rig.drivers.resumed.push_back(4); });
            rig.shared.playFrom = c.playFrom;
            if (insert)
                rig.logic.ToPlay(PlayItem::fromInsert({"插播", "011", "0", "1"}));
            else
                rig.logic.ToPlay(PlayItem::fromItem({kTen, "A", "0", "1", "100"}));
            // The item ends and Timer1 goes off even where there is no list to hand back to.
            EXPECT_GT(rig.RunTicks(50), 0);
            EXPECT_EQ(rig.shared.schedIndex, c.schedIndex);
            EXPECT_EQ(rig.shared.queueIndex, c.queueIndex);
            EXPECT_EQ(rig.drivers.resumed, c.resumed);
        }
    }
}

TEST(FrmPlayLogic, InsertSwitchesTheSixthDeviceForItsSecondsByTheClock)
{
    Rig rig;
    // A value other than the default 0xFF, so it would show if the insert reset the whole image
    // instead of changing its own bits.
    rig.link.image[0] = 0xFE; // a zone packed before
    // A file is playing before the insert arrives, which lets the test check afterwards that the
    // insert did not disturb it.
    rig.logic.ToPlay(PlayItem::fromItem({kLong, "A", "1", "0", "100"}));
    rig.shared.playFrom = 0;
    const qsizetype before = rig.audio.calls.size();
    rig.logic.ToPlay(PlayItem::fromInsert({"课间操", "011", "0", "5"}));
    ASSERT_EQ(rig.link.frames.size(), 1u);
    const QDateTime onAt = rig.link.frames[0].at;
    auto expectedOn = rig.link.frames[0].image;
    // A cleared bit switches a device on: 0xFF without bit 5 is 0xDF, and bit 5, counted from 0,
    // is the sixth device.
    EXPECT_EQ(expectedOn[32], 0xDF);
    EXPECT_EQ(expectedOn[34], 0xF7);
    EXPECT_EQ(expectedOn[0], 0xFE);

    // Elapsed seconds round half to even: 4.5 s is still 4, so 4660 ms is the first end.
    EXPECT_EQ(rig.RunTicks(100), 20);
    ASSERT_EQ(rig.link.frames.size(), 2u);
    // An insert keeps to the plain 233 ms ticks, without a shorter last one. Tick 19 comes at 4427
    // ms and still rounds to 4; tick 20 at 4660 ms rounds to 5 and ends it.
    EXPECT_EQ(onAt.msecsTo(rig.link.frames[1].at), 20 * 233);
    EXPECT_EQ(rig.link.frames[1].image[32], 0xFF);
    // This byte keeps its value from the first frame; switching the insert off restores the
    // device's byte alone.
    EXPECT_EQ(rig.link.frames[1].image[34], 0xF7);
    EXPECT_EQ(rig.link.frames[1].image[0], 0xFE);
    EXPECT_FALSE(rig.shared.insertOn);

    // Player 0 was left playing; the face kept the item before the insert.
    EXPECT_TRUE(rig.audio.CommandsSince(before).isEmpty());
    EXPECT_TRUE(rig.audio.Playing());
    EXPECT_EQ(rig.logic.Face().LabZ, " 3:05");
    EXPECT_EQ(rig.logic.Face().so1.Max(), 185);
    EXPECT_EQ(rig.logic.Face().LabGo, " 0:05");
    EXPECT_EQ(rig.logic.Face().Lalname, "播放插播内容");
    EXPECT_EQ(rig.drivers.resumed, std::vector<std::int16_t>{TimerPlay});

    // Limit 40000 afterwards: a file started by the play button alone runs to its end.
    EXPECT_EQ(rig.shared.playLimit, 40000);
    rig.drivers.resumed.clear();
    rig.logic.ImagePlayClick(0);
    // 0 means that Timer1 was still running after the thousandth tick, so the old 5 s of the
    // insert no longer cut anything.
    EXPECT_EQ(rig.RunTicks(1000), 0);
    EXPECT_TRUE(rig.drivers.resumed.empty());
}

TEST(FrmPlayLogic, InsertRunningAcrossMidnightEnds)
{
    // Midnight falls 2 s into the first insert and 100 ms into the second. In the first, the time
    // of day at the end is 2.66 s; less the start at 86398 s that is negative until a day of 86400
    // s is added, which gives 4.66 s. A plain difference would not reach 5 s and the device would
    // stay on.
    for (const QTime start : {QTime(23, 59, 58), QTime(23, 59, 59, 900)}) {
        SCOPED_TRACE(start.toString("HH:mm:ss.zzz").toStdString());
        Rig rig;
        rig.clock.setNow(QDateTime(QDate(2026, 12, 17), start));
        rig.shared.playFrom = 0;
        rig.logic.ToPlay(PlayItem::fromInsert({"插播", "011", "0", "5"}));
        EXPECT_EQ(rig.RunTicks(100), 20);
        ASSERT_EQ(rig.link.frames.size(), 2u);
        EXPECT_EQ(rig.link.frames[0].at.msecsTo(rig.link.frames[1].at), 20 * 233);
        EXPECT_EQ(rig.drivers.resumed, std::vector<std::int16_t>{TimerPlay});
    }
}

// Even an insert of zero seconds sends its "on" frame from ToPlay; the "off" frame waits for the
// first tick, 233 ms later.
TEST(FrmPlayLogic, InsertOfNoSecondsIsOnAndOffWithinOneTick)
{
    Rig rig;
    rig.logic.ToPlay(PlayItem::fromInsert({"插播", "011", "0", "0"}));
    EXPECT_EQ(rig.RunTicks(5), 1);
    ASSERT_EQ(rig.link.frames.size(), 2u);
    EXPECT_EQ(rig.link.frames[0].image[32], 0xDF);
    EXPECT_EQ(rig.link.frames[1].image[32], 0xFF);
    EXPECT_EQ(rig.link.frames[0].at.msecsTo(rig.link.frames[1].at), 233);
}

TEST(FrmPlayLogic, FileArrivingDuringAnInsertSwitchesTheInsertOff)
{
    Rig rig;
    rig.logic.ToPlay(PlayItem::fromInsert({"插播", "011", "0", "60"}));
    // Three ticks are 699 ms of the insert's 60 s, so it is still on when the file arrives.
    rig.RunTicks(3);
    rig.logic.ToPlay(PlayItem::fromItem({kTen, "A", "0", "2", "100"}));
    // No tick has run since the file was handed over, so the second frame was sent by ToPlay
    // itself.
    ASSERT_EQ(rig.link.frames.size(), 2u);
    EXPECT_EQ(rig.link.frames[1].image[32], 0xFF) << "the insert's device must go off";
    EXPECT_EQ(rig.link.frames[1].image[34], 0xF7);
    EXPECT_FALSE(rig.shared.insertOn);
    EXPECT_EQ(rig.RunTicks(50), 9); // 8 ticks of 233 ms, then the last 136 ms to 2 s
    // The insert's state was cleared with its device, so the file's end must not send a second
    // "off" frame.
    EXPECT_EQ(rig.link.frames.size(), 2u);
}

TEST(FrmPlayLogic, LoadedItemWaitsAtZeroUntilThePlayButton)
{
    Rig rig;
    rig.shared.playFrom = 2;
    rig.logic.ToPlay(PlayItem::fromItem({kTen, "M", "0", "3", "80"}));
    // The timer keeps running while the loaded item waits, but a position that stays at 0 does not
    // reach the limit, so nothing is handed back.
    EXPECT_EQ(rig.RunTicks(10), 0);
    EXPECT_EQ(rig.logic.Face().LabGo, " 0:00");
    EXPECT_TRUE(rig.drivers.resumed.empty());

    const qsizetype before = rig.audio.calls.size();
    rig.logic.ImagePlayClick(0);
    // The file name was set when the item was loaded, so the button just opens and plays. The
    // item's 3 s limit stays in force, as the tick count below shows.
    EXPECT_EQ(rig.audio.CommandsSince(before), (QStringList{"Open(0)", "Play(0)"}));
    EXPECT_EQ(rig.RunTicks(50), 13); // 12 ticks of 233 ms, then the last 204 ms to 3 s
    EXPECT_EQ(rig.drivers.resumed, std::vector<std::int16_t>{CyTimer2});
    EXPECT_EQ(rig.shared.queueIndex, 1);
}

// Label9 shows the length in milliseconds. Label7 goes with the repeated length reads: 6 for the 2
// s file, whose length is read six times, and 0 for files of 3 s or more. The name is cut after
// the last separator, for a backslash path as well.
TEST(FrmPlayLogic, LabelsShowNameLengthsAndElapsedTime)
{
    struct Case
    {
        QString path, name, labZ, label9, label7;
    };
    const std::vector<Case> cases{
        {kLong, "long.wav", " 3:05", "185000", "0"},
        {kShort, "short.wav", " 0:02", "2000", "6"},
        {"D:\\old\\歌.mp3", "歌.mp3", " 10:00", "600000", "0"},
        {"plain.wav", "plain.wav", " 0:03", "3449", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Rig rig;
        rig.audio.files.insert("D:\\old\\歌.mp3", 600000);
        rig.audio.files.insert("plain.wav", 3449);
        rig.logic.ToPlay(PlayItem::fromItem({c.path, "A", "1", "0", "100"}));
        EXPECT_EQ(rig.logic.Face().Lalname, c.name);
        EXPECT_EQ(rig.logic.Face().LabZ, c.labZ);
        EXPECT_EQ(rig.logic.Face().Label9, c.label9);
        EXPECT_EQ(rig.logic.Face().Label7, c.label7);
        // Five ticks of 233 ms; 1.165 s shows as one second both in the text and on the bar.
        rig.RunTicks(5); // 1165 ms
        EXPECT_EQ(rig.logic.Face().LabGo, " 0:01");
        EXPECT_EQ(rig.logic.Face().so1.Value(), 1);
    }
}

// The position bar seeks in milliseconds; a file too long for 32 bits of them is sought no
// further than its end.
TEST(FrmPlayLogic, PositionBarSeeksToItsSecondsUpToThe32BitEnd)
{
    const QString huge = QStringLiteral("/m/huge.wav");
    const struct
    {
        QString path;
        int seek;
        int maximum;
        QString call;
    } cases[] = {
        {kLong, 100, 185, "SetPosition(0,100000)"},
        {kLong, 185, 185, "SetPosition(0,185000)"},
        {huge, 2147483, 2147484, "SetPosition(0,2147483000)"},
        {huge, 2147484, 2147484, "SetPosition(0,2147483647)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seek);
        Rig rig;
        rig.audio.files.insert(huge, std::numeric_limits<std::int32_t>::max());
        // Loaded without playing, so the seek below is the last call in the log.
        rig.logic.ToPlay(PlayItem::fromItem({c.path, "M", "1", "0", "100"}));
        EXPECT_EQ(rig.logic.Face().so1.Max(), c.maximum);
        rig.logic.So1Moved(c.seek);
        EXPECT_EQ(rig.audio.calls.last(), c.call);
    }
}

TEST(FrmPlayLogic, ItemThatCannotPlayIsSkippedAndHandedBackByTheNextTick)
{
    struct Case
    {
        const char* what;
        QString file;
        int openResult;
    };
    const std::vector<Case> cases{
        {"missing file after another one", kGone, 0},
        {"no whole second", kTiny, 0},
        {"no output device", kTen, -101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.logic.ToPlay(PlayItem::fromItem({kLong, "A", "1", "0", "100"}));
        // With Timer1 off, ToPlay has to switch it on itself; a skipped item that relied on the
        // earlier item's timer would not be handed back.
        rig.logic.ImageStopClick(0); // the earlier item was stopped; Timer1 is off
        rig.shared.playFrom = 0;
        // Makes Open fail for a file that exists, as with a missing output device, so the skip
        // cannot depend on the file being absent.
        rig.audio.openResult = c.openResult;
        const qsizetype before = rig.audio.calls.size();
        rig.logic.ToPlay(PlayItem::fromItem({c.file, "A", "1", "0", "100"}));

        const QStringList commands = rig.audio.CommandsSince(before);
        EXPECT_FALSE(commands.contains("Play(0)"));
        // Player 0 ends up closed, so the earlier file cannot be started again in place of the
        // skipped one.
        EXPECT_TRUE(commands.endsWith("Close(0)"));
        EXPECT_FALSE(rig.audio.Playing());
        // Reset rather than left at the limit of the earlier item, which was 185 s.
        EXPECT_EQ(rig.shared.playLimit, 0);
        EXPECT_TRUE(rig.drivers.resumed.empty());

        EXPECT_EQ(rig.RunTicks(5), 1);
        EXPECT_EQ(rig.drivers.resumed, std::vector<std::int16_t>{TimerPlay});
        EXPECT_EQ(rig.shared.schedIndex, 1);
    }
}

TEST(FrmPlayLogic, FurtherSourcesLeaveTheQueueItemAlone)
{
    Rig rig;
    rig.shared.playFrom = 3;
    rig.logic.ToPlay(PlayItem::fromItem({kTen, "A", "0", "4", "100"}));
    rig.RunTicks(2);

    const qsizetype before = rig.audio.calls.size();
    rig.logic.ImageBrowse(2, kShort);
    // Each call carries index 2; a call for player 0 among them would disturb the queue item that
    // is playing.
    EXPECT_EQ(rig.audio.CommandsSince(before), (QStringList{"Close(2)", "SetFileName(2," + kShort + ")", "Open(2)",
                                                            "SetVolume(2,100)", "GetFileDuration(2)"}));
    // The browsed file lasts 2 s; had it replaced the limit, the queue item would be cut at half
    // its 4 s.
    EXPECT_EQ(rig.shared.playLimit, 4);
    EXPECT_EQ(rig.logic.Face().TxtFileName[2], "short.wav");
    EXPECT_EQ(rig.logic.Face().TxtZTime[2], " 0:02");
    EXPECT_EQ(rig.logic.Face().SldDWMax[2], 2);

    rig.logic.ImagePlayClick(2);
    // Unlike the stop button of player 0, this one must leave Timer1 on, or the queue item would
    // not be followed to its end.
    rig.logic.ImageStopClick(2);
    EXPECT_TRUE(rig.logic.Timer1Enabled());
    // Two ticks were spent before the browsing; 15 more bring the position to 17 * 233 = 3961 ms,
    // and the sixteenth covers the last 39 ms.
    EXPECT_EQ(rig.RunTicks(50), 16); // 4 s reached at 4000 ms of playing
    EXPECT_EQ(rig.drivers.resumed, std::vector<std::int16_t>{SdTimer1});

    // The queue item has ended and Timer1 is off; playing a further source must not switch it on
    // again, since it follows player 0.
    rig.logic.ImagePlayClick(3);
    EXPECT_FALSE(rig.logic.Timer1Enabled());
}

TEST(FrmPlayLogic, MainStopButtonEndsFollowingWithoutHandBack)
{
    Rig rig;
    rig.shared.playFrom = 0;
    rig.logic.ToPlay(PlayItem::fromItem({kTen, "A", "0", "4", "100"}));
    rig.RunTicks(2);
    // A stop by hand is not the end of an item: the list is not resumed, so the programme stays
    // stopped instead of moving on to its next entry.
    rig.logic.ImageStopClick(0);
    EXPECT_FALSE(rig.logic.Timer1Enabled());
    EXPECT_TRUE(rig.drivers.resumed.empty());
}

// The volume is (position + 5000) / 50, with halves rounded to even. -2500 gives 50; -2525 gives
// 49.5 and -2475 gives 50.5, and both become 50. -4975 gives 0.5 and so 0.
TEST(FrmPlayLogic, FurtherVolumeSliderMapsOntoLibraryVolume)
{
    const std::vector<std::pair<int, int>> cases{
        {-5000, 0}, {-2500, 50}, {-2525, 50}, {-2475, 50}, {-1, 100}, {0, 100}, {-4999, 0}, {-4975, 0},
    };
    for (const auto& [position, volume] : cases) {
        SCOPED_TRACE(position);
        Rig rig;
        rig.logic.Slider1Moved(4, position);
        EXPECT_EQ(rig.audio.calls, QStringList{QStringLiteral("SetVolume(4,%1)").arg(volume)});
    }
}

// A stored card number counts when it lies within 0 to 255. 256, 300 and -1 fall back to device 0,
// just as when nothing is stored.
TEST(FrmPlayLogic, LoadingSelectsTheStoredCardOrTheFirstDevice)
{
    const std::vector<std::pair<std::optional<int>, int>> cards{
        {std::nullopt, 0}, {2, 2}, {255, 255}, {256, 0}, {300, 0}, {-1, 0},
    };
    for (const auto& [stored, device] : cards) {
        SCOPED_TRACE(stored ? std::to_string(*stored) : "nothing stored");
        Rig rig;
        rig.logic.Load("/app", stored);
        // The order is part of the check: Init comes first, and the device is selected after the
        // list has been fetched.
        EXPECT_EQ(rig.audio.calls, (QStringList{"Init(16)", "RegistryFilter(/app/ax)", "GetDeviceList()",
                                                QStringLiteral("SelectDevice(0,%1)").arg(device)}));
        EXPECT_EQ(rig.logic.Face().so2.Value(), 50);
    }
}

// One device fewer than listed gets a frame, up to the six there are: 2 lines enable one frame, 6
// enable five, 7 enable six, and 9 still six. With no line or one, none is enabled.
TEST(FrmPlayLogic, LoadingEnablesOneFramePerListedDevice)
{
    const std::vector<std::pair<int, std::array<bool, 6>>> cases{
        {0, {false, false, false, false, false, false}}, {1, {false, false, false, false, false, false}},
        {2, {true, false, false, false, false, false}},  {6, {true, true, true, true, true, false}},
        {7, {true, true, true, true, true, true}},       {9, {true, true, true, true, true, true}},
    };
    for (const auto& [lines, enabled] : cases) {
        SCOPED_TRACE(lines);
        Rig rig;
        rig.audio.deviceList.clear();
        for (int k = 0; k < lines; ++k)
            rig.audio.deviceList += QByteArray("(") + QByteArray::number(k + 1) + ") dev\r\n";
        rig.logic.Load("/app", std::nullopt);
        // The count of lines is not capped with the frames; nine listed devices are reported as
        // nine.
        EXPECT_EQ(rig.logic.DeviceLines(), lines);
        EXPECT_EQ(rig.logic.Face().frameEnabled, enabled);
    }
}

} // namespace
} // namespace halvista::test
