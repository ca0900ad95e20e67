/*
 * Polls every 10 ms for a visible modal window and offers it to the current step, which acts on it
 * or declines. A timer can do this because a modal dialog's own event loop still delivers timeouts
 * while the call that opened it is blocked.
 */
#include "ModalScript.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace halvista::test {

class ModalScript::Poller : public QTimer
{
public:
    explicit Poller(ModalScript& owner) : m_owner(owner)
    {
        setInterval(10);
        connect(this, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            // finished() is tested first, so m_next never indexes past the last step; a step that
            // declines gets another try at the next poll.
            if (!m_owner.finished() && m_owner.m_steps[m_owner.m_next](modal)) {
                ++m_owner.m_next;
                m_stuck.restart();
            } else if (m_stuck.hasExpired(kGiveUpMs)) {
                // A window no step expected: close it, so the test fails instead of hanging.
                ADD_FAILURE() << "unexpected modal window " << modal->objectName().toStdString();
                modal->close();
                m_stuck.restart();
            }
        });
        m_stuck.start();
        start();
    }

private:
    static constexpr qint64 kGiveUpMs = 10000;
    ModalScript& m_owner;
    QElapsedTimer m_stuck;
};

ModalScript::ModalScript() : m_poller(new Poller(*this))
{
}

ModalScript::~ModalScript()
{
    // The poller holds a reference to this object, so it goes before the steps it reads.
    delete m_poller;
    EXPECT_TRUE(finished()) << "the operator's steps ran " << m_next << " of " << m_steps.size();
}

} // namespace halvista::test
