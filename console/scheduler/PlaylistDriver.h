#pragma once

#include "scheduler/SchedulerActions.h"
#include "scheduler/SchedulerWiring.h"
#include "services/PlayerZero.h"

namespace halvista {

// The handler of TimerPlay: hands the player window the next entry of the scheduled playlist, or
// closes the row after the last one. The player window advances SchedIndex and re-arms the timer.
class PlaylistDriver final : public PlayerZeroHolder
{
public:
    static constexpr int kIntervalMs = 500;
    // The scheduled playlist holds as many entries as a programme can have.
    static constexpr int kEntries = 51;

    explicit PlaylistDriver(const SchedulerWiring& wiring);

    void TimerPlay_Timer();

    // Player 0 taken by a preview, a measurement or an editor's stop: the list ends and its row
    // closes as after its last entry.
    bool holdsPlayerZero() const override;
    void releasePlayerZero() override;

private:
    void closeRow();

    SchedulerWiring m_w;
    SchedulerActions m_actions;
};

} // namespace halvista
