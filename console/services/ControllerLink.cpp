#include "services/ControllerLink.h"

#include "services/Clock.h"
#include "services/ControllerPort.h"

#include <algorithm>
#include <cstdint>

namespace halvista {

namespace {
// Upper bound of one blocking look at the line, so the tick is read often.
constexpr std::uint64_t kPollSliceMs = 10;
} // namespace

QByteArray ProbeRequest()
{
    return QByteArrayLiteral("$123\r");
}

QByteArray WaitReply(ControllerPort& comm, const QByteArray& expect, int timeoutMs)
{
    QByteArray collected;
    // Counted in microseconds, so the time-out never comes before its milliseconds have passed.
    const std::uint64_t t0 = CurrentClock().tickUs();
    const std::uint64_t timeoutUs = timeoutMs > 0 ? std::uint64_t(timeoutMs) * 1000 : 0;
    for (;;) {
        collected += comm.Input();
        if (collected.contains(expect))
            return collected;
        if (comm.isLost())
            return {};
        // Unsigned difference: a wrap of the tick neither ends nor stretches the wait.
        const std::uint64_t elapsedUs = CurrentClock().tickUs() - t0;
        if (elapsedUs >= timeoutUs)
            return {};
        // Rounded up: a look of 0 ms while part of a millisecond remains would only spin.
        const std::uint64_t remainingMs = (timeoutUs - elapsedUs + 999) / 1000;
        comm.waitForReadyRead(int(std::min<std::uint64_t>(remainingMs, kPollSliceMs)));
    }
}

QByteArray ProbeLink(ControllerPort& comm)
{
    comm.write(ProbeRequest());
    return WaitReply(comm, QByteArrayLiteral("\r"), kProbeTimeoutMs);
}

bool SendFrame(ControllerPort& comm, const QByteArray& frame)
{
    comm.Input();
    comm.write(frame);
    const QByteArray reply = WaitReply(comm, QByteArrayLiteral("#"), kFrameTimeoutMs);
    const qsizetype ack = reply.indexOf('#');
    if (ack < 0)
        return false;
    comm.unread(reply.mid(ack + 1));
    return true;
}

} // namespace halvista
