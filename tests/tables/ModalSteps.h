#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace halvista::test {

// Plays the operator in modal windows: each step runs once the top modal window is one it
// accepts (it returns false for any other), in order.
class ModalSteps
{
public:
    using Step = std::function<bool(QWidget* modal)>;

    ModalSteps()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    ModalSteps& then(Step step)
    {
        m_steps.push_back(std::move(step));
        return *this;
    }

    bool finished() const { return m_steps.empty(); }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_steps.empty() || modal->property("stepped").toBool())
            return;
        if (m_steps.front()(modal)) {
            if (modal)
                modal->setProperty("stepped", true);
            m_steps.pop_front();
        }
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
};

} // namespace halvista::test
