// Ports() as the console's wiring leaves it: no window of any part finds a port empty.
#include "Wiring.h"
#include "programmes/PlayQueueDriver.h"
#include "services/ConsolePorts.h"
#include "services/PlayerZero.h"

#include <gtest/gtest.h>

using namespace halvista;

// Each port becomes a name and a yes or no, so a gap is reported by the port's own name. Pointers
// are compared with nullptr, callables are converted to bool, and playerZero is asked for each of
// three keys, since one enrolled key says nothing of the other two.
TEST(Wiring, FillsEveryPort)
{
    // Has to come before the table below: its flags are worked out once, as the array is built,
    // and a port filled after that would still read as empty.
    WireConsole();
    const ConsolePorts& p = Ports();
    const ConsoleWindows& w = p.windows;
    const struct
    {
        const char* name;
        bool filled;
    } ports[] = {
        {"mainWindow", p.mainWindow != nullptr},
        {"settingsHost", p.settingsHost != nullptr},
        {"player", p.player != nullptr},
        {"audio", p.audio != nullptr},
        {"prompts", p.prompts != nullptr},
        {"fileChooser", p.fileChooser != nullptr},
        {"fileWrites", p.fileWrites != nullptr},
        {"power", p.power != nullptr},
        {"endProgram", bool(p.endProgram)},
        {"sheetPrinter", p.sheetPrinter != nullptr},
        {"playerZero: the scheduled playlist", p.playerZero.enrolled(PlayerZero::kScheduled)},
        {"playerZero: the preview", p.playerZero.enrolled(PlayQueueDriver::kPreview)},
        {"playerZero: manual control", p.playerZero.enrolled(PlayQueueDriver::kManual)},
        {"windows.showFenji", bool(w.showFenji)},
        {"windows.showZoneSetup", bool(w.showZoneSetup)},
        {"windows.showDevices", bool(w.showDevices)},
        {"windows.showSettings", bool(w.showSettings)},
        {"windows.showPassword", bool(w.showPassword)},
        {"windows.newTable", bool(w.newTable)},
        {"windows.showTableChooser", bool(w.showTableChooser)},
        {"windows.openRowEditor", bool(w.openRowEditor)},
        {"windows.unloadRowEditor", bool(w.unloadRowEditor)},
        {"windows.zoneHoldersOpen", bool(w.zoneHoldersOpen)},
        {"windows.showCommonProgrammes", bool(w.showCommonProgrammes)},
        {"windows.showGeneralProgrammes", bool(w.showGeneralProgrammes)},
        {"windows.showManualControl", bool(w.showManualControl)},
        {"windows.unloadPlayer", bool(w.unloadPlayer)},
    };
    // EXPECT and not ASSERT, so one run names all the empty ports and still reaches the reset.
    for (const auto& port : ports)
        EXPECT_TRUE(port.filled) << port.name;
    // Ports() outlives this test, so what was wired here is dropped before another test in the
    // same process can meet it.
    Ports().reset();
}
