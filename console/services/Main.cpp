#include "services/Main.h"

#include "services/AppDir.h"
#include "services/Delay.h"
#include "services/Form3.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include <cstdio>

namespace halvista {

namespace {

void ShowOrReport(const std::function<void()>& show, const char* what)
{
    if (show) {
        show();
        return;
    }
    std::fprintf(stderr, "halvista: %s is not built yet; start-up skips it\n", what);
    std::fflush(stderr);
}

} // namespace

void Main(const StartupWindows& windows)
{
    InitAppDir();
    Module1().setStartValues();

    Show<Form3>();
    Delay(kSplashMs);
    Unload<Form3>();

    ShowOrReport(windows.showPlayer, "the player window FrmPlay");
    ShowOrReport(windows.showMain, "the main window FrmMain");
}

} // namespace halvista
