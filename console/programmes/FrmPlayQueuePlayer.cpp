/*
 * Passes the queues' commands on to the single FrmPlay window, which it fetches from the window
 * registry at each call, so no pointer is kept that could outlive the window.
 */
#include "programmes/FrmPlayQueuePlayer.h"

#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

namespace halvista {

void FrmPlayQueuePlayer::ToPlay(const PlayItem& item)
{
    Form<FrmPlay>().ToPlay(item);
}

void FrmPlayQueuePlayer::stopPlayer0()
{
    Form<FrmPlay>().ImageStopC(0);
}

void FrmPlayQueuePlayer::stopFollower()
{
    Form<FrmPlay>().SetTimer1Enabled(false);
}

void FrmPlayQueuePlayer::endInsert()
{
    Form<FrmPlay>().logic().EndInsert();
}

void FrmPlayQueuePlayer::showPlayer()
{
    Show<FrmPlay>();
}

void FrmPlayQueuePlayer::hidePlayer()
{
    Form<FrmPlay>().hide();
}

} // namespace halvista
