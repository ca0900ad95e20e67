#pragma once

namespace halvista {

class ConsoleCore;

// Fills the core's ports for the whole console: the windows each part opens for another, the
// main window, the player window, the audio library, the controller and the holders of player 0;
// installs the drivers' timers the player window hands back to. StartConsole (console/Startup.cpp)
// calls it once before the first window shows; tests of several parts together call it too.
void WireConsole(ConsoleCore& core);
// The same on the core in force.
void WireConsole();

} // namespace halvista
