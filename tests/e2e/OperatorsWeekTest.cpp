// An operator's week: the whole console in this process on the demo's data, controller-sim as
// COM1, the private sound server and the built audio library, driven through its windows.
#include "ConsoleRig.h"
#include "SinkMonitor.h"

#include "main/FrmMain.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace halvista;
using namespace halvista::e2e;

namespace {

bool InCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

class OperatorsWeek : public testing::Test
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
        m_rig = std::make_unique<ConsoleRig>();
        ASSERT_TRUE(m_rig->problem().isEmpty()) << qPrintable(m_rig->problem());
    }
    void TearDown() override { m_rig.reset(); }

    std::unique_ptr<SinkMonitor> m_monitor;
    std::unique_ptr<ConsoleRig> m_rig;
};

} // namespace

TEST_F(OperatorsWeek, StartsAndEnds)
{
    ASSERT_TRUE(m_rig->start()) << qPrintable(m_rig->problem());
    EXPECT_EQ(m_rig->air().frames().front().bytes, AllOffFrame());
    EXPECT_GT(Form<FrmMain>().MSF1().rowCount(), 10) << "the demo's day shows";
}
