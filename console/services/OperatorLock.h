#pragma once

#include <QPointer>
#include <QString>

#include <array>

class QAction;

namespace halvista {

// The operator lock: the enabled state of six menus of the main window, always changed
// together. Nothing stores it; the console starts unlocked. The grid's double-click asks
// mayEdit, the main window's close box asks mayClose.
class OperatorLock
{
public:
    // The six menus in this order: mifile, mix, miSDKZ, miPASW, seleOne, miExit. For a
    // menu of the bar pass its menuAction.
    static constexpr int kMenus = 6;
    static constexpr std::array<const char*, kMenus> kMenuNames = {"mifile", "mix",     "miSDKZ",
                                                                   "miPASW", "seleOne", "miExit"};

    OperatorLock() = default;
    explicit OperatorLock(const std::array<QAction*, kMenus>& menus);

    void lock();
    // Enables the six menus; a hidden one stays hidden.
    void unlockMenus();

    enum class Unlock {
        Refused, // wrong entry, or no usable password file
        Unlocked,
        UnlockedOldFormKept, // unlocked, but the legacy line could not be replaced
    };
    // Checks entry against the password file; on a match unlocks, and replaces a legacy
    // line by the hashed form of entry. The menus keep their state on a refusal.
    Unlock unlock(const QString& entry, const QString& passwordPath);

    bool isLocked() const { return !enabled(0); }
    bool mayEdit() const { return enabled(0); }
    bool mayClose() const { return enabled(kMenus - 1); }

private:
    bool enabled(int index) const;
    void setEnabled(bool on);

    std::array<QPointer<QAction>, kMenus> m_menus{};
};

} // namespace halvista
