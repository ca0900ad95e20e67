#pragma once

#include "services/Main.h"

namespace halvista {

// The whole console's start-up, as the program runs it: the wiring, then Main with the player
// window and the main window. False when no window is left to run (the caller then ends).
bool StartConsole(const StartupSettings& settings = {});

} // namespace halvista
