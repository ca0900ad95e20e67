#include "services/Delay.h"

#include "services/Clock.h"

#include <QCoreApplication>
#include <QThread>

namespace halvista {

void Delay(std::int32_t ms)
{
    // Counted in microseconds: whole milliseconds of the tick, read at another phase than the
    // start's, could end the wait up to a millisecond early.
    const std::uint64_t start = CurrentClock().tickUs();
    const std::uint64_t lengthUs = ms > 0 ? std::uint64_t(ms) * 1000 : 0;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Unsigned difference: a wrap of the tick during the wait neither ends nor stretches it.
        if (CurrentClock().tickUs() - start >= lengthUs)
            return;
        QThread::msleep(1); // keeps the wait from spinning a core
    }
}

} // namespace halvista
