/*
 * Checks the scheduler's playlist driver, status poll and zone sending on a rig with simulated
 * time. A test gives the rig its rows and programmes, runs it to a chosen moment and compares the
 * log of zone switches, plays and stops. The timers and the shared PlayFrom and PlainRow show
 * whether a list is over: after its end they read 1 and -1. Scripted replies and failures have to
 * be set before the run that is to meet them.
 */
#include "SchedulerRig.h"

#include "scheduler/ZonePacking.h"
#include "services/PlayerZero.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// Most rows start at 10:00:10, which leaves ten seconds for the lead before them. UTC keeps the
// arithmetic free of the machine's time zone and clock changes.
const QDateTime kStart(QDate(2026, 12, 16), QTime(10, 0, 0), Qt::UTC);

// Events before the origin are left out and the others carry their distance from it, so an
// expected timeline does not depend on where in the second the ticks fall.
QStringList TimedSince(const Rig& rig, qint64 origin)
{
    QStringList out;
    for (const Event& e : rig.events) {
        if (e.ms >= origin)
            out << QStringLiteral("+%1 %2").arg(e.ms - origin).arg(e.what);
    }
    return out;
}

// One list and the exact events it must cause. Only one of the two programme maps matters in a
// case: the row's kind picks common for "1" and general for "2".
struct CadenceCase
{
    // It also becomes part of the test's name, so it may hold only letters, digits and
    // underscores, and must differ from the other cases.
    const char* name;
    ScheduleItem row;
    QList<PlayItem> common;
    QList<PlayItem> general;
    QStringList timeline; // from the tick that reads the start second
    int activeAfter;      // RowActive of the row once the list is done
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// raw bytes.
void PrintTo(const CadenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class Cadence : public ::testing::TestWithParam<CadenceCase>
{
};

// Each entry starts 500 ms after the one before it has handed back, and the close comes 500 ms
// after the last. GeneralWithInsert gives: a at 500 for 2 s ends at 2500, ^news at 3000 for 3 s
// ends at 6000, c at 6500 for 1 s ends at 7500, off at 8000.
TEST_P(Cadence, EntriesHalfASecondAfterEachHandBackThenTheClose)
{
    const CadenceCase& c = GetParam();
    Rig rig(kStart);
    rig.common["prog"] = c.common;
    rig.general["prog"] = c.general;
    rig.setRows({c.row});
    rig.runUntil("10:00:30");

    // A tick need not fall exactly on the second, so the offsets count from the first tick at or
    // after the start time.
    const qint64 startTick = Rig::firstTickFrom(rig.msAt("10:00:10"));
    EXPECT_EQ(TimedSince(rig, startTick), c.timeline);
    EXPECT_EQ(rig.shared.PlayFrom, 1);
    EXPECT_EQ(rig.shared.PlainRow, -1);
    // A row with an end time stays active after its list is done, although PlainRow is already
    // back at -1.
    EXPECT_EQ(rig.rows.RowActive[0], bool(c.activeAfter));
    EXPECT_FALSE(rig.TimerPlay.isActive());
}

// In the second case main ends at +4000, but no off follows: the row lasts until 10:00:50 and the
// run stops at 10:00:30. The two missing programmes still take the first 500 ms, since the list is
// found empty only when its first entry is due.
INSTANTIATE_TEST_SUITE_P(Lists, Cadence,
                         ::testing::Values(CadenceCase{"GeneralWithInsert",
                                                       Programme("2", "prog", "10:00:10", "", {1}),
                                                       {},
                                                       {Item("a", 2), Item("^news", 3), Item("c", 1)},
                                                       {"+0 on:1", "+500 play:a", "+3000 play:^news", "+6500 play:c",
                                                        "+8000 off"},
                                                       0},
                                           CadenceCase{"CommonTwoItemsRowWithEndTimeKeepsZones",
                                                       Programme("1", "prog", "10:00:10", "10:00:50", {1}),
                                                       {Item("second", 1), Item("main", 2)},
                                                       {},
                                                       {"+0 on:1", "+500 play:second", "+2000 play:main"},
                                                       1},
                                           CadenceCase{"MissingGeneralClosesAtOnce",
                                                       Programme("2", "prog", "10:00:10", "", {1}),
                                                       {},
                                                       {},
                                                       {"+0 on:1", "+500 off"},
                                                       0},
                                           CadenceCase{"MissingCommonClosesAtOnce",
                                                       Programme("1", "nothing", "10:00:10", "", {1}),
                                                       {},
                                                       {},
                                                       {"+0 on:1", "+500 off"},
                                                       0}),
                         [](const ::testing::TestParamInfo<CadenceCase>& p) { return std::string(p.param.name); });

TEST(PlaylistDriver, RowWithoutProgrammeStillLetsLaterRowsOfTheTickRun)
{
    Rig rig(kStart, 2);
    // With a lead of 2 seconds the zones of the 10:00:12 row are switched at 10:00:10, in the same
    // second in which the first row starts.
    rig.setRows({Programme("2", "missing", "10:00:10", "", {1}), Track("B", "10:00:12", "", {2}, 1)});
    rig.runUntil("10:00:11.400");
    // Row 0 starts (and finds nothing) in the very tick that switches row 1's zones.
    const qint64 tick = Rig::firstTickFrom(rig.msAt("10:00:10"));
    EXPECT_EQ(TimedSince(rig, tick), QStringList({"+0 on:2", "+500 on:2"}))
        << "the empty list's close keeps the zones of the row about to start";
    rig.runUntil("10:00:20");
    // The first on:1 is the lead of row 0 at 10:00:08, before the origin used above. Row 1 then
    // plays although the row before it had nothing to play.
    EXPECT_EQ(rig.log(), QStringList({"on:1", "on:2", "on:2", "play:B", "off"}));
}

TEST(PlaylistDriver, ListKeepsTheFirst51Items)
{
    Rig rig(kStart);
    for (int k = 1; k <= 53; ++k)
        rig.general["many"] << Item(QStringLiteral("i%1").arg(k), 1);
    rig.setRows({Programme("2", "many", "10:00:10", "", {1})});
    // Each item takes 1.5 seconds with its gap, so 51 items need about 77 seconds. The run lasts
    // long enough for items 52 and 53 to appear if they had been kept.
    rig.runUntil("10:02:00");
    const QStringList log = rig.log();
    EXPECT_EQ(rig.playlist.count(), 51);
    EXPECT_EQ(log.filter(QStringLiteral("play:")).size(), 51);
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({"play:i51", "off"}));
}

// Item a plays until about 10:00:14.5 and b starts half a second later, so the end at 10:00:16
// cuts b short and c never starts. The close also has to stop both timers and empty the list, or c
// would follow after the row's end.
TEST(PlaylistDriver, EndOfRowWithEndTimeEndsItsPlaylist)
{
    Rig rig(kStart);
    rig.general["long"] = {Item("a", 4), Item("b", 4), Item("c", 4)};
    rig.setRows({Programme("2", "long", "10:00:10", "10:00:16", {1})});
    rig.runUntil("10:00:40");
    EXPECT_EQ(rig.log(), QStringList({"on:1", "play:a", "play:b", "off", "stop0"}));
    EXPECT_FALSE(rig.Timer1.isActive());
    EXPECT_FALSE(rig.TimerPlay.isActive());
    EXPECT_EQ(rig.playlist.count(), 0);
    EXPECT_EQ(rig.shared.PlayFrom, 1);
}

// A preview or a length measurement takes player 0 from the scheduled playlist: the list ends
// and its row closes as after its last entry, so nothing of it plays on and nothing waits for it.
TEST(PlaylistDriver, TakingPlayerZeroEndsThePlainRowsListAndClosesItsZones)
{
    Rig rig(kStart);
    rig.general["long"] = {Item("a", 4), Item("b", 4)};
    rig.setRows({Programme("2", "long", "10:00:10", "", {1})});
    PlayerZero zero;
    // Enrolling the driver is what lets take() reach it; the rig does not do this itself.
    zero.enrol(PlayerZero::kScheduled, &rig.driver, {});
    // Item a lasts 4 seconds from about 10:00:10.5, so the player is taken in the middle of it.
    rig.runUntil("10:00:12");
    ASSERT_EQ(rig.log(), QStringList({"on:1", "play:a"}));
    ASSERT_EQ(rig.shared.PlayFrom, 0);

    EXPECT_TRUE(zero.take());
    // The rig has not run since take(), so the close happens inside that call and does not wait
    // for a timer.
    EXPECT_EQ(rig.log(), QStringList({"on:1", "play:a", "off"}));
    EXPECT_FALSE(rig.Timer1.isActive());
    EXPECT_FALSE(rig.TimerPlay.isActive());
    EXPECT_EQ(rig.shared.PlayFrom, 1);
    EXPECT_EQ(rig.shared.PlainRow, -1);
    EXPECT_FALSE(rig.rows.RowActive[0]);
    EXPECT_FALSE(rig.driver.holdsPlayerZero());

    rig.runUntil("10:00:40");
    EXPECT_EQ(rig.log(), QStringList({"on:1", "play:a", "off"})) << "b never plays";
    EXPECT_FALSE(zero.take()) << "nothing holds player 0 any more";
}

// Taking the player ends the list but not the row: with an end time, the zones belong to the row
// until that time.
TEST(PlaylistDriver, TakingPlayerZeroLeavesARowWithEndTimeOnUntilItsEnd)
{
    Rig rig(kStart);
    rig.general["long"] = {Item("a", 4), Item("b", 4)};
    rig.setRows({Programme("2", "long", "10:00:10", "10:00:30", {1})});
    PlayerZero zero;
    zero.enrol(PlayerZero::kScheduled, &rig.driver, {});
    rig.runUntil("10:00:12");
    EXPECT_TRUE(zero.take());
    EXPECT_EQ(rig.shared.PlayFrom, 1);
    EXPECT_FALSE(rig.TimerPlay.isActive());
    EXPECT_FALSE(rig.Timer1.isActive());

    rig.runUntil("10:00:29");
    EXPECT_EQ(rig.log(), QStringList({"on:1", "play:a"})) << "its zones stay on";
    rig.runUntil("10:00:40");
    // The row's end still sends its usual off and stop0, although the list was given up long
    // before.
    EXPECT_EQ(rig.log(), QStringList({"on:1", "play:a", "off", "stop0"}));
    // Dividing by 1000 compares whole seconds, because the tick that closes the row can fall
    // anywhere within its second.
    EXPECT_EQ(rig.timesOf("off").value(0) / 1000, rig.msAt("10:00:30") / 1000);
}

TEST(PlaylistDriver, TakingPlayerZeroBeforeTheFirstEntryClosesTheRow)
{
    // The list is armed (TimerPlay) but its first entry is not handed out yet.
    Rig rig(kStart);
    rig.general["long"] = {Item("a", 4)};
    rig.setRows({Programme("2", "long", "10:00:10", "", {1})});
    // The first entry is due 500 ms after the start tick, so 100 ms is inside the gap.
    rig.runUntil(Rig::firstTickFrom(rig.msAt("10:00:10")) + 100);
    ASSERT_TRUE(rig.TimerPlay.isActive());
    EXPECT_TRUE(rig.driver.holdsPlayerZero());
    // This calls the driver directly, without PlayerZero in between. The driver already counts as
    // holding the player here, though nothing has been played.
    rig.driver.releasePlayerZero();
    rig.runUntil("10:00:20");
    EXPECT_EQ(rig.log(), QStringList({"on:1", "off"}));
    EXPECT_EQ(rig.shared.PlayFrom, 1);
}

TEST(PlaylistDriver, ReplacedListsLastItemDoesNotSkipTheNewFirstEntry)
{
    Rig rig(kStart);
    // A's item would hand back 300 ms after B's start, before the driver hands out B's first entry.
    rig.general["a"] = {Item("a", 4)};
    rig.soundMs["a"] = 4300;
    rig.general["b"] = {Item("b1", 1), Item("b2", 1)};
    rig.setRows({Programme("2", "a", "10:00:10", "", {1}), Programme("2", "b", "10:00:15", "", {2})});
    rig.runUntil("10:00:30");
    // If the hand-back of a counted for the new list, b1 would be skipped and the log would go
    // straight to b2.
    EXPECT_EQ(rig.log(), QStringList({"on:1", "play:a", "on:2", "play:b1", "play:b2", "off"}));
}

// The bytes waiting at the port when the poll fires, and what the poll must make of them: the
// panel text, any frame sent and whether the timer stays armed.
struct PollCase
{
    const char* name;
    QByteArray input;
    bool linkOn;
    QString panel;
    QStringList sent;
    bool pollsAgain;
};

void PrintTo(const PollCase& c, std::ostream* os)
{
    *os << c.name;
}

class StatusPoll : public ::testing::TestWithParam<PollCase>
{
};

TEST_P(StatusPoll, ReadsTheStatusByte)
{
    const PollCase& c = GetParam();
    Rig rig(kStart);
    // With the scheduler's tick off, whatever reaches the log comes from the poll alone.
    rig.tick.switchOff();
    rig.sender.setLinkOn(c.linkOn);
    // Zone 3 is put into the sender's image without being sent, so an on:3 in the log can only be
    // a resend of that image.
    FenLi(TargetMask::fromText(Zones({3})), rig.sender.image());
    // This marker tells a panel that was left alone from one that was written again.
    rig.panels[5] = "before";
    rig.port.arrive(0, c.input);
    rig.Trec.start();
    rig.runUntil(100);
    EXPECT_EQ(rig.panels[5], c.panel);
    EXPECT_EQ(rig.log(), c.sent);
    EXPECT_EQ(rig.Trec.isActive(), c.pollsAgain);
    EXPECT_EQ(rig.port.InBufferCount(), 0) << "the read takes everything waiting";
}

// In these cases the first byte decides: 7E followed by 04 is a success, and a # in front of 7E
// leaves the panel alone. A failure keeps the poll going with the link off too, but then nothing
// is resent.
INSTANTIATE_TEST_SUITE_P(
    Bytes, StatusPoll,
    ::testing::Values(PollCase{"Success", QByteArray("\x7E\x04", 2), true, "通讯成功", {}, false},
                      PollCase{"FailureResendsStateInForce", QByteArray("\x04", 1), true, "通讯失败", {"on:3"}, true},
                      PollCase{"FailureWithLinkOff", QByteArray("\x04", 1), false, "通讯失败", {}, true},
                      PollCase{"LateAckIsDropped", QByteArray("#\x7E", 2), true, "before", {}, false},
                      PollCase{"NothingWaiting", QByteArray(), true, "before", {}, false}),
    [](const ::testing::TestParamInfo<PollCase>& p) { return std::string(p.param.name); });

TEST(StatusPollResend, FailureAfterAllOffResendsTheLastPackedZones)
{
    Rig rig(kStart);
    rig.setRows({Track("A", "10:00:02", "", {4}, 1)});
    rig.runUntil("10:00:03.000"); // lead, start and play of A
    // The failure is scripted only after A has started, so it answers the close and not the
    // switch-on.
    rig.statusAfterAck = {QByteArray("\x04", 1)};
    rig.runUntil("10:00:06"); // A's close: all off, answered by a failure, resent as the zones in force
    // The resend brings back on:4 and not off, since sending all off leaves the packed zones in
    // the image as they were.
    EXPECT_EQ(rig.log(), QStringList({"on:4", "play:A", "off", "on:4"}));
    EXPECT_EQ(rig.panels[5], "通讯失败");
    EXPECT_FALSE(rig.Trec.isActive()) << "the resend's poll found nothing more";
}

TEST(Sending, TenUnansweredSendsShowTheFailure)
{
    Rig rig(kStart);
    rig.setRows({Track("A", "10:00:01", "", {1}, 1)});
    // Ten is the exact count the log has to show: one attempt fewer or more would fail the
    // comparison.
    rig.failNextSends = 10;
    rig.runUntil("10:00:01.900");
    EXPECT_EQ(rig.log(), QStringList(10, "on:1"));
    EXPECT_EQ(rig.panels[5], "通讯失败");
}

TEST(Sending, AnySendersFrameIsFollowedByThePoll)
{
    Rig rig(kStart);
    rig.tick.switchOff();
    rig.statusAfterAck = {QByteArray("\x7E", 1)};
    rig.sender.sendAllOff(); // as manual control or the player window send
    EXPECT_TRUE(rig.Trec.isActive());
    // The limit is taken from the queue's present time, so the poll gets its 100 ms wherever that
    // time stands after the send.
    rig.runUntil(rig.queue.nowMs() + 100);
    EXPECT_EQ(rig.panels[5], "通讯成功");
}

TEST(Sending, ThePollFollowsEachSchedulerSendAndEachStartWithTheLinkOffToo)
{
    Rig rig(kStart, 1);
    rig.sender.setLinkOn(false);
    // The replacement handler logs the poll and then runs the real one, so the polls show in the
    // log and still do their work.
    rig.Trec.handler = [&rig] {
        rig.events.push_back({rig.queue.nowMs(), QStringLiteral("poll")});
        rig.poll.Trec_Timer();
    };
    rig.setRows({Track("P", "10:00:02", "", {1}, 1), Track("S", "10:00:05", "10:00:07", {2}, 3)});
    // P starts at 10:00:02 and plays for 1 second, so it is closed before the lead of S at
    // 10:00:04. With the link off the log shows no on or off, and the polls alone mark the
    // switching.
    rig.runUntil("10:00:09");
    // Lead and start of P, P's close, lead and start of S, S's end: one poll each, no frame.
    EXPECT_EQ(rig.log(), QStringList({"poll", "poll", "play:P", "poll", "poll", "poll", "play:S", "stop0", "poll"}));
}

} // namespace
