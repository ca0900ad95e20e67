#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <cstdint>

namespace halvista {

// The one source of time for the console: a monotonic microsecond tick, the millisecond tick
// taken from it (wraps at 2^32 like the system tick counter) and the wall clock. Only a test's
// clock replaces it, by making itself current.
class Clock
{
public:
    virtual ~Clock() = default;
    // What waits count: a whole millisecond of the tick below can be as short as a microsecond.
    virtual std::uint64_t tickUs() const = 0;
    // The whole milliseconds of tickUs(), cut to 32 bits: callers take differences modulo 2^32.
    std::uint32_t tickMs() const { return static_cast<std::uint32_t>(tickUs() / 1000); }
    virtual QDateTime now() const = 0;

protected:
    // Makes `clock` the clock in force (nullptr: the system clock); the caller keeps ownership.
    static void makeCurrent(Clock* clock);
};

// Real time: a monotonic tick, counted from the clock's making, and the local wall clock.
class SystemClock final : public Clock
{
public:
    SystemClock();
    std::uint64_t tickUs() const override;
    QDateTime now() const override;

private:
    QElapsedTimer m_started;
};

// The console core's clock in force; a SystemClock unless a test's clock made itself current.
Clock& CurrentClock();

} // namespace halvista
