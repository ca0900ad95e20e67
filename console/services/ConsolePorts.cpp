/*
 * Holds the replaceable links between parts of the console, and reaches them through the console
 * core.
 */
#include "services/ConsolePorts.h"

#include "services/ConsoleCore.h"

namespace halvista {

ConsolePorts::ConsolePorts(const Defaults& defaults) : m_defaults(defaults)
{
    // Reads m_defaults, which the initializer list has already filled.
    reset();
}

void ConsolePorts::reset()
{
    // Links without a default go back to null, so users must have them filled again first.
    mainWindow = nullptr;
    settingsHost = nullptr;
    player = m_defaults.player;
    audio = nullptr;
    prompts = m_defaults.prompts;
    fileChooser = m_defaults.fileChooser;
    fileWrites = m_defaults.fileWrites;
    power = m_defaults.power;
    endProgram = nullptr;
    playerZero.clear();
    windows = ConsoleWindows{};
    sheetPrinter = nullptr;
}

ConsolePorts& Ports()
{
    return ConsoleCore::current().ports;
}

FileWritePort& ConsoleFileWrites()
{
    return *Ports().fileWrites;
}

} // namespace halvista
