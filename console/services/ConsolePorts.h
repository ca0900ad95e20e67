#pragma once

#include "services/PlayerZero.h"

#include <QString>

#include <functional>

class QWidget;

namespace halvista {

class FileChooserPort;
class FileWritePort;
class FrmNewBHost;
class PlayerPort;
class FrmPlayAudio;
class PowerControl;
class PromptsPort;
class SheetPrinterPort;

// The main window as the windows of other parts of the console reach it.
class MainWindowPort
{
public:
    virtual ~MainWindowPort() = default;
    // Reloads the zones, the title texts and today's rows after another table became current.
    virtual void restegrid() = 0;
    // Tmain: switched on from outside its tick, the scheduler makes nothing missed up.
    virtual void setTmain(bool on) = 0;
    virtual void setStatusPanel1(const QString& text) = 0;
    // The main window itself, which the modeless windows opened from it stay above; none while it
    // is not loaded.
    virtual QWidget* window() { return nullptr; }
};

// Windows that one part of the console opens for another. An empty entry is a window this
// build does not have: its menu entry or double-click does nothing.
struct ConsoleWindows
{
    // Setup, modal.
    std::function<void()> showFenji;     // miFenji
    std::function<void()> showZoneSetup; // miFZSZ
    std::function<void()> showDevices;   // miDY
    std::function<void()> showSettings;  // msysset
    std::function<void()> showPassword;  // miPASW
    // Schedule tables.
    std::function<void()> newTable;         // miNEWB
    std::function<void()> showTableChooser; // FrmAllFile, modeless
    std::function<void()> openRowEditor;    // FrmGrid on EditTable (the grid's double-click)
    std::function<void()> unloadRowEditor;
    // True while the row editor or the week view is loaded: their rows hold zone numbers.
    std::function<bool()> zoneHoldersOpen;
    // Programmes and manual control, modeless.
    std::function<void()> showCommonProgrammes;  // Frmcy
    std::function<void()> showGeneralProgrammes; // Frmlist
    std::function<void()> showManualControl;     // FrmSD
    // The player window: unloading it frees the audio library.
    std::function<void()> unloadPlayer;
};

// What a window of one part of the console reaches of the others. It starts with the real
// dialogs, file operations and power-off; console/Wiring.cpp fills the rest once at start-up,
// before the first window shows. A window reads it when it acts, never caches it, so tests fill
// only what their window uses (and put it back with reset()).
struct ConsolePorts
{
    // What reset() puts back: the console core's real objects.
    struct Defaults
    {
        PlayerPort* player = nullptr;
        PromptsPort* prompts = nullptr;
        FileChooserPort* fileChooser = nullptr;
        PowerControl* power = nullptr;
        FileWritePort* fileWrites = nullptr;
    };
    explicit ConsolePorts(const Defaults& defaults);

    MainWindowPort* mainWindow = nullptr;
    // What the settings dialog reaches of the main window: lock, Td, panel 1.
    FrmNewBHost* settingsHost = nullptr;
    // The player window and player 0: ConsolePlayer() (services/player/FrmPlayPort.h), which
    // reaches the player window itself, or a test's stand-in, to which ConsolePlayer() hands each call.
    PlayerPort* player = nullptr;
    // The audio library's calls, player 0 included.
    FrmPlayAudio* audio = nullptr;
    // Every notice and question to the operator; windows read it through ConsolePrompts()
    // (services/DialogPrompts.h). The real dialogs.
    PromptsPort* prompts = nullptr;
    // The open-file dialog; windows read it through ConsoleFileChooser()
    // (services/DialogFileChooser.h). The real dialog.
    FileChooserPort* fileChooser = nullptr;
    // The file operations of every data-file write; writers outside console/formats take it
    // through ConsoleFileWrites(). The system's calls.
    FileWritePort* fileWrites = nullptr;
    // The computer's power-off after the day. logind's.
    PowerControl* power = nullptr;
    // Ends the program at once with this status (the wiring: flush and exit).
    std::function<void(int status)> endProgram;
    // The lists that play on player 0, each enrolled once by Wiring.cpp under its PlayFrom; taken
    // before a preview, a length measurement or an editor's stop of player 0.
    PlayerZero playerZero;
    ConsoleWindows windows;
    // Where the print commands send a programme sheet (the system's default printer).
    SheetPrinterPort* sheetPrinter = nullptr;

    // Back to the real dialogs, file operations and power-off, and nothing else filled.
    void reset();

private:
    Defaults m_defaults;
};

// The console core's ports (services/ConsoleCore.h).
ConsolePorts& Ports();

// Ports().fileWrites at the time of the call.
FileWritePort& ConsoleFileWrites();

} // namespace halvista
