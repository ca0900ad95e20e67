#pragma once

#include "scheduler/SchedulerActions.h"
#include "scheduler/SchedulerWiring.h"

namespace halvista {

// The handler of TimerPlay: hands the player window the next entry of the scheduled playlist, or
// closes the row after the last one. The player window advances SchedIndex and re-arms the timer.
class PlaylistDriver
{
public:
    static constexpr int kIntervalMs = 500;

    explicit PlaylistDriver(const SchedulerWiring& wiring);

    void TimerPlay_Timer();

private:
    void closeRow();

    SchedulerWiring m_w;
    SchedulerActions m_actions;
};

} // namespace halvista
