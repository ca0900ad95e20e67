#include "services/player/FrmPlayPort.h"

#include "services/ConsoleCore.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/TrackMeasure.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

namespace halvista {

// Gives null when no port is set or when the port set is this object. Without the second test, a
// call would forward to itself and recurse without end.
PlayerPort* FrmPlayPort::standIn() const
{
    PlayerPort* port = Ports().player;
    return port != this ? port : nullptr;
}

void FrmPlayPort::ToPlay(const PlayItem& item)
{
    if (PlayerPort* port = standIn())
        return port->ToPlay(item);
    Form<FrmPlay>().logic().ToPlay(item);
}

void FrmPlayPort::stopPlayer0()
{
    if (PlayerPort* port = standIn())
        return port->stopPlayer0();
    Form<FrmPlay>().logic().StopPlayer0();
}

void FrmPlayPort::stopFollower()
{
    if (PlayerPort* port = standIn())
        return port->stopFollower();
    Form<FrmPlay>().logic().SwitchTimer1(false);
}

bool FrmPlayPort::followerBusy() const
{
    if (PlayerPort* port = standIn())
        return port->followerBusy();
    // IsLoaded comes first because Form<FrmPlay>() loads the window; a mere question must not do
    // that. A window that is not loaded counts as not busy.
    return IsLoaded<FrmPlay>() && Form<FrmPlay>().Timer1Enabled();
}

void FrmPlayPort::endInsert()
{
    if (PlayerPort* port = standIn())
        return port->endInsert();
    Form<FrmPlay>().logic().EndInsert();
}

void FrmPlayPort::showFrmPlay()
{
    if (PlayerPort* port = standIn())
        return port->showFrmPlay();
    // An editor hands the window back, or a preview plays in it: it comes back from minimised
    // too, without taking the focus from the window the operator works in.
    Form<FrmPlay>().showRestored(false);
}

void FrmPlayPort::hideFrmPlay()
{
    if (PlayerPort* port = standIn())
        return port->hideFrmPlay();
    if (IsLoaded<FrmPlay>())
        Form<FrmPlay>().hide();
}

void FrmPlayPort::setPlayerName(const QString& name)
{
    if (PlayerPort* port = standIn())
        return port->setPlayerName(name);
    Form<FrmPlay>().logic().SetLalname(name);
}

void FrmPlayPort::setPlayFrom(std::int16_t who)
{
    if (PlayerPort* port = standIn())
        return port->setPlayFrom(who);
    // Written straight to the shared variable, so setting it does not load the window.
    Module1().PlayFrom = who;
}

void FrmPlayPort::takePlayer0()
{
    if (PlayerPort* port = standIn())
        return port->takePlayer0();
    Ports().playerZero.take();
}

std::int32_t FrmPlayPort::measureSeconds(const QString& path)
{
    if (PlayerPort* port = standIn())
        return port->measureSeconds(path);
    ConsolePorts& ports = Ports();
    // Without an audio port the answer is 0, so a caller cannot tell this case from a measured
    // length of 0.
    if (!ports.audio)
        return 0;
    return TrackMeasure(*ports.audio, ports.playerZero).seconds(path);
}

PlayerPort& ConsolePlayer()
{
    return ConsoleCore::current().playerPort;
}

} // namespace halvista
