#pragma once

#include "formats/FileWritePort.h"
#include "services/AmbrelBinding.h"
#include "services/Clock.h"
#include "services/ConsolePorts.h"
#include "services/DialogFileChooser.h"
#include "services/DialogPrompts.h"
#include "services/FrameSender.h"
#include "services/PowerControl.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlayPort.h"

#include <memory>

namespace halvista {

// The console's services and shared state, one of each, and their owner: the program builds it
// in main() after the application object, each test process in its main (tests/support), and
// everything the console shares lives exactly as long as it does. Each member is declared after
// what it refers to; the window registry with the windows' kept state, which refers to most of
// them, follows them all, so the kept queues and timers go first (and before the application
// object).
class ConsoleCore
{
public:
    ConsoleCore();
    ~ConsoleCore();
    ConsoleCore(const ConsoleCore&) = delete;
    ConsoleCore& operator=(const ConsoleCore&) = delete;

    // The core in force. Windows are made by Form<T>() without arguments and the audio
    // library's binding is reached from free functions, so this is the one process-wide
    // pointer; it is set while a core exists, and a second core at once is refused.
    static ConsoleCore& current();

    // The clock in force: the system's unless a test's clock made itself current (Clock).
    Clock& clock() { return m_clock ? *m_clock : m_systemClock; }
    SystemClock& systemClock() { return m_systemClock; }
    void useClock(Clock* clock) { m_clock = clock; }

    // What every window shares (Module1()).
    SharedState module1;
    // What the controller was last told to take; all off until the first packing.
    StateBytes stateImage = AllOffImage();
    FrameSender frameSender{module1, stateImage};
    AmbrelBinding ambrel;

    // The real ports behind ConsolePorts' defaults, and the forwarders windows hold, which read
    // the ports at each call so a test's stand-in set later is reached too.
    DialogPromptsPort dialogs;
    DialogFileChooserPort fileDialog;
    LogindPowerControl logind;
    SystemFileWritePort fileWrites;
    FrmPlayPort playerPort;
    ConsolePorts ports;
    ConsolePromptsPort promptsForwarder;
    ConsoleFileChooserPort fileChooserForwarder;

    // What the wiring made for the ports (console/Wiring.cpp): owned here, so it lives as long as
    // the ports that point at it.
    struct Wired
    {
        virtual ~Wired() = default;
    };
    std::unique_ptr<Wired> wiring;

    WindowRegistry windows;

private:
    SystemClock m_systemClock;
    Clock* m_clock = nullptr;
};

} // namespace halvista
