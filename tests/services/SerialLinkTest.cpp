// The link over a real line: Qt SerialPort on a pseudo-terminal served by controller-sim.
#include "ControllerSimProcess.h"
#include "TestClock.h"
#include "WaitFor.h"
#include "services/ControllerLink.h"
#include "services/FrameSender.h"
#include "services/QtTimerPort.h"
#include "services/SerialControllerPort.h"
#include "services/SharedState.h"
#include "services/StateImage.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;
using controllersim::EntriesOf;
using controllersim::SimLogEntry;

namespace {

constexpr int kCom = 3;
// Time-outs on a tick twice as fast as real time: a frame's 1000 ms take 500 ms, which still
// leaves a loaded machine ample time for the simulator's prompt answers.
constexpr std::uint32_t kSpeedUp = 2;

std::vector<std::uint8_t> ToVector(const QByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Input that arrives after an exchange, read without running the event loop.
QByteArray LaterInput(ControllerPort& port, int timeoutMs = 2000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (port.InBufferCount() == 0 && !deadline.hasExpired())
        QThread::msleep(2);
    return port.Input();
}

class SerialLink : public testing::Test
{
protected:
    // Starts the simulator with `args` and opens the console's side of its line.
    void startSim(const QStringList& args = {})
    {
        ASSERT_TRUE(m_dir.isValid());
        m_sim = std::make_unique<ControllerSimProcess>(m_dir.path(), kCom, args);
        ASSERT_TRUE(m_sim->start());
        m_port = std::make_unique<SerialControllerPort>(ComPortMap::load(m_dir.path()));
        ASSERT_EQ(m_port->open(kCom), 0);
    }

    void connect(FrameSender& s)
    {
        s.setPort(m_port.get());
        s.setLinkOn(true);
    }

    std::size_t framesLogged() const { return EntriesOf(m_sim->log(), "frame").size(); }

    QTemporaryDir m_dir;
    std::unique_ptr<ControllerSimProcess> m_sim;
    std::unique_ptr<SerialControllerPort> m_port;
};

} // namespace

TEST_F(SerialLink, OpenTellsMissingPortsFromPortsInUse)
{
    startSim();
    // comports.ini lists COM3 only; COM1 would be /dev/ttyS0 without the file.
    SerialControllerPort other(ComPortMap::load(m_dir.path()));
    EXPECT_EQ(other.open(1), ControllerPort::kInvalidPort);
    EXPECT_EQ(other.open(0), ControllerPort::kInvalidPort);
    EXPECT_EQ(other.open(17), ControllerPort::kInvalidPort);
    ComPortMap gone;
    gone.setPath(kCom, m_dir.filePath(QStringLiteral("no-such-tty")));
    SerialControllerPort missing(gone);
    EXPECT_EQ(missing.open(kCom), ControllerPort::kInvalidPort);

    EXPECT_EQ(other.open(kCom), ControllerPort::kPortInUse);
    EXPECT_FALSE(other.isOpen());
    m_port->close();
    EXPECT_EQ(other.open(kCom), 0);
    EXPECT_TRUE(other.isOpen());
    // The line set up again after the close answers as before.
    EXPECT_EQ(ProbeLink(other), QByteArray("#\r"));
}

TEST_F(SerialLink, LineSettingsAndExactBytes)
{
    startSim();
    EXPECT_EQ(ProbeLink(*m_port), QByteArray("#\r"));
    StateBytes image = AllOffImage();
    image[0] = 0xFE;
    image[1] = 0xFD;
    image[32] = 0xDF;
    image[34] = 0xF3;
    const QByteArray frame = StateFrame(image);
    EXPECT_TRUE(SendFrame(*m_port, frame));

    ASSERT_TRUE(m_sim->waitForLog([](const auto& log) { return !EntriesOf(log, "frame").empty(); }));
    const auto log = m_sim->log();
    // The line as the console set it up, seen from the controller's side before the probe.
    std::string settings;
    for (const SimLogEntry& entry : log) {
        if (entry.kind == "probe")
            break;
        if (entry.kind == "line")
            settings = entry.text;
    }
    EXPECT_EQ(settings, "9600 8N1 raw");
    const auto probes = EntriesOf(log, "probe");
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].bytes, ToVector(ProbeRequest()));
    const auto frames = EntriesOf(log, "frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes, ToVector(frame));
    EXPECT_TRUE(EntriesOf(log, "junk").empty());
}

TEST_F(SerialLink, ProbeReplies)
{
    struct Case
    {
        const char* script;
        QByteArray reply;
    };
    const Case cases[] = {
        {"probe=ok", "#\r"},        {"probe=split:100", "#\r"}, // the CR in a later read
        {"probe=wrapped", "A#B\r"},                             // "#" among other bytes
        {"probe=garbled", "ERR\r"},                             // a CR but no "#"
        {"probe=silent", ""},       {"probe=late:2500", ""},    // after the probe's 3000 ms
    };
    TestClock clock;
    clock.runReal(kSpeedUp).install();
    for (const Case& c : cases) {
        m_sim.reset();
        m_port.reset();
        startSim({QStringLiteral("--script"), QString::fromLatin1(c.script)});
        EXPECT_EQ(ProbeLink(*m_port), c.reply) << c.script;
    }
}

TEST_F(SerialLink, SendsUntilTheControllerAcknowledges)
{
    struct Case
    {
        const char* script;
        FrameOutcome outcome;
        int sends;
    };
    const Case cases[] = {
        {"frame=ok", FrameOutcome::Acknowledged, 1},
        {"frame@1-3=silent", FrameOutcome::Acknowledged, 4},
        {"frame@1-2=garbled;frame@3=split:50", FrameOutcome::Acknowledged, 3},
        {"frame=silent", FrameOutcome::Unacknowledged, 10},
    };
    TestClock clock;
    clock.runReal(kSpeedUp).install();
    for (const Case& c : cases) {
        m_sim.reset();
        m_port.reset();
        startSim({QStringLiteral("--script"), QString::fromLatin1(c.script)});
        FrameSender s{Module1(), StateImage()};
        connect(s);
        const FrameReport report = s.sendAllOff();
        EXPECT_EQ(report.outcome, c.outcome) << c.script;
        EXPECT_EQ(report.sends, c.sends) << c.script;
        EXPECT_TRUE(m_sim->waitForLog([&](const auto& log) {
            return EntriesOf(log, "frame").size() >= std::size_t(c.sends);
        })) << c.script;
        QThread::msleep(50);
        EXPECT_EQ(framesLogged(), std::size_t(c.sends)) << c.script;
    }
}

TEST_F(SerialLink, StaleAcknowledgementDoesNotCountForTheNextFrame)
{
    TestClock clock;
    clock.runReal(kSpeedUp).install();
    // The "#" comes 1500 ms after the first frame, a second after that frame's wait of 1000 ms on
    // the sped-up tick (500 ms real) has ended: only a stall of a whole second could let it count.
    startSim({QStringLiteral("--script"), QStringLiteral("frame@1=late:1500,status=none;frame@2=silent")});
    EXPECT_FALSE(SendFrame(*m_port, AllOffFrame()));
    // The late "#" waits at the console's side of the line before the next frame is written.
    ASSERT_TRUE(m_sim->waitForLog([](const auto& log) { return !EntriesOf(log, "reply").empty(); }));
    QDeadlineTimer arrived(5000);
    while (m_port->InBufferCount() == 0 && !arrived.hasExpired())
        QThread::msleep(2);
    ASSERT_GT(m_port->InBufferCount(), 0) << "the late \"#\" never reached the console's side";
    EXPECT_FALSE(SendFrame(*m_port, AllOffFrame()));
}

TEST_F(SerialLink, StatusByteStaysForThePoll)
{
    struct Case
    {
        QStringList args;
        QByteArray after;
    };
    const Case cases[] = {
        {{}, "\x7E"},
        {{QStringLiteral("--status-delay"), QStringLiteral("0")}, "\x7E"},
        {{QStringLiteral("--status"), QStringLiteral("04")}, "\x04"},
        {{QStringLiteral("--script"), QStringLiteral("frame=wrapped")}, "B\x7E"},
    };
    for (const Case& c : cases) {
        m_sim.reset();
        m_port.reset();
        startSim(c.args);
        ASSERT_TRUE(SendFrame(*m_port, AllOffFrame())) << c.args.join(' ').toStdString();
        QByteArray after = LaterInput(*m_port);
        if (after.size() < c.after.size())
            after += LaterInput(*m_port);
        EXPECT_EQ(after, c.after) << c.args.join(' ').toStdString();
    }
}

TEST_F(SerialLink, HangupMidSendIsALostPort)
{
    // The line behind a link of the test's own, gone with the line: the pseudo-terminal's own path
    // may name another test's line a moment later, and the sender tries the path again.
    startSim({QStringLiteral("--link"), m_dir.filePath(QStringLiteral("ttyCOM3")), QStringLiteral("--script"),
              QStringLiteral("frame=hangup")});
    FrameSender s{Module1(), StateImage()};
    connect(s);
    std::vector<FrameOutcome> failures;
    s.setFailureHook([&](FrameOutcome outcome) { failures.push_back(outcome); });

    FrameReport report = s.sendAllOff();
    EXPECT_EQ(report.outcome, FrameOutcome::PortLost);
    EXPECT_EQ(report.sends, 1);
    EXPECT_TRUE(m_port->isLost());
    EXPECT_FALSE(m_port->isOpen());

    report = s.sendStateFrame();
    EXPECT_EQ(report.outcome, FrameOutcome::PortLost);
    EXPECT_EQ(report.sends, 0);
    EXPECT_EQ(failures, (std::vector<FrameOutcome>{FrameOutcome::PortLost, FrameOutcome::PortLost}));
    EXPECT_EQ(m_port->InBufferCount(), 0);
    EXPECT_TRUE(m_port->Input().isEmpty());
    EXPECT_TRUE(ProbeLink(*m_port).isEmpty());
}

TEST_F(SerialLink, NoEventIsHandledDuringASend)
{
    startSim({QStringLiteral("--script"), QStringLiteral("frame=silent")});
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    EXPECT_FALSE(SendFrame(*m_port, AllOffFrame()));
    EXPECT_FALSE(fired);
    EXPECT_TRUE(WaitFor([&] { return fired; }, 1000));
}

// The line hung up between frames: the port's own error tells it at once, with no frame sent; while
// the path is missing a reopen costs next to nothing; the controller back behind the same path gets
// the current state at the next try, and the link shows good again.
TEST_F(SerialLink, LostBetweenFramesAndBackOnTheSamePath)
{
    const QString link = m_dir.filePath(QStringLiteral("ttyCOM3"));
    startSim({QStringLiteral("--link"), link});
    FrameSender s{Module1(), StateImage()};
    connect(s);
    QtTimerPort reopen(FrameSender::kReopenMs, [&] { s.reopenLostPort(); });
    s.setReopenTimer(&reopen);
    QStringList shown;
    s.setFailureHook([&](FrameOutcome) { shown << QStringLiteral("通讯失败"); });
    s.setRecoveryHook([&] { shown << QStringLiteral("通讯成功"); });
    StateImage()[0] = 0xFE; // a row's zone
    ASSERT_EQ(s.sendStateFrame().outcome, FrameOutcome::Acknowledged);
    ASSERT_TRUE(m_sim->waitForLog([](const auto& log) { return !EntriesOf(log, "frame").empty(); }));
    const std::size_t framesBefore = framesLogged();

    m_sim->stop();
    EXPECT_TRUE(WaitFor([&] { return !shown.isEmpty(); }, 1500)) << "the loss was not seen between frames";
    EXPECT_EQ(shown, QStringList{QStringLiteral("通讯失败")});
    EXPECT_TRUE(m_port->isLost());
    EXPECT_FALSE(m_port->isOpen());
    EXPECT_TRUE(reopen.isActive());

    ASSERT_FALSE(QFileInfo::exists(link));
    QElapsedTimer cost;
    cost.start();
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(m_port->reopen());
    // A try looks the path up and gives up, well under a millisecond; a second for twenty leaves a
    // busy machine room and still fails a try that waits 50 ms or more for the device.
    EXPECT_LT(cost.elapsed(), 1000) << "twenty tries on a missing path";

    ASSERT_TRUE(m_sim->restart());
    EXPECT_TRUE(WaitFor([&] { return shown.size() == 2; }, 2500)) << "not opened again within a second's try";
    EXPECT_EQ(shown.value(1), QStringLiteral("通讯成功"));
    Pump(1200);
    const auto frames = EntriesOf(m_sim->log(), "frame");
    ASSERT_EQ(frames.size(), framesBefore + 1) << "the state once, and nothing else";
    EXPECT_EQ(frames.back().bytes, ToVector(StateFrame()));
    EXPECT_FALSE(reopen.isActive());
    StateImage() = AllOffImage();
}
