#pragma once

#include "services/FrmNewBHost.h"
#include "services/OperatorLock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;

namespace halvista {

struct SharedState;

// The main window's menu bar. Every entry keeps its name as objectName (a menu of the bar
// on both the QMenu and its menuAction). The entries that act on the main window go through
// hooks; those that open another part's window go through Ports().windows. An empty hook or
// window leaves its entry without effect.
class MainMenus : public QObject, public FrmNewBHost
{
    Q_OBJECT
public:
    struct Hooks
    {
        // Shows a title name at once: 1 header box P2, 2 status panel 4, 3 window caption.
        std::function<void(int item, const QString& text)> showTitleName;
        std::function<void(const QString& text)> setStatusPanel1;
        std::function<void(bool on)> setPowerOffTimer; // Td
        std::function<void()> stopScheduler;           // Tmain off
        std::function<void()> exitSystem;              // CmEnd_Click
        std::function<void()> printSheet;              // today's programme sheet
        std::function<void()> showPlayer;              // FrmPlay, modeless
        std::function<void()> hidePlayer;
    };

    // Fills bar with every entry, all enabled but the three that stay disabled and hidden.
    // The bar owns the object: make it with new. The table choosers tell the chooser in
    // `shared` which pick they want.
    MainMenus(QMenuBar& bar, SharedState& shared, Hooks hooks);
    ~MainMenus() override;

    // An entry by name; for a menu of the bar its menuAction. Null for an unknown name.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;

    OperatorLock& operatorLock() override { return m_lock; }
    void setPowerOffTimer(bool on) override;
    void setStatusPanel1(const QString& text) override;

    // The title-name edit of item 1, 2 or 3 through the input dialog.
    void TitleNameEdit(int item);

    void msysset_Click();
    void seleOne_Click();
    void miCYJM_Click();
    void miYBJM_Click();
    void miXZB_Click();
    void miCKZXB_Click();
    void miSDKZ_Click();
    void miPASW_Click();
    void miHelp_Click();

private:
    QAction* add(QMenu* menu, const char* caption, const char* name, void (MainMenus::*handler)());
    QAction* add(QMenu* menu, const char* caption, const char* name, std::function<void()> handler);
    QMenu* addMenu(QMenuBar& bar, const char* caption, const char* name);
    QAction* addTop(QMenuBar& bar, const char* caption, const char* name, std::function<void()> handler);
    void call(const std::function<void()>& hook);
    void chooseTable(bool makeCurrent);

    SharedState& m_shared;
    Hooks m_hooks;
    std::map<QString, QAction*> m_actions;
    std::map<QString, QMenu*> m_menus;
    OperatorLock m_lock;
};

} // namespace halvista
