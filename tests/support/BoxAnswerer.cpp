/*
 * Polls for the active modal message box, records it and clicks its first button. The timer runs
 * inside the box's own event loop, so a test blocked in exec() still proceeds.
 */
#include "BoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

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
            // Marked before the click, so a box still closing at the next tick is not recorded
            // twice.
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

} // namespace halvista::test
