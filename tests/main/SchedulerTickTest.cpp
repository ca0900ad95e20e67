/*
 * Runs small timetables through a Rig at simulated times and compares what it recorded with what
 * the rows call for. One parameterised test checks the millisecond of each event for several
 * leads. The other stops at checkpoints to check the shared state, then checks the order of events
 * without their times. In both, the rows are set before the first runUntil, and later calls carry
 * the same rig further.
 */
#include "SchedulerRig.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// A fixed start in UTC, so the machine's time zone and its clock changes cannot shift the expected
// times.
const QDateTime kDay1(QDate(2026, 12, 16), QTime(10, 0, 0), Qt::UTC);

// Joins time and action into one text per event, so a single list comparison checks both the order
// and the moment, and a failure prints them readably.
QStringList Timed(const Rig& rig)
{
    QStringList out;
    for (const Event& e : rig.events)
        out << QStringLiteral("%1 %2").arg(e.ms).arg(e.what);
    return out;
}

// Each action lands in the first tick that reads its second, never a second early or late.
class ExactSeconds : public ::testing::TestWithParam<int>
{
};

TEST_P(ExactSeconds, LeadStartAndEndActionsTakeTheirOwnSecond)
{
    const int lead = GetParam();
    Rig rig(kDay1, lead);
    // P has no end time and closes when its 3 s item is over. S has one, so its zones stay on
    // until 10:01:20 although its 5 s item finishes well before that.
    rig.setRows({Track("P", "10:00:30", "", {1}, 3), Track("S", "10:01:00", "10:01:20", {2}, 5)});
    rig.runUntil("10:01:30");

    // The first tick at or after a row's time, moved back by a lead in seconds: for 10:01:00 and a
    // lead of 10 the search begins at 10:00:50.
    auto tickOf = [&](const QString& t, int before = 0) { return Rig::FirstTickFrom(rig.msAt(t) - before * 1000); };
    // The item is expected to start half a second after the tick that reads the row's start.
    const qint64 playP = tickOf("10:00:30") + 500;
    const qint64 playS = tickOf("10:01:00") + 500;
    QList<Event> expected = {
        {tickOf("10:00:30", lead), "on:1"},
        {playP, "play:P"},
        {playP + 3000 + 500, "off"}, // the hand-back re-arms the driver, which closes the row
        {tickOf("10:01:00", lead), "on:2"},
        {playS, "play:S"},
        {tickOf("10:01:20"), "off"},
        {tickOf("10:01:20"), "stop0"},
    };
    // The sort must be stable: "off" and "stop0" at 10:01:20 have the same time, and only their
    // order in the list says which comes first.
    std::stable_sort(expected.begin(), expected.end(), [](const Event& a, const Event& b) { return a.ms < b.ms; });
    QStringList want;
    for (const Event& e : expected)
        want << QStringLiteral("%1 %2").arg(e.ms).arg(e.what);
    EXPECT_EQ(Timed(rig), want);
}

// With a lead of 0 the zones go on in the start tick itself, leaving just the 500 ms before the
// item plays.
INSTANTIATE_TEST_SUITE_P(LeadSeconds, ExactSeconds, ::testing::Values(0, 1, 10));

// The state expected at one moment. Rows are given by index, with -1 for none, and the mask as
// zone numbers. After the last row closes, the active list is empty but the mask is expected to
// keep that row's zones, as in the first case, which ends with {} and "2".
struct Checkpoint
{
    // Mostly late in a second, after the tick under test: a row at 10:00:10 with the 5 s lead
    // switches at 10:00:05 and is looked at at 10:00:05.900.
    QString at;
    int span;
    int plain;
    QList<int> active;
    QString mask;
};

struct StateCase
{
    // Also becomes the test's name in gtest, so it must be unique and free of blanks and
    // punctuation.
    const char* name;
    QList<RowRecord> rows;
    QList<Checkpoint> checkpoints;
    QStringList log;
};

class StateAfterEachStep : public ::testing::TestWithParam<StateCase>
{
};

TEST_P(StateAfterEachStep, MatchesTheTable)
{
    const StateCase& c = GetParam();
    // Starts at 09:59:50, because a row at 10:00:00 already needs its lead at 09:59:55.
    Rig rig(kDay1.addSecs(-10), 5);
    rig.setRows(c.rows);
    // The checkpoints must be in rising order, as each one continues the same run.
    for (const Checkpoint& cp : c.checkpoints) {
        rig.runUntil(cp.at);
        SCOPED_TRACE(cp.at.toStdString());
        // Both can be set at once: a plain row inside a row with an end time gives span 0, plain 1
        // and the zones of both, "1,2".
        EXPECT_EQ(rig.shared.SpanRow, cp.span);
        EXPECT_EQ(rig.shared.PlainRow, cp.plain);
        EXPECT_EQ(rig.activeRows(), cp.active);
        EXPECT_EQ(rig.maskZones(rig.shared.ActiveMask), cp.mask);
    }
    // Covers events up to the last checkpoint only. The case that ends at 10:00:10.900 therefore
    // lists "on:2" for its second row but no "play:B", which is not due until after 10:00:15.
    EXPECT_EQ(rig.log(), c.log);
}

// Lead 5 s; every row's item plays for the seconds given.
INSTANTIATE_TEST_SUITE_P(
    Rows, StateAfterEachStep,
    ::testing::Values(
        StateCase{"LaterPlainRowReplacesZones",
                  {Track("A", "10:00:10", "", {1}, 3), Track("B", "10:00:20", "", {2}, 3)},
                  {{"10:00:05.900", -1, 0, {0}, "1"},
                   {"10:00:15.900", -1, 1, {1}, "2"},
                   {"10:00:30.000", -1, -1, {}, "2"}},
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
        StateCase{"PlaylistEndingInsideNextLeadKeepsNextZones",
                  {Track("A", "10:00:10", "", {1}, 7), Track("B", "10:00:20", "", {2}, 2)},
                  {{"10:00:15.900", -1, 1, {1}, "2"},
                   {"10:00:19.000", -1, 1, {1}, "2"},
                   {"10:00:25.000", -1, -1, {}, "2"}},
                  {"on:1", "play:A", "on:2", "on:2", "play:B", "off"}},
        StateCase{"EndComesBeforeLeadInOneSecond",
                  {Track("A", "10:00:00", "10:00:10", {1}, 2), Track("B", "10:00:15", "", {2}, 2)},
                  {{"10:00:10.900", -1, 1, {1}, "2"}},
                  {"on:1", "play:A", "off", "stop0", "on:2"}}),
    [](const ::testing::TestParamInfo<StateCase>& p) { return std::string(p.param.name); });

} // namespace
