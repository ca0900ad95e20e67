#include "services/Clock.h"

#include "services/ConsoleCore.h"

#include <QElapsedTimer>

namespace halvista {

SystemClock::SystemClock()
{
    m_started.start();
}

std::uint32_t SystemClock::tickMs() const
{
    // Truncation to 32 bits is the point: callers take differences modulo 2^32.
    return static_cast<std::uint32_t>(m_started.elapsed());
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
