#include "services/ConsolePorts.h"

#include "services/player/FrmPlayPort.h"

#include "formats/FileWritePort.h"
#include "services/DialogFileChooser.h"
#include "services/DialogPrompts.h"
#include "services/PowerControl.h"

namespace halvista {

ConsolePorts::ConsolePorts()
{
    reset();
}

void ConsolePorts::reset()
{
    static DialogPrompts dialogs;
    static DialogFileChooser fileDialog;
    static LogindPowerControl logind;

    mainWindow = nullptr;
    settingsHost = nullptr;
    player = &ConsolePlayer();
    audio = nullptr;
    prompts = &dialogs;
    fileChooser = &fileDialog;
    fileWrites = &SystemFileWrites();
    power = &logind;
    endProgram = nullptr;
    playerZero.clear();
    windows = ConsoleWindows{};
    sheetPrinter = nullptr;
}

ConsolePorts& Ports()
{
    static ConsolePorts ports;
    return ports;
}

FileWritePort& ConsoleFileWrites()
{
    return *Ports().fileWrites;
}

} // namespace halvista
