#pragma once

#include "programmes/FrmcyPreview.h"
#include "programmes/FrmcyProgrammes.h"
#include "programmes/TrackFileChooser.h"
#include "services/PlayerZero.h"
#include "services/QtTimerPort.h"

namespace halvista {

// What the common-programme editor keeps while it is unloaded: its programmes, the preview
// queue with its timer Timer2, and its file dialog (tests may replace it before the window
// loads). The rest it reaches through Ports(): the player window (ConsolePlayer()), the
// measurement on player 0 and the taking of player 0.
struct FrmcyKept
{
    static FrmcyKept& instance();

    DialogTrackFileChooser fileDialog;

    TrackFileChooser* files = &fileDialog;

    FrmcyProgrammes programmes;
    QtTimerPort Timer2;
    FrmcyPreview preview;

    // The hand-back's way back: switching Timer2 on loads the editor when it is not loaded.
    static void resumeTimer2();

private:
    FrmcyKept();
};

} // namespace halvista
