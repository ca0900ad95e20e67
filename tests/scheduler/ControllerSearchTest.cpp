// The controller search over COM1 to COM16: real lines from controller-sim, and a scripted port
// on a hand-moved tick for what must cost no probe and no wait.
#include "FakeControllerPort.h"
#include "SimProcess.h"
#include "TestClock.h"

#include "scheduler/ControllerSearch.h"
#include "services/Clock.h"
#include "services/ControllerPort.h"
#include "services/SerialControllerPort.h"

#include <QSerialPort>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace halvista;
using namespace halvista::test;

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
    // What each port's opening tells the search is the serial port's own (SerialLinkTest); here the
    // search passes over each to the controller in the first pass.
    EXPECT_EQ(ControllerSearch(port).run(), 6);
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(garbled.entries("probe").size(), 1u);
    EXPECT_TRUE(held.entries("probe").empty());
    EXPECT_EQ(controller.entries("probe").size(), 1u);
}

namespace {

// Sixteen ports on one line: which exist (absent ones are missing), and what each answers, 5 ms
// after it, to its probe in which pass.
struct Scripted
{
    Scripted()
    {
        tick.install();
        port.openResult = [this](int n) {
            const auto it = exist.find(n);
            return it == exist.end() ? ControllerPort::kInvalidPort : it->second;
        };
        port.onWrite = [this](const QByteArray&, int) {
            const int n = port.portNumber();
            const auto it = reply.find({++probes[n], n});
            if (it != reply.end())
                port.arrive(5, it->second);
        };
    }

    TestClock tick;
    FakeControllerPort port{tick};
    std::map<int, int> exist;                        // port -> result of opening it
    std::map<std::pair<int, int>, QByteArray> reply; // (probe count on port, port) -> reply
    std::map<int, int> probes;                       // port -> probes received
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
        line.exist = c.exist;
        line.reply = c.replies;
        EXPECT_EQ(ControllerSearch(line.port).run(), c.found);
        std::map<int, int> probed;
        for (const auto& [port, count] : line.probes)
            if (count > 0)
                probed[port] = count;
        EXPECT_EQ(probed, c.probes);
    }
}

TEST(ControllerSearch, AMissingPortCostsNoWait)
{
    Scripted line;
    line.exist = {{8, 0}};
    line.reply = {{{1, 8}, QByteArrayLiteral("#\r")}};
    EXPECT_EQ(ControllerSearch(line.port).run(), 8);
    // COM1 to COM7 do not exist: the probe of COM8 goes out before the tick has moved at all.
    ASSERT_EQ(line.port.writes().size(), 1u);
    EXPECT_EQ(line.port.writes()[0].tick, 0u);

    Scripted silent;
    silent.exist = {{8, 0}};
    EXPECT_EQ(ControllerSearch(silent.port).run(), 0);
    // Only the silent port's two probes waited, 3000 ms each.
    EXPECT_EQ(silent.tick.tickMs(), 6000u);
}
