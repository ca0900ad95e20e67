#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <cstdint>

namespace halvista {

// The one source of time for the console: the millisecond tick (wraps at 2^32 like the
// system tick counter) and the wall clock. Only a test's clock replaces it, by making itself current.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::uint32_t tickMs() const = 0;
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
    std::uint32_t tickMs() const override;
    QDateTime now() const override;

private:
    QElapsedTimer m_started;
};

// The console core's clock in force; a SystemClock unless a test's clock made itself current.
Clock& CurrentClock();

} // namespace halvista
