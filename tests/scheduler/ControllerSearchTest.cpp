// The controller search over COM1 to COM16: real lines from controller-sim, and a scripted port
// on a hand-moved tick for what must cost no probe and no wait.
#include "SimProcess.h"
#include "TestClock.h"

#include "scheduler/ControllerSearch.h"
#include "services/Clock.h"
#include "services/ControllerPort.h"
#include "services/SerialControllerPort.h"

#include <QSerialPort>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace halvista;
using namespace halvista::test;

namespace {

struct Opening
{
    int pass;
    int port;
    int result;
    bool operator==(const Opening&) const = default;
};

} // namespace

TEST(ControllerSearch, PassesOverMissingHeldAndWrongPortsToTheController)
{
    SimProcess garbled({QStringLiteral("--script"), QStringLiteral("probe=garbled")});
    SimProcess held;
    SimProcess controller;
    ASSERT_FALSE(garbled.linePath().isEmpty());
    ASSERT_FALSE(controller.linePath().isEmpty());

    // Another program holds COM4.
    QSerialPort other(held.linePath());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));

    ComPortMap map;
    map.setPath(2, garbled.linePath());
    map.setPath(4, held.linePath());
    map.setPath(6, controller.linePath());
    map.setPath(7, QStringLiteral("/nonexistent/ttyX"));
    SerialControllerPort port(map);
    ControllerSearch search(port);
    std::vector<Opening> openings;
    search.onOpen = [&](int pass, int n, int result) { openings.push_back({pass, n, result}); };

    EXPECT_EQ(search.run(), 6);
    EXPECT_TRUE(port.isOpen());
    const std::vector<Opening> expected = {{1, 1, ControllerPort::kInvalidPort}, {1, 2, 0},
                                           {1, 3, ControllerPort::kInvalidPort}, {1, 4, ControllerPort::kPortInUse},
                                           {1, 5, ControllerPort::kInvalidPort}, {1, 6, 0}};
    EXPECT_EQ(openings, expected);
    EXPECT_EQ(garbled.entries("probe").size(), 1u);
    EXPECT_TRUE(held.entries("probe").empty());
    EXPECT_EQ(controller.entries("probe").size(), 1u);
}

namespace {

// Sixteen ports on one object: which exist, and what each answers to its probe in which pass.
class ScriptedPorts final : public ControllerPort
{
public:
    explicit ScriptedPorts(TestClock& tick) : m_tick(tick) {}

    std::map<int, int> openResult;                   // port -> result; absent ports are missing
    std::map<std::pair<int, int>, QByteArray> reply; // (probe count on port, port) -> reply
    std::map<int, int> probes;                       // port -> probes received
    std::vector<std::uint32_t> probeTicks;

    int open(int n) override
    {
        const auto it = openResult.find(n);
        const int result = it == openResult.end() ? kInvalidPort : it->second;
        if (result == 0) {
            m_open = true;
            m_port = n;
        }
        return result;
    }
    bool isOpen() const override { return m_open; }
    bool isLost() const override { return false; }
    bool write(const QByteArray&) override
    {
        const int count = ++probes[m_port];
        probeTicks.push_back(m_tick.tickMs());
        m_pending = reply[{count, m_port}];
        return true;
    }
    bool waitForReadyRead(int ms) override
    {
        if (!m_pending.isEmpty()) {
            m_tick.advance(5);
            m_buffer += std::exchange(m_pending, {});
            return true;
        }
        m_tick.advance(ms);
        return false;
    }
    QByteArray readAll() override { return std::exchange(m_buffer, {}); }
    qint64 bytesAvailable() const override { return m_buffer.size(); }

protected:
    void closeDevice() override { m_open = false; }

private:
    TestClock& m_tick;
    bool m_open = false;
    int m_port = 0;
    QByteArray m_pending;
    QByteArray m_buffer;
};

struct Scripted
{
    Scripted() { tick.install(); }
    TestClock tick;
    ScriptedPorts ports{tick};
};

} // namespace

TEST(ControllerSearch, PassesAndCostsOnAScriptedLine)
{
    const QByteArray ok = QByteArrayLiteral("#\r");
    struct Case
    {
        const char* name;
        std::map<int, int> exist;
        std::map<std::pair<int, int>, QByteArray> replies;
        int found;
        std::map<int, int> probes;
    };
    const std::vector<Case> cases = {
        {"controller on COM16 only: no second pass", {{16, 0}}, {{{1, 16}, ok}}, 16, {{16, 1}}},
        {"answers only in the second pass", {{3, 0}}, {{{2, 3}, ok}}, 3, {{3, 2}}},
        {"\"#\" anywhere in the reply", {{5, 0}}, {{{1, 5}, QByteArrayLiteral("AB#C\r")}}, 5, {{5, 1}}},
        {"a held port before the controller, in both passes",
         {{1, ControllerPort::kPortInUse}, {2, 0}},
         {{{2, 2}, ok}},
         2,
         {{2, 2}}},
        {"no controller: every open port probed in both passes",
         {{1, 0}, {9, 0}, {10, ControllerPort::kOpenFailed}},
         {{{1, 1}, QByteArrayLiteral("?\r")}},
         0,
         {{1, 2}, {9, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scripted line;
        line.ports.openResult = c.exist;
        line.ports.reply = c.replies;
        EXPECT_EQ(ControllerSearch(line.ports).run(), c.found);
        std::map<int, int> probed;
        for (const auto& [port, count] : line.ports.probes)
            if (count > 0)
                probed[port] = count;
        EXPECT_EQ(probed, c.probes);
    }
}

TEST(ControllerSearch, AMissingPortCostsNoWait)
{
    Scripted line;
    line.ports.openResult = {{8, 0}};
    line.ports.reply = {{{1, 8}, QByteArrayLiteral("#\r")}};
    EXPECT_EQ(ControllerSearch(line.ports).run(), 8);
    // COM1 to COM7 do not exist: the probe of COM8 goes out before the tick has moved at all.
    ASSERT_EQ(line.ports.probeTicks.size(), 1u);
    EXPECT_EQ(line.ports.probeTicks[0], 0u);

    Scripted silent;
    silent.ports.openResult = {{8, 0}};
    EXPECT_EQ(ControllerSearch(silent.ports).run(), 0);
    // Only the silent port's two probes waited, 3000 ms each.
    EXPECT_EQ(silent.tick.tickMs(), 6000u);
}
