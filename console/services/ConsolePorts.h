#pragma once

#include "services/PlayerZero.h"

#include <QString>

#include <functional>

namespace halvista {

class FileChooserPort;
class FileWritePort;
class FrmNewBHost;
class PlayerPort;
class FrmPlayAudio;
class PowerControl;
class PromptsPort;

// The main window as the windows of other parts of the console reach it.
class MainWindowPort
{
public:
    virtual ~MainWindowPort() = default;
    // Reloads the zones, the title texts and today's rows after another table became current.
    virtual void restegrid() = 0;
    // Tmain: switched on from outside its tick, the scheduler makes nothing missed up.
    virtual void setTmain(bool on) = 0;
    virtual bool tmainOn() const = 0;
    virtual void setStatusPanel1(const QString& text) = 0;
    // Trec: the status poll that reads the controller's answer after a frame.
    virtual void setTrec(bool on) = 0;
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

// What a window of one part of the console reaches of the others. console/Wiring.cpp fills
// it once at start-up, before the first window shows; a window reads it when it acts, never
// caches it, so tests fill only what their window uses (and clear it with reset()).
struct ConsolePorts
{
    MainWindowPort* mainWindow = nullptr;
    // What the settings dialog reaches of the main window: lock, Td, panel 1.
    FrmNewBHost* settingsHost = nullptr;
    // A stand-in for the player window and player 0 (tests); while null, ConsolePlayer()
    // (services/player/FrmPlayPort.h) reaches the player window itself.
    PlayerPort* player = nullptr;
    // The audio library's calls, player 0 included.
    FrmPlayAudio* audio = nullptr;
    // Every notice and question to the operator; windows read it through ConsolePrompts()
    // (services/DialogPrompts.h): real dialogs while this is null.
    PromptsPort* prompts = nullptr;
    // The open-file dialog; windows read it through ConsoleFileChooser()
    // (services/DialogFileChooser.h): the real dialog while this is null.
    FileChooserPort* fileChooser = nullptr;
    // The file operations of every data-file write: the system's while this is null. Writers
    // outside console/formats take it through ConsoleFileWrites().
    FileWritePort* fileWrites = nullptr;
    // The computer's power-off after the day: logind's while this is null.
    PowerControl* power = nullptr;
    // Ends the program at once with this status (the wiring: flush and exit).
    std::function<void(int status)> endProgram;
    // The lists that play on player 0, each enrolled once by Wiring.cpp under its PlayFrom; taken
    // before a preview, a length measurement or an editor's stop of player 0.
    PlayerZero playerZero;
    ConsoleWindows windows;
    // Where the print commands send a programme sheet: a PDF file at this path, or the
    // system's default printer while it is empty.
    QString sheetPdfFile;

    void reset();
};

ConsolePorts& Ports();

// Ports().fileWrites when the wiring (or a test) set it, else the system's calls.
FileWritePort& ConsoleFileWrites();

} // namespace halvista
