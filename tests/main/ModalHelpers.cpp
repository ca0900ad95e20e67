/*
 * Answers modal windows from inside the event loop they run, since the test's own call is blocked
 * until the window closes. Each helper owns a timer that looks at the active modal widget every 10
 * ms: one records and closes message boxes, the other offers the window to its current step.
 * Deleting a helper ends its polling.
 */
#include "ModalHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace halvista::test {

class BoxAnswerer::Poller : public QTimer
{
public:
    explicit Poller(BoxAnswerer& owner) : m_owner(owner)
    {
        setInterval(10);
        connect(this, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("answered").toBool())
                return;
            // Marked before the click, so a box still visible at a later tick is neither recorded
            // nor clicked again.
            box->setProperty("answered", true);
            m_owner.m_seen.push_back({box->windowTitle(), box->text(), box->icon()});
            box->buttons().first()->click();
        });
        start();
    }

private:
    BoxAnswerer& m_owner;
};

BoxAnswerer::BoxAnswerer() : m_poller(new Poller(*this)) {}

BoxAnswerer::~BoxAnswerer()
{
    delete m_poller;
}

class ModalScript::Poller : public QTimer
{
public:
    explicit Poller(ModalScript& owner) : m_owner(owner)
    {
        setInterval(10);
        connect(this, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || m_owner.finished())
                return;
            // A false result leaves m_next alone, so the same step is tried again at the next
            // tick.
            if (m_owner.m_steps[m_owner.m_next](modal))
                ++m_owner.m_next;
        });
        start();
    }

private:
    ModalScript& m_owner;
};

ModalScript::ModalScript() : m_poller(new Poller(*this)) {}

ModalScript::~ModalScript()
{
    delete m_poller;
    EXPECT_TRUE(finished()) << "the operator's steps ran " << m_next << " of " << m_steps.size();
}

} // namespace halvista::test
