#pragma once

#include "services/PlayQueue.h"
#include "services/PlayerPort.h"
#include "services/SharedState.h"
#include "services/TimerPort.h"

#include <cstdint>

namespace halvista {

// The tick of a queue's driver timer: hands the player window the entry at QueueIndex and
// switches itself off; the player window's hand-back advances QueueIndex and switches the
// timer on again. Once QueueIndex has passed the last entry the queue is done and the
// player window goes back to nobody (PlayFrom 1).
class PlayQueueDriver
{
public:
    static constexpr int kIntervalMs = 500;

    // Who receives the hand-back while this queue plays.
    static constexpr std::int16_t kPreview = 2; // the common-programme preview
    static constexpr std::int16_t kManual = 3;  // manual control

    PlayQueueDriver(PlayQueue& queue, SharedState& shared, PlayerPort& player, TimerPort& timer, std::int16_t playFrom);

    // From the first entry, 500 ms from now.
    void start();
    void tick();
    // No further entry starts; the hand-back goes nowhere.
    void halt();

    // Another window took player 0: the queue ends as after its last entry, so nothing of it
    // starts later and a running programme no longer holds the power-off back.
    void abandon();
    // Whether the queue still runs: an entry playing for it or the next one due.
    bool running() const { return waiting() || ownsHandBack(); }

    // Whether the player window hands back to this queue.
    bool ownsHandBack() const { return m_shared.PlayFrom == m_playFrom; }
    bool waiting() const { return m_timer.isActive(); }
    std::int16_t playFrom() const { return m_playFrom; }

private:
    PlayQueue& m_queue;
    SharedState& m_shared;
    PlayerPort& m_player;
    TimerPort& m_timer;
    std::int16_t m_playFrom;
};

} // namespace halvista
