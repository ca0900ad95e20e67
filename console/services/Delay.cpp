#include "services/Delay.h"

#include "services/Clock.h"

#include <QCoreApplication>
#include <QThread>

namespace halvista {

void Delay(std::int32_t ms)
{
    const std::uint32_t start = CurrentClock().tickMs();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Unsigned difference: a wrap of the tick during the wait neither ends nor stretches it.
        const std::uint32_t elapsed = CurrentClock().tickMs() - start;
        if (ms <= 0 || elapsed >= static_cast<std::uint32_t>(ms))
            return;
        QThread::msleep(1); // keeps the wait from spinning a core
    }
}

} // namespace halvista
