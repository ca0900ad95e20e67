#include "programmes/PlayQueueDriver.h"

namespace halvista {

PlayQueueDriver::PlayQueueDriver(PlayQueue& queue, SharedState& shared, PlayerPort& player, TimerPort& timer,
                                 std::int16_t playFrom)
    : m_queue(queue), m_shared(shared), m_player(player), m_timer(timer), m_playFrom(playFrom)
{
}

void PlayQueueDriver::start()
{
    m_shared.QueueIndex = 0;
    m_timer.start();
}

void PlayQueueDriver::tick()
{
    // Off before the entry starts: an entry that ends at once hands back through the
    // player window's next tick and must find the timer free to switch on.
    m_timer.stop();
    if (m_queue.holds(m_shared.QueueIndex)) {
        // Set at every entry: someone else may have taken the player window in between.
        m_shared.PlayFrom = m_playFrom;
        m_player.ToPlay(m_queue.entry(m_shared.QueueIndex));
        return;
    }
    // The manual queue stands for a running programme, which the power-off waits for.
    if (m_playFrom == kManual)
        m_shared.PlainRow = -1;
    m_shared.PlayFrom = 1;
}

void PlayQueueDriver::abandon()
{
    m_timer.stop();
    if (m_playFrom == kManual)
        m_shared.PlainRow = -1;
    m_shared.PlayFrom = 1;
}

void PlayQueueDriver::halt()
{
    m_timer.stop();
    m_shared.PlayFrom = 1;
}

} // namespace halvista
