#include "services/OperatorLock.h"

#include "services/PasswordCode.h"

#include <QAction>
#include <QMenu>

namespace halvista {

OperatorLock::OperatorLock(const std::array<QAction*, kMenus>& menus)
{
    for (int i = 0; i < kMenus; ++i)
        m_menus[i] = menus[i];
}

void OperatorLock::lock()
{
    setEnabled(false);
}

void OperatorLock::unlockMenus()
{
    setEnabled(true);
}

OperatorLock::Unlock OperatorLock::unlock(const QString& entry, const QString& passwordPath)
{
    const PasswordCode code = PasswordCode::read(passwordPath);
    if (!code.matches(entry))
        return Unlock::Refused;
    unlockMenus();
    if (code.form() == PasswordCode::Form::Legacy && !PasswordCode::save(passwordPath, entry))
        return Unlock::UnlockedOldFormKept;
    return Unlock::Unlocked;
}

bool OperatorLock::enabled(int index) const
{
    // A menu that is not there (yet, or any more) holds nothing back.
    return !m_menus[index] || m_menus[index]->isEnabled();
}

void OperatorLock::setEnabled(bool on)
{
    for (const QPointer<QAction>& action : m_menus) {
        if (!action)
            continue;
        action->setEnabled(on);
        // A menu of the bar: its popup follows, so it cannot be opened another way.
        if (QMenu* popup = action->menu())
            popup->setEnabled(on);
    }
}

} // namespace halvista
