#include "services/FrameSender.h"

#include "services/ConsoleCore.h"
#include "services/ControllerLink.h"
#include "services/ControllerPort.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/TimerPort.h"

namespace halvista {

FrameSender& FrameSender::instance()
{
    return ConsoleCore::current().frameSender;
}

bool FrameSender::LinkOn() const
{
    return m_shared.LinkOn;
}

void FrameSender::setLinkOn(bool on)
{
    m_shared.LinkOn = on;
}

FrameSender::FrameSender(SharedState& shared, StateBytes& image)
    : m_shared(shared), m_image(image), m_alive(std::make_shared<bool>(true))
{
}

FrameSender::~FrameSender() = default;

void FrameSender::setPort(ControllerPort* port)
{
    if (m_port == port)
        return;
    m_port = port;
    if (m_reopen)
        m_reopen->stop();
    // A port let go of may be gone already, so its hook is left there; it does nothing once the
    // port is no longer this sender's, or this sender is gone.
    if (m_port) {
        m_port->setLostHook([alive = std::weak_ptr<bool>(m_alive), this, port] {
            if (alive.lock() && m_port == port)
                portLost();
        });
    }
}

void FrameSender::setReopenTimer(TimerPort* timer)
{
    if (m_reopen)
        m_reopen->stop();
    m_reopen = timer;
}

void FrameSender::portLost()
{
    // A loss inside a send is that send's to report, once, when it has tried everything.
    if (!LinkOn() || m_sending)
        return;
    // Said at once, not at the next frame, which may be a long row away.
    m_failed = true;
    if (m_failure)
        m_failure(FrameOutcome::PortLost);
    if (m_reopen && !m_reopen->isActive())
        m_reopen->start();
}

void FrameSender::reopenLostPort()
{
    if (m_reopen)
        m_reopen->stop();
    if (!m_port || !LinkOn() || !m_port->isLost())
        return;
    if (!m_port->reopen()) {
        if (m_reopen)
            m_reopen->start();
        return;
    }
    if (m_lastAllOff)
        sendAllOff();
    else
        sendStateFrame();
}

FrameReport FrameSender::send(const QByteArray& frame)
{
    FrameReport report;
    if (LinkOn() && m_port) {
        report.outcome = FrameOutcome::Unacknowledged;
        m_lastAllOff = frame == AllOffFrame();
        m_sending = true;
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
        m_sending = false;
        if (report.outcome == FrameOutcome::Unacknowledged && m_port->isLost())
            report.outcome = FrameOutcome::PortLost;
        // However the loss was found, the port is tried again on its own from now on.
        if (report.outcome == FrameOutcome::PortLost && m_reopen && !m_reopen->isActive())
            m_reopen->start();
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
    return send(StateFrame(m_image));
}

FrameReport FrameSender::sendAllOff()
{
    return send(AllOffFrame());
}

} // namespace halvista
