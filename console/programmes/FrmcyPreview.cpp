#include "programmes/FrmcyPreview.h"

namespace halvista {

FrmcyPreview::FrmcyPreview(SharedState& shared, PlayerPort& player, TimerPort& timer2, PlayerZero& playerZero)
    : m_shared(shared)
    , m_player(player)
    , m_playerZero(playerZero)
    , m_driver(m_queue, shared, player, timer2, PlayQueueDriver::kPreview)
{
}

void FrmcyPreview::start(const CommonProgramme* programme)
{
    m_player.showFrmPlay();
    if (!programme)
        return;
    m_playerZero.take();
    m_queue.fill(programme->playItems());
    m_driver.start();
}

void FrmcyPreview::stop()
{
    m_player.hideFrmPlay();
    m_playerZero.take();
    m_driver.halt();
    m_player.stopPlayer0();
}

void FrmcyPreview::releasePlayerZero()
{
    m_driver.abandon();
    m_player.stopFollower();
}

void FrmcyPreview::silence()
{
    m_player.stopPlayer0();
    m_player.hideFrmPlay();
    // Player 0 no longer follows this preview: an entry that would still start, or a
    // hand-back that would come from the operator's own play in the player window, must not.
    if (m_driver.ownsHandBack() || m_driver.waiting())
        m_driver.halt();
}

} // namespace halvista
