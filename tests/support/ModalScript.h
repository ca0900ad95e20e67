#pragma once

#include <QWidget>

#include <functional>
#include <vector>

namespace halvista::test {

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
