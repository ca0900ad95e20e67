/*
 * Runs start-up in a fixed order: the program folder is set first and the core's start values
 * follow, then the splash stays for splashMs and is unloaded before the player and main windows
 * open.
 */
#include "services/Main.h"

#include "formats/AppPaths.h"
#include "services/AppDir.h"
#include "services/ConsoleCore.h"
#include "services/Delay.h"
#include "services/Form3.h"
#include "services/WindowRegistry.h"

#include <cstdio>

namespace halvista {

namespace {

void ShowOrReport(const std::function<void()>& show, const char* what)
{
    // An empty std::function tests false; calling it unchecked would throw std::bad_function_call.
    if (show) {
        show();
        return;
    }
    std::fprintf(stderr, "halvista: %s is not built yet; start-up skips it\n", what);
    std::fflush(stderr);
}

} // namespace

void Main(ConsoleCore& core, const StartupWindows& windows, const StartupSettings& settings)
{
    if (settings.appDir.isEmpty())
        InitAppDir();
    else
        SetAppDir(settings.appDir);
    core.module1.setStartValues();

    Show<Form3>();
    Delay(settings.splashMs);
    Unload<Form3>();

    ShowOrReport(windows.showPlayer, "the player window FrmPlay");
    ShowOrReport(windows.showMain, "the main window FrmMain");
}

} // namespace halvista
