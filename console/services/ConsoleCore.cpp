#include "services/ConsoleCore.h"

#include <cstdio>
#include <cstdlib>

namespace halvista {

namespace {
ConsoleCore* g_core = nullptr;
}

ConsoleCore::ConsoleCore()
    : ports(ConsolePorts::Defaults{&playerPort, &dialogs, &fileDialog, &logind, &fileWrites})
    , promptsForwarder(ports)
    , fileChooserForwarder(ports)
{
    if (g_core) {
        std::fprintf(stderr, "halvista: a second console core was made while one exists\n");
        std::abort();
    }
    g_core = this;
}

ConsoleCore::~ConsoleCore()
{
    // The kept state and the wiring first, while the ports they were made with still stand.
    windows.clearKept();
    wiring.reset();
    g_core = nullptr;
}

ConsoleCore& ConsoleCore::current()
{
    if (!g_core) {
        std::fprintf(stderr, "halvista: the console's services were reached before the console core was made\n");
        std::abort();
    }
    return *g_core;
}

} // namespace halvista
