/*
 * Drives the scheduler through simulated time and compares its timed log and shared state with
 * expected values. A test builds a Rig, gives it rows for one or two dates, runs the timers to a
 * time of day and then reads the events. Expected times follow from two steps: a due second is
 * acted on in the first tick at or after it, with ticks 750 ms apart, and an item starts to play
 * 500 ms after its row's start tick. The groups go from exact seconds and zone bookkeeping to
 * seconds missed by a late tick and the change of date.
 */
#include "SchedulerRig.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// Starts on a whole second: the ticks at 750, 1500, 2250 and 3000 ms read seconds 0, 1, 2 and 3.
// The one at 3750 reads second 3 again, so an action must not be repeated by a second tick in the
// same second.
const QDateTime kDay1(QDate(2026, 12, 16), QTime(10, 0, 0), Qt::UTC);

QStringList Timed(const Rig& rig)
{
    QStringList out;
    for (const Event& e : rig.events)
        out << QStringLiteral("%1 %2").arg(e.ms).arg(e.what);
    return out;
}

// Takes the entries from `from` on but counts their times from `origin`. An entry between the two
// would show a negative time, such as "+-250 off", and so fail the comparison instead of being
// dropped.
QStringList TimedSinceOrigin(const Rig& rig, qint64 from, qint64 origin)
{
    QStringList out;
    for (const Event& e : rig.events) {
        if (e.ms >= from)
            out << QStringLiteral("+%1 %2").arg(e.ms - origin).arg(e.what);
    }
    return out;
}

// Each action lands in the first tick that reads its second, never a second early or late.
class ExactSeconds : public ::testing::TestWithParam<int>
{
};

// With a lead of 10, P's zones are due at 20000 ms and go on in the tick at 20250. Its start at
// 30000 falls on a tick, so it plays at 30500 and closes at 30500 + 3000 + 500 = 34000. S goes on
// at 50250, plays at 60500 and ends at 80250. The close of S's own playlist, at 66000, logs
// nothing, because a row with an end time keeps its zones until its end second.
TEST_P(ExactSeconds, LeadStartAndEndActionsTakeTheirOwnSecond)
{
    const int lead = GetParam();
    Rig rig(kDay1, lead);
    rig.setRows({Track("P", "10:00:30", "", {1}, 3), Track("S", "10:01:00", "10:01:20", {2}, 5)});
    rig.runUntil("10:01:30");

    // The lead is taken off before rounding up to a tick. Rounding first would put a lead of 10
    // for 10:01:20 at 70250 in place of 70500.
    auto tickOf = [&](const QString& t, int before = 0) { return Rig::firstTickFrom(rig.msAt(t) - before * 1000); };
    const qint64 playP = tickOf("10:00:30") + 500;
    const qint64 playS = tickOf("10:01:00") + 500;
    QList<Event> expected = {
        {tickOf("10:00:30", lead), "on:1"}, {playP, "play:P"},
        {playP + 3000 + 500, "off"}, // the hand-back re-arms the driver, which closes the row
        {tickOf("10:01:00", lead), "on:2"}, {playS, "play:S"},
        {tickOf("10:01:20"), "off"},        {tickOf("10:01:20"), "stop0"},
    };
    // Stable, so that entries with the same time keep the order listed above: "off" must come
    // before "stop0".
    std::stable_sort(expected.begin(), expected.end(), [](const Event& a, const Event& b) { return a.ms < b.ms; });
    QStringList want;
    for (const Event& e : expected)
        want << QStringLiteral("%1 %2").arg(e.ms).arg(e.what);
    EXPECT_EQ(Timed(rig), want);
    EXPECT_EQ(rig.lit, QList<int>({0, 1}));
}

INSTANTIATE_TEST_SUITE_P(LeadSeconds, ExactSeconds, ::testing::Values(0, 1, 10));

// What must hold once the rig has run to `at`: the current row with an end time, the current row
// without one (-1 for none), the rows flagged active and the zones in the mask. The mask is not
// emptied when the last row closes, so a checkpoint with no active row still names the zones that
// were on last.
struct Checkpoint
{
    QString at;
    int span;
    int plain;
    QList<int> active;
    QString mask;
};

// Checkpoints must be in time order, since the rig only runs forward. The log covers the whole
// run, not a single checkpoint.
struct StateCase
{
    const char* name;
    QList<ScheduleItem> rows;
    QList<Checkpoint> checkpoints;
    QStringList log;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of StateCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

class StateAfterEachStep : public ::testing::TestWithParam<StateCase>
{
};

// In PlainRowInsideRowWithEndTime, S puts zone 1 on at 10:00:05 and P adds zone 2 at 10:00:15. P's
// list closes before 10:00:25.900, which takes only zone 2 away, and zone 1 goes off at S's end,
// 10:01:00. In PlaylistEndingInsideNextLeadKeepsNextZones, B's zones are on from its lead at
// 10:00:15, so the close of A's list at 10:00:18.250 sends "on:2" again instead of "off".
TEST_P(StateAfterEachStep, MatchesTheTable)
{
    const StateCase& c = GetParam();
    // Starting ten seconds early leaves room for the lead of a row at 10:00:00, which is due at
    // 09:59:55.
    Rig rig(kDay1.addSecs(-10), 5);
    rig.setRows(c.rows);
    for (const Checkpoint& cp : c.checkpoints) {
        // The first tick within a second comes less than 750 ms after the second begins, so a
        // checkpoint at .900 lies after the actions of that second.
        rig.runUntil(cp.at);
        SCOPED_TRACE(cp.at.toStdString());
        EXPECT_EQ(rig.shared.SpanRow, cp.span);
        EXPECT_EQ(rig.shared.PlainRow, cp.plain);
        EXPECT_EQ(rig.activeRows(), cp.active);
        EXPECT_EQ(rig.maskZones(rig.shared.ActiveMask), cp.mask);
    }
    EXPECT_EQ(rig.log(), c.log);
}

// Lead 5 s; every row's item plays for the seconds given.
INSTANTIATE_TEST_SUITE_P(
    Rows, StateAfterEachStep,
    ::testing::Values(
        StateCase{
            "LaterPlainRowReplacesZones",
            {Track("A", "10:00:10", "", {1}, 3), Track("B", "10:00:20", "", {2}, 3)},
            {{"10:00:05.900", -1, 0, {0}, "1"}, {"10:00:15.900", -1, 1, {1}, "2"}, {"10:00:30.000", -1, -1, {}, "2"}},
            {"on:1", "play:A", "off", "on:2", "play:B", "off"}},
        StateCase{"PlainRowInsideRowWithEndTime",
                  {Track("S", "10:00:10", "10:01:00", {1}, 2), Track("P", "10:00:20", "", {2}, 3)},
                  {{"10:00:05.900", 0, -1, {0}, "1"},
                   {"10:00:15.900", 0, 1, {0, 1}, "1,2"},
                   {"10:00:25.900", 0, -1, {0}, "1"},
                   {"10:01:00.900", -1, -1, {}, "1"}},
                  {"on:1", "play:S", "on:1,2", "play:P", "on:1", "off", "stop0"}},
        StateCase{"EqualStartsOnlyTheLaterRowRuns",
                  {Track("A", "10:00:10", "", {1}, 3), Track("B", "10:00:10", "", {2}, 3)},
                  {{"10:00:05.900", -1, 1, {1}, "2"}, {"10:00:20.000", -1, -1, {}, "2"}},
                  {"on:1", "on:2", "play:B", "off"}},
        StateCase{"EqualLeadsOfRowsWithEndTimesJoin",
                  {Track("A", "10:00:10", "10:00:40", {1}, 2), Track("B", "10:00:10", "10:00:50", {2}, 2)},
                  {{"10:00:05.900", 1, -1, {0, 1}, "1,2"},
                   {"10:00:40.900", 1, -1, {1}, "2"},
                   {"10:00:50.900", -1, -1, {}, "2"}},
                  {"on:1", "on:1,2", "play:B", "on:2", "off", "stop0"}},
        StateCase{"NestedRowWithEndTimeHandsBackTheOuterZones",
                  {Track("A", "10:00:10", "10:01:00", {1}, 2), Track("B", "10:00:20", "10:00:40", {2}, 2)},
                  {{"10:00:15.900", 1, -1, {0, 1}, "1,2"},
                   {"10:00:40.900", 0, -1, {0}, "1"},
                   {"10:01:00.900", -1, -1, {}, "1"}},
                  {"on:1", "play:A", "on:1,2", "play:B", "on:1", "off", "stop0"}},
        StateCase{"OverlappingRowsWithEndTimesEachEndOnTime",
                  {Track("A", "10:00:10", "10:00:40", {1}, 2), Track("B", "10:00:20", "10:00:50", {2}, 2)},
                  {{"10:00:40.900", 1, -1, {1}, "2"}, {"10:00:50.900", -1, -1, {}, "2"}},
                  {"on:1", "play:A", "on:1,2", "play:B", "on:2", "off", "stop0"}},
        StateCase{"PlainRowOutlastingRowWithEndTimeKeepsPlaying",
                  {Track("A", "10:00:10", "10:00:30", {1}, 2), Track("P", "10:00:25", "", {2}, 20)},
                  {{"10:00:20.900", 0, 1, {0, 1}, "1,2"},
                   {"10:00:30.900", -1, 1, {1}, "2"},
                   {"10:00:47.000", -1, -1, {}, "2"}},
                  {"on:1", "play:A", "on:1,2", "play:P", "on:2", "off"}},
        StateCase{
            "PlaylistEndingInsideNextLeadKeepsNextZones",
            {Track("A", "10:00:10", "", {1}, 7), Track("B", "10:00:20", "", {2}, 2)},
            {{"10:00:15.900", -1, 1, {1}, "2"}, {"10:00:19.000", -1, 1, {1}, "2"}, {"10:00:25.000", -1, -1, {}, "2"}},
            {"on:1", "play:A", "on:2", "on:2", "play:B", "off"}},
        StateCase{"EndComesBeforeLeadInOneSecond",
                  {Track("A", "10:00:00", "10:00:10", {1}, 2), Track("B", "10:00:15", "", {2}, 2)},
                  {{"10:00:10.900", -1, 1, {1}, "2"}},
                  {"on:1", "play:A", "off", "stop0", "on:2"}}),
    [](const ::testing::TestParamInfo<StateCase>& p) { return std::string(p.param.name); });

} // namespace

namespace {

TEST(HeldTick, SecondsHiddenBySilentControllerAreMadeUpInOrder)
{
    Rig rig(kDay1);
    rig.setRows({Aux("10:00:03", "", {1}), Aux("10:00:05", "", {2}), Aux("10:00:07", "10:00:09", {3}),
                 Track("T", "10:00:12", "", {4}, 1)});
    // Just enough silence for the frame of the first row: the ten unanswered sends take up the ten
    // seconds, and the next frame is answered again.
    rig.failNextSends = 10;
    rig.runUntil("10:00:13.600");
    EXPECT_EQ(rig.panels[5], "通讯失败");
    rig.runUntil("10:00:15");

    // The tick at 10:00:03 waits ten seconds on its frame; the next one reads 10:00:13.
    const qint64 held = rig.msAt("10:00:03");
    EXPECT_EQ(rig.timesOf("on:1").size(), 10);
    // The held tick returns at 10:00:13, and the following one comes a full interval later, at
    // 13750 ms.
    const qint64 next = rig.msAt("10:00:13") + 750;
    // Starting at 10:00:13 leaves out the repeated "on:1" frames. One tick then works through the
    // seconds 4 to 13 in order: zone 2 at second 5, zone 3 at 7, its end at 9 and zone 4 at 12.
    // The track still waits for the driver's own interval, hence +500.
    EXPECT_EQ(TimedSinceOrigin(rig, held + 10000, next),
              QStringList({"+0 on:2", "+0 on:3", "+0 off", "+0 stop0", "+0 on:4", "+500 play:T"}));
    // The controller answers the later frames: the failure shown is over.
    EXPECT_EQ(rig.panels[5], "通讯成功");
}

TEST(Rows, BadTimesAndAnEmptyDayDoNothing)
{
    Rig rig(kDay1, 5);
    ScheduleItem bad = Track("B", "10:00:10", "10:00:20", {1});
    // Only the times are replaced. The row keeps the end-time flag that Track set, so neither its
    // start nor its end may lead to an action.
    bad.timeSpan = TimeSpan::fromText(u"250010606000").value(); // twelve digits, neither half a time
    rig.setRows({bad});
    rig.runUntil("10:00:30");
    rig.setRows({});
    rig.runUntil("10:01:00");
    // Covers both halves of the run: the row without valid times and, from 10:00:30, no rows at
    // all. The tick must keep running through both, so that later rows could still be taken up.
    EXPECT_TRUE(rig.log().isEmpty());
    EXPECT_TRUE(rig.Tmain.isActive());
}

// `drive` does all the running, because a case has to jump the clock or switch the tick off
// between two runs.
struct MakeUpCase
{
    const char* name;
    QList<ScheduleItem> rows;
    std::function<void(Rig&)> drive;
    QStringList log;
};

void PrintTo(const MakeUpCase& c, std::ostream* os)
{
    *os << c.name;
}

class MakeUpBounds : public ::testing::TestWithParam<MakeUpCase>
{
};

// When a tick comes late, it works through the seconds since the last one it handled, but only up
// to a gap of one minute. Time spent switched off does not count as a gap, and a clock set back
// must not start a row twice.
TEST_P(MakeUpBounds, OnlyHeldSecondsAreMadeUp)
{
    const MakeUpCase& c = GetParam();
    Rig rig(kDay1);
    rig.setRows(c.rows);
    c.drive(rig);
    EXPECT_EQ(rig.log(), c.log);
}

INSTANTIATE_TEST_SUITE_P(Gaps, MakeUpBounds,
                         ::testing::Values(MakeUpCase{"GapOverAMinuteTakesOnlyTheReading",
                                                      {Aux("10:01:00", "", {1}), Aux("10:02:00", "", {2})},
                                                      [](Rig& rig) {
                                                          // Lets the tick at 750 ms read 10:00:00, which
                                                          // becomes the point the gap is measured from.
                                                          rig.runUntil("10:00:00.900");
                                                          // Moves the clock without running the timers in
                                                          // between. The gap is 120 seconds, over the limit,
                                                          // so the row at 10:01:00 is passed over and only the
                                                          // second now read, 10:02:00, is acted on.
                                                          rig.clock.setTick(std::uint32_t(rig.msAt("10:02:00")));
                                                          rig.runUntil("10:02:00.900");
                                                      },
                                                      {"on:2"}},
                                           MakeUpCase{"GapOfAMinuteIsMadeUp",
                                                      {Aux("10:00:30", "", {1}), Aux("10:01:00", "", {2})},
                                                      [](Rig& rig) {
                                                          rig.runUntil("10:00:00.900");
                                                          // From 10:00:00 to 10:01:00 is exactly 60 seconds,
                                                          // which still counts: the row at 10:00:30 is made up
                                                          // before the one at 10:01:00.
                                                          rig.clock.setTick(std::uint32_t(rig.msAt("10:01:00")));
                                                          // Ends before a full interval has passed since the
                                                          // jump, so the overdue tick alone has to bring both
                                                          // rows.
                                                          rig.runUntil("10:01:00.500");
                                                      },
                                                      {"on:1", "on:2"}},
                                           MakeUpCase{"ClockGoingBackRepeatsNoStart",
                                                      {Track("Z", "10:00:05", "", {1}, 1)},
                                                      [](Rig& rig) {
                                                          rig.runUntil("10:00:08.900");
                                                          // Puts the wall clock back from 10:00:08.9 to
                                                          // 10:00:04.9, after Z has played and closed, so
                                                          // 10:00:05 comes round a second time. The zone frame
                                                          // is sent again, but the log has no second "play:Z":
                                                          // a start already made is remembered.
                                                          rig.clock.shiftWall(-4000);
                                                          rig.runUntil("10:00:12");
                                                      },
                                                      {"on:1", "play:Z", "off", "on:1"}},
                                           MakeUpCase{"SwitchedOnAgainMakesNothingUp",
                                                      {Aux("10:00:10", "", {1}), Aux("10:00:20", "", {2})},
                                                      [](Rig& rig) {
                                                          rig.runUntil("10:00:02.900");
                                                          // The row at 10:00:10 falls into the time switched
                                                          // off. Were the gap made up on switching on again,
                                                          // as it is after a late tick, "on:1" would appear in
                                                          // the log.
                                                          rig.tick.switchOff();
                                                          rig.runUntil("10:00:15");
                                                          rig.tick.switchOn();
                                                          rig.runUntil("10:00:25");
                                                      },
                                                      {"on:2"}},
                                           MakeUpCase{"MissedLeadStillPlaysAndCloses",
                                                      {Track("A", "10:00:10", "", {1}, 1)},
                                                      [](Rig& rig) {
                                                          // The lead of A is due at 10:00:05, while the tick
                                                          // is switched off from 10:00:02.9 to 10:00:07. So no
                                                          // "on:1" is sent, yet the start at 10:00:10 must
                                                          // play the track, and the end of its list must still
                                                          // send "off".
                                                          rig.shared.LeadSeconds = 5;
                                                          rig.runUntil("10:00:02.900");
                                                          rig.tick.switchOff();
                                                          rig.runUntil("10:00:07");
                                                          rig.tick.switchOn();
                                                          rig.runUntil("10:00:15");
                                                      },
                                                      {"play:A", "off"}}),
                         [](const ::testing::TestParamInfo<MakeUpCase>& p) { return std::string(p.param.name); });

const QDateTime kBeforeMidnight(QDate(2026, 12, 16), QTime(23, 59, 50), Qt::UTC);
const QDate kDay2(2026, 12, 17);

struct EarlyLeadCase
{
    int lead;
    QString start;
    QString leadAt;
};

void PrintTo(const EarlyLeadCase& c, std::ostream* os)
{
    *os << "lead " << c.lead << " start " << c.start.toStdString();
}

class EarlyRowLead : public ::testing::TestWithParam<EarlyLeadCase>
{
};

// With a lead of 10, a row at 00:00:05 would be due at 23:59:55, before its date has begun, so it
// is switched at 00:00:00 instead. That is 10000 ms after the start, and the first tick from there
// is at 10500. With a lead of 3 the zones are due at 00:00:02, and no limit applies. The start of
// play is not moved in either case.
TEST_P(EarlyRowLead, RowsJustAfterMidnightAreSwitchedNoEarlierThanMidnight)
{
    const EarlyLeadCase& c = GetParam();
    Rig rig(kBeforeMidnight, c.lead);
    rig.days[kDay2] = {Track("E", c.start, "", {1}, 1)};
    rig.runUntil("00:00:15", 1);
    EXPECT_EQ(rig.timesOf("on:1"), QList<qint64>({Rig::firstTickFrom(rig.msAt(c.leadAt, 1))}));
    EXPECT_EQ(rig.timesOf("play:E"), QList<qint64>({Rig::firstTickFrom(rig.msAt(c.start, 1)) + 500}));
}

INSTANTIATE_TEST_SUITE_P(Midnight, EarlyRowLead,
                         ::testing::Values(EarlyLeadCase{10, "00:00:05", "00:00:00"},
                                           EarlyLeadCase{10, "00:00:00", "00:00:00"},
                                           EarlyLeadCase{3, "00:00:05", "00:00:02"},
                                           EarlyLeadCase{5, "00:00:05", "00:00:00"}));

TEST(NewDay, LoadsAfterTheLastPlaylistOfTheOldDayAndRunsOnlyTheNewRows)
{
    Rig rig(kBeforeMidnight);
    // X stands in the old day's rows with a time that had passed long before the rig starts. It
    // must not be taken as due when 00:00:03 comes on the next date, which an "on:2" in the log
    // would show.
    rig.setRows({Track("X", "00:00:03", "", {2}, 1), Track("P", "23:59:58", "", {1}, 4)});
    rig.days[kDay2] = {Track("Y", "00:00:01", "", {3}, 1), Track("Z", "00:00:20", "", {4}, 1)};
    rig.runUntil("00:00:30", 1);
    EXPECT_EQ(rig.log(), QStringList({"on:1", "play:P", "off", "load:2026-12-17", "on:3", "play:Y", "off", "on:4",
                                      "play:Z", "off"}));
    // P's list closes at 00:00:03.25; the load waits for it and then takes up 00:00:00 to 00:00:03.
    EXPECT_EQ(rig.timesOf("off").first(), rig.msAt("00:00:03.250", 1));
    EXPECT_EQ(rig.timesOf("load:2026-12-17"), QList<qint64>({rig.msAt("00:00:03.500", 1)}));
}

TEST(NewDay, SameRowStartsAgainOnTheNextDay)
{
    const QList<ScheduleItem> rows = {Track("A", "10:00:05", "", {1}, 1)};
    Rig rig(kDay1);
    rig.setRows(rows);
    rig.days[kDay2] = rows;
    rig.runUntil("10:00:10");
    // Jumps to the next date without running the timers. The gap is far over a minute, so nothing
    // in between is made up, and the day is loaded by the tick that reads the new date. The record
    // that row A was started must not outlive its day, or the second "play:A" would be missing.
    rig.clock.setTick(std::uint32_t(rig.msAt("10:00:00", 1)));
    rig.runUntil("10:00:10", 1);
    EXPECT_EQ(rig.log(), QStringList({"on:1", "play:A", "off", "load:2026-12-17", "on:1", "play:A", "off"}));
}

struct AcrossMidnightCase
{
    const char* name;
    QList<ScheduleItem> day1;
    QList<ScheduleItem> day2;
    QStringList log;
};

void PrintTo(const AcrossMidnightCase& c, std::ostream* os)
{
    *os << c.name;
}

class AcrossMidnight : public ::testing::TestWithParam<AcrossMidnightCase>
{
};

// Row C runs from before midnight to 00:00:10: its zones stay on through the day change and
// whatever overlaps it, and go off at its end second on the next date.
TEST_P(AcrossMidnight, ARowWithAnEndAfterMidnightKeepsItsZonesUntilThen)
{
    // In NewDayRowJoinsIt, C's zone goes on at 23:59:55.5 and the new day is loaded at 00:00:00. N
    // adds zone 2 at 00:00:03, and its list closes at 00:00:05, which brings back zone 1 alone. C
    // ends in the tick at 00:00:10.5.
    const AcrossMidnightCase& c = GetParam();
    Rig rig(QDateTime(QDate(2026, 12, 16), QTime(23, 59, 30), Qt::UTC));
    rig.setRows(c.day1);
    rig.days[kDay2] = c.day2;
    rig.runUntil("00:00:20", 1);
    EXPECT_EQ(rig.log(), c.log);
    // A single "off" at exactly this tick shows that neither the load of the new day nor the close
    // of another row's list switched C's zones off early.
    EXPECT_EQ(rig.timesOf("off"), QList<qint64>({Rig::firstTickFrom(rig.msAt("00:00:10", 1))}));
    EXPECT_EQ(rig.shared.SpanRow, -1);
    // After its end the row must be gone from here as well as from SpanRow, or it would still
    // count as running on the new date.
    EXPECT_TRUE(rig.rows.Carried.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Midnight, AcrossMidnight,
    ::testing::Values(
        // A row of the new day joins C's zones and, when its list closes, leaves them on.
        AcrossMidnightCase{"NewDayRowJoinsIt",
                           {Track("C", "23:59:55", "00:00:10", {1}, 1)},
                           {Track("N", "00:00:03", "", {2}, 1)},
                           {"on:1", "play:C", "load:2026-12-17", "on:1,2", "play:N", "on:1", "off", "stop0"}},
        // The old day's playlist closes after midnight: C's zones stay; the load waits for it.
        AcrossMidnightCase{"OldPlaylistClosesDuringIt",
                           {Track("C", "23:59:50", "00:00:10", {1}, 1), Track("P", "23:59:58", "", {2}, 4)},
                           {},
                           {"on:1", "play:C", "on:1,2", "play:P", "on:1", "load:2026-12-17", "off", "stop0"}},
        // A row with an end time inside C: its lead keeps C running and its end leaves C's zones on.
        AcrossMidnightCase{"ShorterRowInsideIt",
                           {Track("C", "23:59:40", "00:00:10", {1}, 1), Track("E", "23:59:45", "23:59:50", {2}, 1)},
                           {},
                           {"on:1", "play:C", "on:1,2", "play:E", "on:1", "load:2026-12-17", "off", "stop0"}}),
    [](const ::testing::TestParamInfo<AcrossMidnightCase>& p) { return std::string(p.param.name); });

} // namespace
