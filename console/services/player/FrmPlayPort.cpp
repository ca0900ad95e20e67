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

void FrmPlayPort::showFrmPlay()
{
    Show<FrmPlay>();
}

void FrmPlayPort::hideFrmPlay()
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

namespace {

// Resolves the port at each call, so a window made before the wiring (or a test) filled
// Ports().player still reaches the one it filled.
class ConsolePlayerPort final : public PlayerPort
{
public:
    void ToPlay(const PlayItem& item) override { port().ToPlay(item); }
    void stopPlayer0() override { port().stopPlayer0(); }
    void stopFollower() override { port().stopFollower(); }
    bool followerBusy() const override { return port().followerBusy(); }
    void endInsert() override { port().endInsert(); }
    void showFrmPlay() override { port().showFrmPlay(); }
    void hideFrmPlay() override { port().hideFrmPlay(); }
    void setPlayerName(const QString& name) override { port().setPlayerName(name); }
    void setPlayFrom(std::int16_t who) override { port().setPlayFrom(who); }
    void takePlayer0() override { port().takePlayer0(); }
    std::int32_t measureSeconds(const QString& path) override { return port().measureSeconds(path); }

private:
    PlayerPort& port() const { return Ports().player ? *Ports().player : m_window; }

    mutable FrmPlayPort m_window;
};

} // namespace

PlayerPort& ConsolePlayer()
{
    static ConsolePlayerPort player;
    return player;
}

} // namespace halvista
