#pragma once

#include "programmes/FrmcyPreview.h"
#include "programmes/FrmcyProgrammes.h"
#include "services/PlayerZero.h"
#include "services/QtTimerPort.h"

namespace halvista {

// What the common-programme editor keeps while it is unloaded (Kept<FrmcyKept>()): its programmes, the preview
// queue with its timer Timer2, and the file it chose last. The rest it reaches through Ports():
// the player window (ConsolePlayer()), the file dialog (ConsoleFileChooser()), the measurement
// on player 0 and the taking of player 0.
struct FrmcyKept
{
    FrmcyKept();

    // The file dialog opens in the folder of the file chosen last.
    QString lastFile;

    FrmcyProgrammes programmes;
    QtTimerPort Timer2;
    FrmcyPreview preview;

    // The hand-back's way back: switching Timer2 on loads the editor when it is not loaded.
    static void resumeTimer2();
};

} // namespace halvista
