#pragma once

#include "programmes/PlayQueueDriver.h"
#include "services/PlayerZero.h"

#include <QStringList>

namespace halvista {

// Manual control's play queue: a stored common or general programme, inserts included,
// handed to the player window one entry at a time by FrmSD.Timer1. It holds as many
// entries as a programme can have, and lives outside the window, so it plays on after the
// window closes. Starting and stopping take player 0 from whatever list holds it; the queue
// ends cleanly when another window takes it.
class FrmSDQueue final : public PlayerZeroHolder
{
public:
    static constexpr int kEntries = 51;

    enum class Kind {
        None,
        Common,
        General
    };

    // `playerZero`: the lists on player 0, taken from before the queue starts or stops.
    FrmSDQueue(SharedState& shared, PlayerPort& player, TimerPort& timer1, PlayerZero& playerZero);

    // The programme names of a kind, in file order, read whole.
    static QStringList programmeNames(Kind kind);

    // "播放": the programme of that name (blanks around it dropped) read from its file and
    // queued; false when nothing was queued (no kind, a common programme that is missing or
    // garbled, a general programme with a missing item). A general programme that does not
    // exist queues nothing and ends at the first tick.
    bool start(Kind kind, const QString& name);
    // "停止": no further entry and no hand-back; player 0 stops and a running insert ends
    // with its own end frame.
    void stop();

    void Timer1_Timer() { m_driver.tick(); }

    bool holdsPlayerZero() const override { return m_driver.running(); }
    // Ends as after its last entry; a running insert ends with its own end frame.
    void releasePlayerZero() override;

    int QueueCount() const { return m_queue.count(); }
    const PlayQueue& queue() const { return m_queue; }
    const PlayQueueDriver& driver() const { return m_driver; }

private:
    PlayerPort& m_player;
    PlayerZero& m_playerZero;
    PlayQueue m_queue{kEntries};
    PlayQueueDriver m_driver;
};

} // namespace halvista
