#include "services/FrameSender.h"

#include "services/ControllerLink.h"
#include "services/ControllerPort.h"
#include "services/SharedState.h"
#include "services/StateImage.h"

namespace halvista {

FrameSender& FrameSender::instance()
{
    static FrameSender sender;
    return sender;
}

bool FrameSender::LinkOn() const
{
    return Module1().LinkOn;
}

void FrameSender::setLinkOn(bool on)
{
    Module1().LinkOn = on;
}

FrameReport FrameSender::send(const QByteArray& frame)
{
    FrameReport report;
    if (LinkOn() && m_port) {
        report.outcome = FrameOutcome::Unacknowledged;
        while (report.sends < kMaxSends) {
            // A controller unplugged and plugged back, or a line hung up and brought up again,
            // carries frames again; while it is away each send fails at once.
            if (m_port->isLost() && !m_port->reopen()) {
                report.outcome = FrameOutcome::PortLost;
                break;
            }
            ++report.sends;
            if (SendFrame(*m_port, frame)) {
                report.outcome = FrameOutcome::Acknowledged;
                break;
            }
        }
        if (report.outcome == FrameOutcome::Unacknowledged && m_port->isLost())
            report.outcome = FrameOutcome::PortLost;
        const bool failed = report.outcome != FrameOutcome::Acknowledged;
        if (failed && m_failure)
            m_failure(report.outcome);
        if (!failed && m_failed && m_recovery)
            m_recovery();
        m_failed = failed;
    }
    if (m_statusPoll)
        m_statusPoll();
    return report;
}

FrameReport FrameSender::sendStateFrame()
{
    return send(StateFrame());
}

FrameReport FrameSender::sendAllOff()
{
    return send(AllOffFrame());
}

} // namespace halvista
