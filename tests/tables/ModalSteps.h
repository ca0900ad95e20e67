#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace halvista::test {

// Plays the operator in modal windows: each step runs once the top modal window is one it
// accepts (it returns false for any other), in order. Message boxes seen are recorded.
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

    // Answers the next message box with `button`, recording it.
    ModalSteps& answer(QMessageBox::StandardButton button)
    {
        return then([this, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            titles.append(box->windowTitle());
            texts.append(box->text());
            icons.append(box->icon());
            box->button(button)->click();
            return true;
        });
    }

    bool finished() const { return m_steps.empty(); }

    QStringList titles;
    QStringList texts;
    QList<QMessageBox::Icon> icons;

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
