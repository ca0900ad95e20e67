#pragma once

#include "services/Main.h"

namespace halvista {

class ConsoleCore;

// The whole console's start-up on `core`, as the program runs it: the wiring, then Main with the
// player window and the main window. False when no window is left to run (the caller then ends).
bool StartConsole(ConsoleCore& core, const StartupSettings& settings = {});

} // namespace halvista
