#include "services/player/FrmPlayPort.h"

#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/TrackMeasure.h"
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

void FrmPlayPort::endInsert()
{
    Form<FrmPlay>().logic().EndInsert();
}

void FrmPlayPort::showPlayerWindow()
{
    Show<FrmPlay>();
}

void FrmPlayPort::hidePlayerWindow()
{
    if (IsLoaded<FrmPlay>())
        Form<FrmPlay>().hide();
}

void FrmPlayPort::setPlayerName(const QString& name)
{
    Form<FrmPlay>().SetLalname(name);
}

void FrmPlayPort::setPlayFrom(std::int16_t who)
{
    Module1().PlayFrom = who;
}

void FrmPlayPort::takePlayer0()
{
    Ports().playerZero.take();
}

std::int32_t FrmPlayPort::measureSeconds(const QString& path)
{
    ConsolePorts& ports = Ports();
    if (!ports.audio)
        return 0;
    return TrackMeasure(*ports.audio, ports.playerZero).seconds(path);
}

PlayerPort& ConsolePlayer()
{
    static FrmPlayPort window;
    return Ports().player ? *Ports().player : window;
}

} // namespace halvista
