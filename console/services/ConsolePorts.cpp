#include "services/ConsolePorts.h"

#include "formats/FileWritePort.h"

namespace halvista {

void ConsolePorts::reset()
{
    mainWindow = nullptr;
    settingsHost = nullptr;
    player = nullptr;
    audio = nullptr;
    prompts = nullptr;
    fileChooser = nullptr;
    fileWrites = nullptr;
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

FileWritePort& ConsoleFileWrites()
{
    FileWritePort* files = Ports().fileWrites;
    return files ? *files : SystemFileWrites();
}

} // namespace halvista
