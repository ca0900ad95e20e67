// The link primitives and the senders' convention on a scripted port and a hand-moved tick.
#include "FakeControllerPort.h"
#include "FakeTimers.h"

#include "services/ControllerLink.h"
#include "services/FrameSender.h"
#include "services/SharedState.h"
#include "services/StateImage.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

struct Line
{
    explicit Line(std::uint32_t start = 1000) : clock({}, start), port(clock) { clock.install(); }
    std::uint32_t elapsedSince(std::uint32_t t0) const { return clock.tickMs() - t0; }

    TestClock clock;
    FakeControllerPort port;
};

} // namespace

TEST(StateImage, StartsAllOffAndFramesKeepTheirBytes)
{
    const QByteArray allOff = QByteArray(1, char(0x89)) + QByteArray(35, char(0xFF));
    EXPECT_EQ(AllOffFrame(), allOff);
    // Before anything is packed, a resend of the image must not switch anything on.
    EXPECT_EQ(StateFrame(), allOff);

    StateBytes image = AllOffImage();
    image[0] = 0x00;
    image[34] = 0xF7;
    const QByteArray frame = StateFrame(image);
    ASSERT_EQ(frame.size(), 36);
    EXPECT_EQ(quint8(frame[0]), 0x89);
    EXPECT_EQ(quint8(frame[1]), 0x00);
    EXPECT_EQ(quint8(frame[35]), 0xF7);
}

TEST(ControllerLink, ProbeWritesTheRequestBytes)
{
    Line line;
    line.port.arrive(5, "#\r");
    EXPECT_EQ(ProbeLink(line.port), QByteArray("#\r"));
    ASSERT_EQ(line.port.writes().size(), 1u);
    EXPECT_EQ(line.port.writes()[0].bytes, Bytes({0x24, 0x31, 0x32, 0x33, 0x0D}));
}

// Time-outs end exactly at their length on the tick, also across its wrap at 2^32.
struct TimeoutCase
{
    const char* name;
    std::uint32_t start;
    bool probe;
    int replyAfter; // -1: no reply
    bool answered;
    std::uint32_t elapsed;
};

class LinkTimeout : public testing::TestWithParam<TimeoutCase>
{
};

TEST_P(LinkTimeout, EndsOnTheTick)
{
    const TimeoutCase& c = GetParam();
    Line line(c.start);
    if (c.replyAfter >= 0)
        line.port.arrive(std::uint32_t(c.replyAfter), c.probe ? "#\r" : "#");
    const std::uint32_t t0 = line.clock.tickMs();
    const bool answered = c.probe ? !ProbeLink(line.port).isEmpty() : SendFrame(line.port, AllOffFrame());
    EXPECT_EQ(answered, c.answered);
    EXPECT_EQ(line.elapsedSince(t0), c.elapsed);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkTimeout,
                         testing::Values(TimeoutCase{"probe_silent", 1000, true, -1, false, 3000},
                                         TimeoutCase{"probe_last_moment", 1000, true, 2999, true, 2999},
                                         TimeoutCase{"probe_too_late", 1000, true, 3001, false, 3000},
                                         TimeoutCase{"probe_silent_across_wrap", 0xFFFFFF00u, true, -1, false, 3000},
                                         TimeoutCase{"frame_silent", 1000, false, -1, false, 1000},
                                         TimeoutCase{"frame_ack_across_wrap", 0xFFFFFFF0u, false, 900, true, 900},
                                         TimeoutCase{"frame_too_late", 1000, false, 1001, false, 1000},
                                         TimeoutCase{"frame_silent_across_wrap", 0xFFFFFFFFu, false, -1, false, 1000}),
                         [](const auto& p) { return std::string(p.param.name); });

// The same time-outs on a tick that starts part-way into its millisecond and moves a microsecond
// at every reading: the whole milliseconds read pass a boundary before the wait has waited out
// the one it started in. It still lasts its full length, and overshoots it by less than a
// millisecond (its last look is rounded up).
struct PhaseCase
{
    const char* name;
    std::uint32_t start;
    std::uint32_t phaseUs;
    bool probe;
};

class LinkTimeoutPhase : public testing::TestWithParam<PhaseCase>
{
};

TEST_P(LinkTimeoutPhase, LastsItsFullLength)
{
    const PhaseCase& c = GetParam();
    Line line(c.start);
    line.clock.setPhaseUs(c.phaseUs).stepEveryReadUs(1);
    const std::uint64_t timeoutUs = std::uint64_t(c.probe ? kProbeTimeoutMs : kFrameTimeoutMs) * 1000;
    const std::uint64_t t0 = line.clock.tickUs();
    const bool answered = c.probe ? !ProbeLink(line.port).isEmpty() : SendFrame(line.port, AllOffFrame());
    EXPECT_FALSE(answered);
    const std::uint64_t waited = line.clock.lastTickUs() - t0;
    EXPECT_GE(waited, timeoutUs);
    EXPECT_LT(waited, timeoutUs + 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkTimeoutPhase,
                         testing::Values(PhaseCase{"frame_phase_600", 1000, 600, false},
                                         PhaseCase{"frame_phase_900_across_wrap", 0xFFFFFFFFu, 900, false},
                                         PhaseCase{"frame_phase_600_across_wrap", 0xFFFFFE00u, 600, false},
                                         PhaseCase{"probe_phase_750_across_wrap", 0xFFFFFF00u, 750, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ControllerLink, WaitReadsAtLeastOnceWithoutTime)
{
    for (int timeout : {0, -5}) {
        Line line;
        line.port.arrive(0, "xx#");
        EXPECT_EQ(WaitReply(line.port, "#", timeout), QByteArray("xx#")) << timeout;

        const std::uint32_t t0 = line.clock.tickMs();
        EXPECT_TRUE(WaitReply(line.port, "#", timeout).isEmpty()) << timeout;
        EXPECT_EQ(line.elapsedSince(t0), 0u) << timeout;
    }
}

// What the controller's bytes look like on the line, and what the link makes of them.
TEST(ControllerLink, ReplyShapes)
{
    { // A probe reply split across reads is collected up to its CR.
        Line line;
        line.port.arrive(10, "#");
        line.port.arrive(50, "\r");
        const std::uint32_t t0 = line.clock.tickMs();
        EXPECT_EQ(ProbeLink(line.port), QByteArray("#\r"));
        EXPECT_EQ(line.elapsedSince(t0), 50u);
    }
    { // A CR without "#" ends the probe early; the port search rejects it.
        Line line;
        line.port.arrive(10, "ERR\r");
        const std::uint32_t t0 = line.clock.tickMs();
        EXPECT_EQ(ProbeLink(line.port), QByteArray("ERR\r"));
        EXPECT_EQ(line.elapsedSince(t0), 10u);
    }
    { // An acknowledgement split from stray bytes in another read.
        Line line;
        line.port.onWrite = [&](const QByteArray&, int) {
            line.port.arrive(10, "U");
            line.port.arrive(30, "#");
        };
        EXPECT_TRUE(SendFrame(line.port, AllOffFrame()));
    }
    { // An acknowledgement inside other bytes: what follows it stays for the status poll.
        Line line;
        line.port.onWrite = [&](const QByteArray&, int) { line.port.arrive(5, "A#B"); };
        EXPECT_TRUE(SendFrame(line.port, AllOffFrame()));
        EXPECT_EQ(line.port.InBufferCount(), 1);
        EXPECT_EQ(line.port.Input(), QByteArray("B"));
    }
    { // The status byte in the same read as the "#" is still there for the poll.
        Line line;
        line.port.onWrite = [&](const QByteArray&, int) { line.port.arrive(5, Bytes({'#', 0x7E})); };
        EXPECT_TRUE(SendFrame(line.port, AllOffFrame()));
        EXPECT_EQ(line.port.Input(), Bytes({0x7E}));
    }
    { // A "#" left over from an earlier exchange does not acknowledge the next frame.
        Line line;
        line.port.arrive(0, "#");
        line.port.waitForReadyRead(0);
        const std::uint32_t t0 = line.clock.tickMs();
        EXPECT_FALSE(SendFrame(line.port, AllOffFrame()));
        EXPECT_EQ(line.elapsedSince(t0), 1000u);
    }
}

// The senders' convention: how many sends, what is reported, and that the poll is armed.
struct SenderCase
{
    const char* name;
    bool linkOn;
    int ackOnSend; // 0: never
    FrameOutcome outcome;
    int sends;
    std::uint32_t elapsed;
};

class SenderConvention : public testing::TestWithParam<SenderCase>
{
};

TEST_P(SenderConvention, SendsUntilAcknowledged)
{
    const SenderCase& c = GetParam();
    Line line;
    line.port.onWrite = [&](const QByteArray&, int count) {
        if (count == c.ackOnSend)
            line.port.arrive(20, "#");
    };
    FrameSender sender{Module1(), StateImage()};
    sender.setPort(&line.port);
    sender.setLinkOn(c.linkOn);
    int polls = 0;
    std::vector<FrameOutcome> failures;
    sender.setStatusPollHook([&] { ++polls; });
    sender.setFailureHook([&](FrameOutcome outcome) { failures.push_back(outcome); });

    const std::uint32_t t0 = line.clock.tickMs();
    const FrameReport report = sender.sendAllOff();
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.sends, c.sends);
    EXPECT_EQ(int(line.port.writes().size()), c.sends);
    for (const auto& write : line.port.writes())
        EXPECT_EQ(write.bytes, AllOffFrame());
    EXPECT_EQ(line.elapsedSince(t0), c.elapsed);
    EXPECT_EQ(polls, 1);
    const bool failed = c.outcome == FrameOutcome::Unacknowledged || c.outcome == FrameOutcome::PortLost;
    EXPECT_EQ(failures, failed ? std::vector<FrameOutcome>{c.outcome} : std::vector<FrameOutcome>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, SenderConvention,
                         testing::Values(SenderCase{"first", true, 1, FrameOutcome::Acknowledged, 1, 20},
                                         SenderCase{"fourth", true, 4, FrameOutcome::Acknowledged, 4, 3020},
                                         SenderCase{"tenth", true, 10, FrameOutcome::Acknowledged, 10, 9020},
                                         SenderCase{"never", true, 0, FrameOutcome::Unacknowledged, 10, 10000},
                                         SenderCase{"link_off", false, 1, FrameOutcome::LinkOff, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SenderConvention, LostPortFailsAtOnceAfterwards)
{
    Line line;
    line.port.onWrite = [&](const QByteArray&, int) { line.port.dropAfter(100); };
    FrameSender sender{Module1(), StateImage()};
    sender.setPort(&line.port);
    sender.setLinkOn(true);
    int failures = 0;
    sender.setFailureHook([&](FrameOutcome outcome) {
        EXPECT_EQ(outcome, FrameOutcome::PortLost);
        ++failures;
    });

    std::uint32_t t0 = line.clock.tickMs();
    FrameReport report = sender.sendAllOff();
    EXPECT_EQ(report.outcome, FrameOutcome::PortLost);
    EXPECT_EQ(report.sends, 1);
    EXPECT_EQ(line.elapsedSince(t0), 100u);

    t0 = line.clock.tickMs();
    report = sender.sendStateFrame();
    EXPECT_EQ(report.outcome, FrameOutcome::PortLost);
    EXPECT_EQ(report.sends, 0);
    EXPECT_EQ(line.elapsedSince(t0), 0u);
    EXPECT_EQ(line.port.writes().size(), 1u);
    EXPECT_EQ(failures, 2);
}

// The sender watching its port between frames, on a scripted line and a reopen timer of the test clock.
struct Watch
{
    Watch()
    {
        sender.setPort(&line.port);
        sender.setLinkOn(true);
        sender.setReopenTimer(&reopen);
        reopen.handler = [this] { sender.reopenLostPort(); };
        sender.setFailureHook([this](FrameOutcome) { shown.push_back({line.clock.tickMs(), "通讯失败"}); });
        sender.setRecoveryHook([this] { shown.push_back({line.clock.tickMs(), "通讯成功"}); });
        sender.setStatusPollHook([this] { ++polls; });
        // The controller acknowledges every frame 20 ms after it.
        line.port.onWrite = [this](const QByteArray&, int) { line.port.arrive(20, "#"); };
    }
    ~Watch() { StateImage() = AllOffImage(); }

    Line line;
    FrameSender sender{Module1(), StateImage()};
    TimerQueue timers{line.clock};
    FakeTimer& reopen = timers.make(FrameSender::kReopenMs);
    std::vector<std::pair<std::uint32_t, QString>> shown; // link texts with their ticks
    int polls = 0;
};

TEST(LostPortWatch, SeenAtOnceTriedEverySecondAndTheStateSentOnceBack)
{
    Watch w;
    StateImage()[0] = 0xFE; // terminal 0 of a running row
    w.line.clock.setTick(1500);
    w.line.port.hangUp();
    EXPECT_EQ(w.shown, (std::vector<std::pair<std::uint32_t, QString>>{{1500, "通讯失败"}}));
    EXPECT_TRUE(w.line.port.writes().empty()) << "seen without a frame";

    w.timers.runUntil(4000);
    EXPECT_EQ(w.line.port.reopens, (std::vector<std::uint32_t>{2500, 3500}));
    EXPECT_TRUE(w.line.port.writes().empty());
    EXPECT_EQ(w.polls, 0);

    w.line.port.pathBack = true;
    w.timers.runUntil(9000);
    EXPECT_EQ(w.line.port.reopens, (std::vector<std::uint32_t>{2500, 3500, 4500}));
    ASSERT_EQ(w.line.port.writes().size(), 1u) << "one frame, and no reopen after the port is back";
    EXPECT_EQ(w.line.port.writes()[0].tick, 4500u);
    EXPECT_EQ(w.line.port.writes()[0].bytes, StateFrame());
    EXPECT_EQ(quint8(w.line.port.writes()[0].bytes[1]), 0xFE);
    EXPECT_EQ(w.shown.back(), (std::pair<std::uint32_t, QString>{4520, "通讯成功"}));
    EXPECT_EQ(w.shown.size(), 2u);
    EXPECT_EQ(w.polls, 1) << "the status poll follows the frame";
    EXPECT_FALSE(w.reopen.isActive());
}

// The watch does not fight a sender's own reopen, nor send twice; a loss within a send is told once,
// by the send; with the link off nothing is watched.
TEST(LostPortWatch, LeavesSendersAlone)
{
    { // A sender's frame finds the port back first: it goes out alone, and the timer finds nothing to do.
        Watch w;
        w.line.port.hangUp();
        w.line.port.pathBack = true;
        w.line.clock.advance(300);
        EXPECT_EQ(w.sender.sendAllOff().outcome, FrameOutcome::Acknowledged);
        w.timers.runUntil(w.line.clock.tickMs() + 5000);
        EXPECT_EQ(w.line.port.reopens.size(), 1u);
        ASSERT_EQ(w.line.port.writes().size(), 1u);
        EXPECT_EQ(w.line.port.writes()[0].bytes, AllOffFrame());
        EXPECT_EQ(w.shown.size(), 2u);
        EXPECT_EQ(w.shown.back().second, "通讯成功");
    }
    { // Lost inside a send: one report, then the watch takes over.
        Watch w;
        w.line.port.onWrite = [&](const QByteArray&, int) { w.line.port.dropAfter(100); };
        const std::uint32_t t0 = w.line.clock.tickMs();
        EXPECT_EQ(w.sender.sendAllOff().outcome, FrameOutcome::PortLost);
        EXPECT_EQ(w.shown, (std::vector<std::pair<std::uint32_t, QString>>{{t0 + 100, "通讯失败"}}));
        EXPECT_TRUE(w.reopen.isActive());
        w.line.port.pathBack = true;
        w.line.port.onWrite = [&](const QByteArray&, int) { w.line.port.arrive(20, "#"); };
        w.timers.runUntil(t0 + 1200);
        ASSERT_EQ(w.line.port.writes().size(), 2u);
        EXPECT_EQ(w.line.port.writes()[1].bytes, StateFrame());
        EXPECT_EQ(w.line.port.writes()[1].tick, t0 + 1100);
    }
    { // No controller was found: a loss is nobody's news.
        Watch w;
        w.sender.setLinkOn(false);
        w.line.port.hangUp();
        EXPECT_TRUE(w.shown.empty());
        EXPECT_FALSE(w.reopen.isActive());
    }
    { // A sender let go of the port hears nothing from it.
        Watch w;
        w.sender.setPort(nullptr);
        w.line.port.hangUp();
        EXPECT_TRUE(w.shown.empty());
        EXPECT_FALSE(w.reopen.isActive());
    }
}

// Once back, the controller gets what the console last asked for: the current state, or all off after
// an all-off frame (acknowledged before the loss, or tried while it lasted), so the zones of a row that
// has ended, which the image still holds, never come back on.
TEST(LostPortWatch, BackAfterAnAllOffSwitchesNothingOn)
{
    enum Frame {
        None,
        State,
        AllOff
    };
    struct Case
    {
        const char* name;
        Frame before;
        Frame during;
        Frame back;
    };
    const Case cases[] = {
        {"row running", State, None, State},
        {"row closed before the loss", AllOff, None, AllOff},
        {"row closed during the loss", State, AllOff, AllOff},
        {"row started during the loss", AllOff, State, State},
    };
    for (const Case& c : cases) {
        Watch w;
        StateImage()[0] = 0xFE;
        const auto send = [&](Frame f) { return f == State ? w.sender.sendStateFrame() : w.sender.sendAllOff(); };
        ASSERT_EQ(send(c.before).outcome, FrameOutcome::Acknowledged) << c.name;
        w.line.port.hangUp();
        if (c.during != None) {
            EXPECT_EQ(send(c.during).outcome, FrameOutcome::PortLost) << c.name;
        }
        w.line.port.pathBack = true;
        w.timers.runUntil(w.line.clock.tickMs() + 1000);
        ASSERT_EQ(w.line.port.writes().size(), 2u) << c.name;
        EXPECT_EQ(w.line.port.writes()[1].bytes, c.back == State ? StateFrame() : AllOffFrame()) << c.name;
        EXPECT_EQ(w.shown.back().second, "通讯成功") << c.name;
    }
}
