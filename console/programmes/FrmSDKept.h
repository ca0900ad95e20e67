#pragma once

#include "programmes/FrmSDQueue.h"
#include "services/QtTimerPort.h"

namespace halvista {

// What manual control keeps while its window is unloaded (Kept<FrmSDKept>()): the manual queue
// with its timer Timer1. The main window and the player window (ConsolePlayer()) it reaches
// through Ports().
struct FrmSDKept
{
    FrmSDKept();

    QtTimerPort Timer1;
    FrmSDQueue queue;

    // The hand-back's way back: switching Timer1 on loads the window when it is not loaded.
    static void resumeTimer1();
};

} // namespace halvista
