#include "Startup.h"

#include "Wiring.h"
#include "main/FrmMain.h"
#include "services/ConsoleCore.h"
#include "services/QtTranslation.h"
#include "services/player/FrmPlay.h"

#include <cstdio>

namespace halvista {

bool StartConsole(ConsoleCore& core, const StartupSettings& settings)
{
    // Qt's own dialogs speak the console's language; without the file they stay English.
    LoadQtTranslation();
    WireConsole(core);

    StartupWindows windows;
    windows.showPlayer = [] { Show<FrmPlay>(); };
    windows.showMain = [] { Show<FrmMain>(); };
    Main(core, windows, settings);

    if (core.windows.loaded().empty()) {
        std::fprintf(stderr, "halvista: no window is left to run; ending\n");
        return false;
    }
    return true;
}

} // namespace halvista
