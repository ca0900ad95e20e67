#pragma once

#include <QDateTime>
#include <cstdint>

namespace halvista {

// The one source of time for the console: the millisecond tick (wraps at 2^32 like the
// system tick counter) and the wall clock. Tests install their own with SetClock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::uint32_t tickMs() const = 0;
    virtual QDateTime now() const = 0;
};

// Real time: a monotonic tick and the local wall clock.
class SystemClock final : public Clock
{
public:
    std::uint32_t tickMs() const override;
    QDateTime now() const override;
};

// The clock in force; a SystemClock until SetClock installs another (nullptr restores it).
// The caller keeps ownership of what it installs.
Clock& CurrentClock();
void SetClock(Clock* clock);

} // namespace halvista
