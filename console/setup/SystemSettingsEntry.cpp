#include "setup/SystemSettingsEntry.h"

#include "formats/NumericText.h"
#include "formats/SystemSettings.h"
#include "services/ConsolePorts.h"
#include "services/FrmNewBHost.h"
#include "services/SharedState.h"

namespace halvista {

namespace {

constexpr std::int16_t kFullCountdown = 60;

} // namespace

SystemSettingsEntry SystemSettingsEntry::fromShared(const SharedState& s)
{
    return {s.AutoOff, QString::number(s.OffMinutes), QString::number(s.LeadSeconds)};
}

WriteResult SystemSettingsEntry::store(SharedState& s, FrmNewBHost& host, const QString& path) const
{
    // Typed text is taken as it stands; a number beyond 16 bits keeps the old value.
    if (const auto lead = LeadingInt<std::int16_t>(leadText))
        s.LeadSeconds = *lead;
    if (const auto minutes = LeadingInt<std::int16_t>(minutesText))
        s.OffMinutes = *minutes;

    if (!powerOffOn) {
        s.AutoOff = false;
        host.setPowerOffTimer(false);
        host.setStatusPanel1(QStringLiteral("自动状态"));
        s.OffCountdown = kFullCountdown;
    } else {
        s.AutoOff = true;
        // A countdown that ran out (its power-off request failed) starts afresh rather than
        // powering off at the very next tick; a running one goes on.
        if (s.OffCountdown <= 0)
            s.OffCountdown = kFullCountdown;
        host.setPowerOffTimer(true);
    }
    return SystemSettings{s.AutoOff, s.OffMinutes, s.LeadSeconds}.save(path, ConsoleFileWrites());
}

} // namespace halvista
