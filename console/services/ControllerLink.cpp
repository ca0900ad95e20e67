#include "services/ControllerLink.h"

#include "services/Clock.h"
#include "services/ControllerPort.h"

#include <algorithm>
#include <cstdint>

namespace halvista {

namespace {
// Upper bound of one blocking look at the line, so the tick is read often.
constexpr std::int64_t kPollSliceMs = 10;
} // namespace

QByteArray ProbeRequest()
{
    return QByteArrayLiteral("$123\r");
}

QByteArray WaitReply(ControllerPort& comm, const QByteArray& expect, int timeoutMs)
{
    QByteArray collected;
    const std::uint32_t t0 = CurrentClock().tickMs();
    for (;;) {
        collected += comm.Input();
        if (collected.contains(expect))
            return collected;
        if (comm.isLost())
            return {};
        const std::uint32_t elapsed = CurrentClock().tickMs() - t0;
        const std::int64_t remaining = std::int64_t(timeoutMs) - std::int64_t(elapsed);
        if (remaining <= 0)
            return {};
        comm.waitForReadyRead(int(std::min(remaining, kPollSliceMs)));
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
