#pragma once

#include "services/player/FrmPlayPort.h"
#include "programmes/FrmSDQueue.h"
#include "services/QtTimerPort.h"

namespace halvista {

// What manual control keeps while its window is unloaded: the manual queue with its timer
// Timer1, and the player window's queue calls (tests may replace them before the window
// loads). The main window it reaches through Ports().
struct FrmSDKept
{
    static FrmSDKept& instance();

    FrmPlayPort playerWindow;

    PlayerPort* player = &playerWindow;

    // The queue plays on whatever `player` is when it plays.
    ForwardingPlayerPort playerSeam{&player};

    QtTimerPort Timer1;
    FrmSDQueue queue;

    // The hand-back's way back: switching Timer1 on loads the window when it is not loaded.
    static void resumeTimer1();

private:
    FrmSDKept();
};

} // namespace halvista
