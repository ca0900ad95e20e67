#include "scheduler/LinkStatusPoll.h"

#include "services/ControllerPort.h"

namespace halvista {

LinkStatusPoll::LinkStatusPoll(const SchedulerWiring& wiring) : m_w(wiring), m_actions(wiring)
{
    // Every sender's frame is followed by a poll, whoever sent it.
    m_w.sender.setStatusPollHook([trec = &m_w.Trec] { trec->start(); });
    // Ten unanswered sends, or a lost port, may leave nothing for the poll to read: say so here.
    m_w.sender.setFailureHook([panels = &m_w.panels](FrameOutcome) {
        panels->setPanelText(SchedulerActions::kLinkPanel, QStringLiteral("通讯失败"));
    });
    // The failure stays shown until the controller answers again, status byte or not.
    m_w.sender.setRecoveryHook(
        [panels = &m_w.panels] { panels->setPanelText(SchedulerActions::kLinkPanel, QStringLiteral("通讯成功")); });
}

LinkStatusPoll::~LinkStatusPoll()
{
    m_w.sender.setStatusPollHook({});
    m_w.sender.setFailureHook({});
    m_w.sender.setRecoveryHook({});
}

void LinkStatusPoll::Trec_Timer()
{
    m_w.Trec.stop();
    ControllerPort* port = m_w.sender.port();
    if (!port || port->InBufferCount() < 1)
        return;
    const QByteArray input = port->Input();
    if (input.isEmpty())
        return;
    const char status = input.at(0);
    if (status == kSuccess) {
        m_w.panels.setPanelText(SchedulerActions::kLinkPanel, QStringLiteral("通讯成功"));
    } else if (status == kFailure) {
        m_w.panels.setPanelText(SchedulerActions::kLinkPanel, QStringLiteral("通讯失败"));
        // The send's hook switches the poll on again, whether or not a frame went out.
        m_actions.sendState();
    }
}

} // namespace halvista
