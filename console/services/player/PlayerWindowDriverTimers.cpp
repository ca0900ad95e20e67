/*
 * Keeps one resume function per driver in a table shared by the whole program, and Resume calls
 * the one installed for the driver asked for.
 */
#include "services/player/PlayerWindowDriverTimers.h"

#include <array>
#include <cstdio>

namespace halvista {

namespace {

// Built at the first call, so a hook can be installed even while other static objects are being
// set up.
std::array<std::function<void()>, 3>& Hooks()
{
    static std::array<std::function<void()>, 3> hooks;
    return hooks;
}

const char* DriverName(PlayerWindowDrivers::Driver driver)
{
    switch (driver) {
    case PlayerWindowDrivers::Driver::TimerPlay:
        return "FrmMain.TimerPlay";
    case PlayerWindowDrivers::Driver::CyTimer2:
        return "Frmcy.Timer2";
    case PlayerWindowDrivers::Driver::SdTimer1:
        return "FrmSD.Timer1";
    }
    return "?";
}

} // namespace

void PlayerWindowDriverTimers::install(Driver driver, std::function<void()> resume)
{
    // The driver's enum value is the index; at() throws for a value beyond the three slots.
    Hooks().at(static_cast<std::size_t>(driver)) = std::move(resume);
}

void PlayerWindowDriverTimers::Resume(Driver driver)
{
    const auto& hook = Hooks().at(static_cast<std::size_t>(driver));
    if (hook) {
        hook();
        return;
    }
    // Only a build without that window gets here; its queue cannot go on.
    std::fprintf(stderr, "halvista: %s is not part of this build; the hand-back goes nowhere\n", DriverName(driver));
}

} // namespace halvista
