/*
 * Drives the console's shared player 0 and its window for the row editor; each call looks the
 * ports up anew and goes without an audio or player port that is null.
 */
#include "tables/FrmGridPlayerWindow.h"

#include "services/ConsolePorts.h"
#include "services/PlayerPort.h"
#include "services/SharedState.h"
#include "services/TrackMeasure.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

namespace halvista {

std::int16_t FrmGridPlayerWindow::measureSeconds(const QString& path)
{
    ConsolePorts& ports = Ports();
    // Without an audio port the length is reported as 0, not as an error.
    if (!ports.audio)
        return 0;
    return static_cast<std::int16_t>(TrackMeasure(*ports.audio, ports.playerZero).seconds(path));
}

void FrmGridPlayerWindow::preview(const std::optional<PlayItem>& item)
{
    ConsolePorts& ports = Ports();
    Show<FrmPlay>();
    ports.playerZero.take();
    Module1().PlayFrom = 1;
    // An empty item still opens the window and takes player 0; only the start of playback is left
    // out.
    if (item && ports.player)
        ports.player->ToPlay(*item);
}

void FrmGridPlayerWindow::stopPreview()
{
    ConsolePorts& ports = Ports();
    // Form creates a window on demand, so the test keeps a stop from building one just to hide it.
    if (IsLoaded<FrmPlay>())
        Form<FrmPlay>().hide();
    ports.playerZero.take();
    if (ports.player)
        ports.player->stopPlayer0();
}

void FrmGridPlayerWindow::showPlayerWindow(bool shown)
{
    if (shown)
        Show<FrmPlay>();
    else if (IsLoaded<FrmPlay>())
        Form<FrmPlay>().hide();
}

} // namespace halvista
