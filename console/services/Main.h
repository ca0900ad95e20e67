#pragma once

#include <QString>

#include <functional>

namespace halvista {

class ConsoleCore;

// The windows start-up shows after the splash. A window whose code is not part of this
// build is left empty; start-up then says so instead of showing anything in its place.
struct StartupWindows
{
    std::function<void()> showPlayer; // FrmPlay, whose loading brings up the audio library
    std::function<void()> showMain;   // FrmMain
};

inline constexpr int kSplashMs = 3000;

// Where start-up finds the program folder and how long the splash stays. The program keeps the
// defaults; a test running the whole console in its own process names its folder.
struct StartupSettings
{
    QString appDir; // empty: the executable's folder
    int splashMs = kSplashMs;
};

// The console's start-up: program folder, shared start values, the splash for three
// seconds, then the player window and the main window, in that order.
void Main(ConsoleCore& core, const StartupWindows& windows, const StartupSettings& settings = {});

} // namespace halvista
