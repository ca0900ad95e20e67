#include "services/ConsolePorts.h"

namespace halvista {

void ConsolePorts::reset()
{
    mainWindow = nullptr;
    settingsHost = nullptr;
    player = nullptr;
    audio = nullptr;
    frames = nullptr;
    prompts = nullptr;
    fileChooser = nullptr;
    power = nullptr;
    endProgram = nullptr;
    playerZero.clear();
    windows = ConsoleWindows{};
    sheetPdfFile.clear();
}

ConsolePorts& Ports()
{
    static ConsolePorts ports;
    return ports;
}

} // namespace halvista
