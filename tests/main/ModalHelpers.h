#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <vector>

namespace halvista::test {

// A message box seen while it was open, then closed with its first button.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// Answers every message box that opens while it lives, recording what each said.
class BoxAnswerer
{
public:
    BoxAnswerer();
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    const std::vector<SeenBox>& seen() const { return m_seen; }

private:
    class Poller;
    Poller* m_poller;
    std::vector<SeenBox> m_seen;
};

// Runs steps in order, each once the top modal window is of the type it names; used to
// play the operator inside nested modal dialogs. Unrun steps fail the test at the end.
class ModalScript
{
public:
    using Step = std::function<bool(QWidget* modal)>; // false: not this window yet

    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    template <class W>
    ModalScript& then(std::function<void(W&)> act)
    {
        m_steps.push_back([act](QWidget* modal) {
            auto* window = qobject_cast<W*>(modal);
            if (!window)
                return false;
            act(*window);
            return true;
        });
        return *this;
    }

    bool finished() const { return m_next == m_steps.size(); }

private:
    class Poller;
    Poller* m_poller;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
};

} // namespace halvista::test
