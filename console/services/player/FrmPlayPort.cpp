#include "services/player/FrmPlayPort.h"

#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

namespace halvista {

void FrmPlayPort::ToPlay(const PlayItem& item)
{
    Form<FrmPlay>().ToPlay(item);
}

void FrmPlayPort::stopPlayer0()
{
    Form<FrmPlay>().ImageStopC(0);
}

void FrmPlayPort::stopFollower()
{
    Form<FrmPlay>().SetTimer1Enabled(false);
}

bool FrmPlayPort::followerBusy() const
{
    return IsLoaded<FrmPlay>() && Form<FrmPlay>().Timer1Enabled();
}

} // namespace halvista
