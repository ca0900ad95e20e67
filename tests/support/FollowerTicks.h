#pragma once

#include "TestClock.h"

#include "services/player/FrmPlayLogic.h"

#include <cstdint>

namespace halvista::test {

// The player window's follower (Timer1) on a test's clock stepped a millisecond at a time: it
// ticks every interval from the millisecond it was first seen switched on.
class FollowerTicks
{
public:
    // Once a millisecond, after the test's own timers of that millisecond.
    void run(const TestClock& clock, FrmPlayLogic& player)
    {
        const bool on = player.Timer1Enabled();
        if (on && !m_was)
            m_since = clock.tickMs();
        if (on && clock.tickMs() != m_since && (clock.tickMs() - m_since) % FrmPlayLogic::kTimer1IntervalMs == 0)
            player.Timer1Tick();
        m_was = player.Timer1Enabled();
    }

private:
    bool m_was = false;
    std::uint32_t m_since = 0;
};

} // namespace halvista::test
