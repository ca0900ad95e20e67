#pragma once

#include "TestClock.h"

#include "services/player/FrmPlayLogic.h"

#include <cstdint>

namespace halvista::test {

// The player window's follower (Timer1) on a test's clock stepped a millisecond at a time: it
// ticks when the window's timer would, the interval (or less, near an item's end) after it was
// first seen switched on or after its last tick.
class FollowerTicks
{
public:
    // Once a millisecond, after the test's own timers of that millisecond.
    void run(const TestClock& clock, FrmPlayLogic& player)
    {
        const bool on = player.Timer1Enabled();
        if (on && !m_was)
            m_due = clock.tickMs() + std::uint32_t(player.Timer1DueMs());
        if (on && clock.tickMs() == m_due) {
            player.Timer1Tick();
            m_due = clock.tickMs() + std::uint32_t(player.Timer1DueMs());
        }
        m_was = player.Timer1Enabled();
    }

private:
    bool m_was = false;
    std::uint32_t m_due = 0;
};

} // namespace halvista::test
