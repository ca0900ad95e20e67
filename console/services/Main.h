#pragma once

#include <functional>

namespace halvista {

// The windows start-up shows after the splash. A window whose code is not part of this
// build is left empty; start-up then says so instead of showing anything in its place.
struct StartupWindows
{
    std::function<void()> showPlayer; // FrmPlay, whose loading brings up the audio library
    std::function<void()> showMain;   // FrmMain
};

inline constexpr int kSplashMs = 3000;

// The console's start-up: program folder, shared start values, the splash for three
// seconds, then the player window and the main window, in that order.
void Main(const StartupWindows& windows);

} // namespace halvista
