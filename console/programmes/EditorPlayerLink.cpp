/*
 * Forwards each editor call to the console's shared services and keeps no state of its own. The
 * audio and player ports may be absent: a measurement then gives 0, and playing or stopping does
 * nothing.
 */
#include "programmes/EditorPlayerLink.h"

#include "services/ConsolePorts.h"
#include "services/PlayerPort.h"
#include "services/SharedState.h"
#include "services/TrackMeasure.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

namespace halvista {

void EditorPlayerLink::takePlayer0()
{
    Ports().playerZero.take();
}

std::int32_t EditorPlayerLink::measureSeconds(const QString& path)
{
    if (!Ports().audio)
        return 0;
    return TrackMeasure(*Ports().audio, Ports().playerZero).seconds(path);
}

void EditorPlayerLink::showPlayerWindow()
{
    Show<FrmPlay>();
}

void EditorPlayerLink::hidePlayerWindow()
{
    // A window that is not loaded has nothing to hide, so Form is not asked for it.
    if (IsLoaded<FrmPlay>())
        Form<FrmPlay>().hide();
}

void EditorPlayerLink::setPlayFrom(std::int16_t who)
{
    // Held in Module1(), so the value outlives this object.
    Module1().PlayFrom = who;
}

void EditorPlayerLink::toPlay(const PlayItem& item)
{
    if (Ports().player)
        Ports().player->ToPlay(item);
}

void EditorPlayerLink::stopPlayer0()
{
    if (Ports().player)
        Ports().player->stopPlayer0();
}

void EditorPlayerLink::setPlayerName(const QString& name)
{
    Form<FrmPlay>().SetLalname(name);
}

} // namespace halvista
