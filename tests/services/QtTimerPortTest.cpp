#include "WaitFor.h"

#include "services/QtTimerPort.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// The scheduler's timers fire once per start and are re-armed by their handlers, never free-running.
TEST(QtTimerPort, FiresOncePerStart)
{
    int fired = 0;
    QtTimerPort timer(20, [&] { ++fired; });
    EXPECT_FALSE(timer.isActive());
    timer.start();
    EXPECT_TRUE(timer.isActive());
    ASSERT_TRUE(WaitFor([&] { return fired == 1; }, 2000));
    EXPECT_FALSE(timer.isActive());
    Pump(100);
    EXPECT_EQ(fired, 1);

    timer.start();
    timer.stop();
    Pump(100);
    EXPECT_EQ(fired, 1) << "a stopped timer does not fire";
}

} // namespace
