#pragma once

#include "services/FrmNewBHost.h"
#include "services/OperatorLock.h"

#include <QAction>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace halvista::test {

// The main window's side as the settings dialog sees it: six actions under the lock, and
// what became of Td and status panel 1.
class FakeMainSide : public FrmNewBHost
{
public:
    FakeMainSide()
    {
        std::array<QAction*, OperatorLock::kMenus> actions{};
        for (int i = 0; i < OperatorLock::kMenus; ++i) {
            m_actions[i] = std::make_unique<QAction>(QString::fromLatin1(OperatorLock::kMenuNames[i]));
            actions[i] = m_actions[i].get();
        }
        m_lock = OperatorLock(actions);
    }
    OperatorLock& operatorLock() override { return m_lock; }
    void setPowerOffTimer(bool on) override { td = on; }
    void setStatusPanel1(const QString& text) override { panel1 = text; }

    std::optional<bool> td; // nothing: never set
    QString panel1;

private:
    std::array<std::unique_ptr<QAction>, OperatorLock::kMenus> m_actions;
    OperatorLock m_lock;
};

} // namespace halvista::test
