#pragma once

#include "formats/CommonProgramme.h"
#include "programmes/PlayQueueDriver.h"
#include "services/PlayerZero.h"

namespace halvista {

// The common-programme editor's preview: the selected programme's tracks in its play order,
// handed to the player window one at a time by the editor's Timer2. Kept outside the window,
// so a preview goes on after the editor is closed: the hand-back loads the editor hidden
// and finds its queue here. Player 0 is taken from whatever list holds it when the preview
// starts or stops, and the preview ends cleanly when another window takes it.
class FrmcyPreview final : public PlayerZeroHolder
{
public:
    static constexpr int kEntries = 3;

    // `playerZero`: the lists on player 0, taken from before the queue starts or stops.
    FrmcyPreview(SharedState& shared, PlayerPort& player, TimerPort& timer2, PlayerZero& playerZero);

    // "试听(&T)": the player window shows; a programme (none without a selection) is queued
    // from its arrays, unsaved edits included, and starts 500 ms later.
    void start(const CommonProgramme* programme);
    // "停止(&T)": no further entry, the player window hidden and player 0 stopped.
    void stop();
    // Showing another programme silences the preview: player 0 stopped, the player window
    // hidden, and a queue still waiting for its next entry ends there.
    void silence();

    void Timer2_Timer() { m_driver.tick(); }

    bool holdsPlayerZero() const override { return m_driver.running(); }
    void releasePlayerZero() override;

    int PreviewCount() const { return m_queue.count(); }
    const PlayQueue& queue() const { return m_queue; }
    const PlayQueueDriver& driver() const { return m_driver; }

private:
    SharedState& m_shared;
    PlayerPort& m_player;
    PlayerZero& m_playerZero;
    PlayQueue m_queue{kEntries};
    PlayQueueDriver m_driver;
};

} // namespace halvista
