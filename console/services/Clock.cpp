#include "services/Clock.h"

#include <QElapsedTimer>

namespace halvista {

namespace {
Clock* g_clock = nullptr;
}

std::uint32_t SystemClock::tickMs() const
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Truncation to 32 bits is the point: callers take differences modulo 2^32.
    return static_cast<std::uint32_t>(timer.elapsed());
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

Clock& CurrentClock()
{
    static SystemClock systemClock;
    return g_clock ? *g_clock : systemClock;
}

void Clock::makeCurrent(Clock* clock)
{
    g_clock = clock;
}

} // namespace halvista
