/*
 * Supplies real time from an elapsed timer and the system's wall clock, and leaves the choice of
 * clock to the console core.
 */
#include "services/Clock.h"

#include "services/ConsoleCore.h"

#include <QElapsedTimer>

namespace halvista {

SystemClock::SystemClock()
{
    m_started.start();
}

std::uint64_t SystemClock::tickUs() const
{
    // Integer division drops the remainder: 1999 ns gives 1.
    return static_cast<std::uint64_t>(m_started.nsecsElapsed() / 1000);
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

Clock& CurrentClock()
{
    return ConsoleCore::current().clock();
}

void Clock::makeCurrent(Clock* clock)
{
    ConsoleCore::current().useClock(clock);
}

} // namespace halvista
