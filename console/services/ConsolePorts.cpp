#include "services/ConsolePorts.h"

namespace halvista {

void ConsolePorts::reset()
{
    mainWindow = nullptr;
    settingsHost = nullptr;
    player = nullptr;
    audio = nullptr;
    prompts = nullptr;
    fileChooser = nullptr;
    power = nullptr;
    endProgram = nullptr;
    playerZero.clearHolders();
    windows = ConsoleWindows{};
    sheetPdfFile.clear();
}

ConsolePorts& Ports()
{
    static ConsolePorts ports;
    return ports;
}

} // namespace halvista
