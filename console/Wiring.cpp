// The one place where the parts of the console meet.
//
// A window of one part never includes another part's headers. What it needs of the rest of the
// console it reads from Ports() (services/ConsolePorts.h) at the moment it acts:
//   - Ports().mainWindow: restegrid, Tmain on/off, status panel 1;
//   - Ports().player: the player window and player 0 (PlayerPort): ConsolePlayer()
//     (services/player/FrmPlayPort.h), which reaches the player window's logic itself, or a test's
//     stand-in, which it hands each call to;
//   - Ports().audio: the audio library's calls (a length measurement: TrackMeasure);
//   - Ports().playerZero: the lists that play on player 0, and taking it before a preview, a
//     measurement or a stop of it;
//   - Ports().sheetPrinter: where the print commands send a programme sheet;
//   - Ports().windows: the other parts' windows, to open them (and the player window, to unload it;
//     the row editor and the week view, to know whether they are open);
//   - Ports().endProgram: the end of the process.
// Ports() is the console core's (services/ConsoleCore.h); it starts with the player window's port
// (player), the real dialogs (prompts, fileChooser), file operations (fileWrites) and power-off
// (power), which this leaves alone, so a test's stand-ins and scripted answers set before
// WireConsole stay in place. What the ports point at here is made once and owned by the core.
// A new window of tables/ or programmes/ does two things here: it fills its entry of
// Ports().windows in WireConsole (e.g. windows.showCommonProgrammes = [] { ShowAboveMain<Frmcy>(); }),
// and, when it drives a list on player 0, it enrols that list once, under its own PlayFrom value:
// Ports().playerZero.enrol(playFrom, &holder, [] { /* switch its driver's timer on */ }).
// Its tests fill Ports() with fakes and call Ports().reset() afterwards.

#include "Wiring.h"

#include "main/FrmMain.h"
#include "main/MainMenus.h"
#include "printing/SystemSheetPrinterPort.h"
#include "programmes/FrmSD.h"
#include "programmes/FrmSDKept.h"
#include "programmes/Frmcy.h"
#include "programmes/FrmcyKept.h"
#include "programmes/Frmlist.h"
#include "programmes/PlayQueueDriver.h"
#include "services/ConsoleCore.h"
#include "services/SecondaryWindow.h"
#include "services/player/FrmPlay.h"
#include "services/player/FrmPlayAmbrelAudio.h"
#include "setup/FrmDY.h"
#include "setup/FrmFZ.h"
#include "setup/FrmFenji.h"
#include "setup/FrmNewB.h"
#include "setup/FrmPSW.h"
#include "tables/FrmAllFile.h"
#include "tables/FrmGridAccess.h"
#include "tables/FrmW.h"
#include "tables/NewTableCommand.h"
#include "tables/NewTableWindowsPort.h"

#include <cstdio>
#include <cstdlib>

namespace halvista {

namespace {

// The main window as other parts reach it. Nothing happens while it is not loaded: reaching
// it must never load it (its loading searches for the controller).
class FrmMainWindowPort final : public MainWindowPort
{
public:
    void restegrid() override
    {
        if (IsLoaded<FrmMain>())
            Form<FrmMain>().restegrid();
    }
    void setTmain(bool on) override
    {
        if (!IsLoaded<FrmMain>())
            return;
        FrmMainScheduler& scheduler = Form<FrmMain>().scheduler();
        on ? scheduler.switchOn() : scheduler.switchOff();
    }
    void setStatusPanel1(const QString& text) override
    {
        if (IsLoaded<FrmMain>())
            Form<FrmMain>().setPanelText(1, text);
    }
    QWidget* window() override { return IsLoaded<FrmMain>() ? &Form<FrmMain>() : nullptr; }
};

// The settings dialog acts on the main window's menus (the operator lock), Td and panel 1.
class FrmMainSettingsHost final : public FrmNewBHost
{
public:
    OperatorLock& operatorLock() override { return Form<FrmMain>().menus().operatorLock(); }
    void setPowerOffTimer(bool on) override { Form<FrmMain>().menus().setPowerOffTimer(on); }
    void setStatusPanel1(const QString& text) override { Form<FrmMain>().menus().setStatusPanel1(text); }
};

// The scheduled playlist of the main window's scheduler.
class FrmMainPlaylistHolder final : public PlayerZeroHolder
{
public:
    bool holdsPlayerZero() const override
    {
        return IsLoaded<FrmMain>() && Form<FrmMain>().scheduler().scheduledPlaylist().holdsPlayerZero();
    }
    void releasePlayerZero() override
    {
        if (IsLoaded<FrmMain>())
            Form<FrmMain>().scheduler().scheduledPlaylist().releasePlayerZero();
    }
};

// What the ports point at, made once for the core and owned by it.
struct WiredParts final : ConsoleCore::Wired
{
    FrmMainWindowPort mainWindow;
    FrmMainSettingsHost settingsHost;
    FrmPlayAmbrelAudio audio;
    FrmMainPlaylistHolder scheduledPlaylist;
    SystemSheetPrinterPort sheetPrinter;
};

} // namespace

void WireConsole()
{
    WireConsole(ConsoleCore::current());
}

void WireConsole(ConsoleCore& core)
{
    if (!core.wiring)
        core.wiring = std::make_unique<WiredParts>();
    auto& parts = static_cast<WiredParts&>(*core.wiring);

    ConsolePorts& ports = core.ports;
    ports.mainWindow = &parts.mainWindow;
    ports.settingsHost = &parts.settingsHost;
    ports.audio = &parts.audio;
    ports.sheetPrinter = &parts.sheetPrinter;

    ConsoleWindows& w = ports.windows;
    w.showFenji = [] { ShowModal<FrmFenji>(); };
    w.showZoneSetup = [] { ShowModal<FrmFZ>(); };
    w.showDevices = [] { ShowModal<FrmDY>(); };
    w.showSettings = [] { ShowModal<FrmNewB>(); };
    w.showPassword = [] { ShowModal<FrmPSW>(); };
    w.showGeneralProgrammes = [] { ShowAboveMain<Frmlist>(); };
    // The row editor: opening it closes one that is open, so it always shows EditTable.
    w.openRowEditor = [] { OpenRowEditor(); };
    w.unloadRowEditor = [] { CloseRowEditor(); };
    w.zoneHoldersOpen = [] { return IsRowEditorOpen() || IsLoaded<FrmW>(); };
    w.unloadPlayer = [] { Unload<FrmPlay>(); };
    ports.endProgram = [](int status) {
        std::fflush(nullptr);
        std::exit(status);
    };
    // Schedule tables. The chooser shows afresh for each menu entry, so it always serves the
    // entry that opened it.
    w.newTable = [&core] {
        NewTableWindowsPort windows;
        NewTableCommand::run(windows, core.module1);
    };
    w.showTableChooser = [] {
        Unload<FrmAllFile>();
        ShowAboveMain<FrmAllFile>();
    };

    // The lists on player 0. The player window hands the scheduled playlist back to the main
    // window's TimerPlay.
    ports.playerZero.enrol(PlayerZero::kScheduled, &parts.scheduledPlaylist,
                           [] { Form<FrmMain>().scheduler().TimerPlay().start(); });

    // The common-programme editor and its preview queue; manual control and its queue. The
    // queues outlive their windows: the hand-back loads a window hidden and starts its timer.
    w.showCommonProgrammes = [] { ShowAboveMain<Frmcy>(); };
    w.showManualControl = [] {
        ShowAboveMain<FrmSD>().raise();
        Form<FrmSD>().activateWindow();
    };
    ports.playerZero.enrol(PlayQueueDriver::kPreview, &core.windows.kept<FrmcyKept>().preview,
                           [] { FrmcyKept::resumeTimer2(); });
    ports.playerZero.enrol(PlayQueueDriver::kManual, &core.windows.kept<FrmSDKept>().queue,
                           [] { FrmSDKept::resumeTimer1(); });
}

} // namespace halvista
