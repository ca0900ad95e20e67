/*
 * Reads the answer that came back on the link after a frame and shows it in the link panel.
 */
#include "main/LinkStatusPoll.h"

namespace halvista {

LinkStatusPoll::LinkStatusPoll(const SchedulerWiring& wiring)
    : m_w(wiring)
    , m_actions(wiring)
{
}

void LinkStatusPoll::Trec_Timer()
{
    // Stopped first, so each arming gives one poll; only a reported failure resends the state and
    // arms it again.
    m_w.Trec.stop();
    const QByteArray input = m_w.port.takeInput();
    if (input.isEmpty())
        return;
    const char status = input.at(0);
    if (status == kSuccess) {
        m_w.panels.setPanelText(SchedulerActions::kLinkPanel, QStringLiteral("通讯成功"));
    } else if (status == kFailure) {
        m_w.panels.setPanelText(SchedulerActions::kLinkPanel, QStringLiteral("通讯失败"));
        m_actions.sendState();
        m_w.Trec.start();
    }
}

} // namespace halvista
