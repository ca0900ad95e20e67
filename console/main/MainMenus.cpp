/*
 * Builds the menu bar and routes clicks to a hook of the main window, to a window function from
 * Ports(), or to a dialog run here. The constructor files its entries by name in m_actions, hides
 * three of them, and last gives the operator lock its entries from that map. Handlers that stop
 * the schedule or choose a table settle the shared state first and open the window after.
 * TitleNameEdit is the one handler that reads and writes a file itself.
 */
#include "main/MainMenus.h"

#include "formats/AppPaths.h"
#include "formats/TextChecks.h"
#include "formats/TitleNames.h"
#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"
#include "services/FrmSele.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include <array>

namespace halvista {

namespace {

// Indexed by item - 1, like the names TitleNames holds, so the order here must stay that of items
// 1 to 3.
constexpr std::array<const char16_t*, TitleNames::kItems> kTitlePrompts = {u"系统名称修改", u"落款名称修改",
                                                                           u"窗体名称修改"};

} // namespace

// The bar becomes the QObject parent and deletes this object with itself. `shared` is kept as a
// reference and has to outlive the menus.
MainMenus::MainMenus(QMenuBar& bar, SharedState& shared, Hooks hooks)
    : QObject(&bar), m_shared(shared), m_hooks(std::move(hooks))
{
    QMenu* miSHEZ = addMenu(bar, "系统设置", "miSHEZ");
    add(miSHEZ, "系统设置", "msysset", &MainMenus::msysset_Click);
    add(miSHEZ, "声卡选择", "seleOne", &MainMenus::seleOne_Click);

    QMenu* mix = addMenu(bar, "名称设置", "mix");
    add(mix, "系统名称", "miBiaoTi", [this] { TitleNameEdit(1); });
    add(mix, "落款名称", "miGS", [this] { TitleNameEdit(2); });
    add(mix, "窗体名称", "miCTBT", [this] { TitleNameEdit(3); });
    // Ports() is asked at the click, not while the menu is built, so a window function set later
    // still takes effect. The main window's hooks, by contrast, are fixed at construction.
    add(mix, "分点标题", "miFenji", [this] { call(Ports().windows.showFenji); });
    add(mix, "分区设置", "miFZSZ", [this] { call(Ports().windows.showZoneSetup); });
    // The empty function leaves this entry unconnected; it is also among those hidden below.
    add(mix, "插播设备", "miCBSB", std::function<void()>());
    add(mix, "外部设备", "miDY", [this] { call(Ports().windows.showDevices); });

    // The ampersand in the caption makes F the access key of this menu.
    QMenu* mifile = addMenu(bar, "节目编辑(&F)", "mifile");
    add(mifile, "常用节目", "miCYJM", &MainMenus::miCYJM_Click);
    add(mifile, "一般节目", "miYBJM", &MainMenus::miYBJM_Click);
    // The separator is named and filed too, so action("miii") finds it like an ordinary entry.
    QAction* miii = mifile->addSeparator();
    miii->setObjectName(QStringLiteral("miii"));
    m_actions[QStringLiteral("miii")] = miii;
    add(mifile, "新建作息表", "miNEWB", [this] { call(Ports().windows.newTable); });
    add(mifile, "选择作息表", "miXZB", &MainMenus::miXZB_Click);
    add(mifile, "管理作息表", "miCKZXB", &MainMenus::miCKZXB_Click);

    addTop(bar, "手动控制", "miSDKZ", [this] { miSDKZ_Click(); });
    addTop(bar, "修改密码", "miPASW", [this] { miPASW_Click(); });
    addTop(bar, "显示播放器", "miplayshow", [this] { call(m_hooks.showPlayer); });
    addTop(bar, "打印", "miprint", [this] { call(m_hooks.printSheet); });
    addTop(bar, "帮助", "miHelp", [this] { miHelp_Click(); });
    addTop(bar, "关闭系统", "miExit", [this] { call(m_hooks.exitSystem); });

    // This has to follow the building of the entries: at() throws std::out_of_range for a name not
    // yet filed in m_actions.
    for (const char* name : {"miCBSB", "miPASW", "miHelp"}) {
        QAction* entry = m_actions.at(QString::fromLatin1(name));
        entry->setEnabled(false);
        entry->setVisible(false);
    }

    // The lock finds its entries by the names in OperatorLock::kMenuNames. Renaming an entry above
    // without changing that table makes at() throw while the main window's menus are built.
    std::array<QAction*, OperatorLock::kMenus> locked{};
    for (int i = 0; i < OperatorLock::kMenus; ++i)
        locked[i] = m_actions.at(QString::fromLatin1(OperatorLock::kMenuNames[i]));
    m_lock = OperatorLock(locked);
}

MainMenus::~MainMenus() = default;

QAction* MainMenus::action(const QString& name) const
{
    const auto found = m_actions.find(name);
    return found == m_actions.end() ? nullptr : found->second;
}

QMenu* MainMenus::menu(const QString& name) const
{
    const auto found = m_menus.find(name);
    return found == m_menus.end() ? nullptr : found->second;
}

QMenu* MainMenus::addMenu(QMenuBar& bar, const char* caption, const char* name)
{
    QMenu* menu = bar.addMenu(QString::fromUtf8(caption));
    const QString objectName = QString::fromLatin1(name);
    menu->setObjectName(objectName);
    menu->menuAction()->setObjectName(objectName);
    m_menus[objectName] = menu;
    // The menu's action goes into the same map as the plain entries, so action("mix") works, and
    // the lock's lookup can name a whole menu.
    m_actions[objectName] = menu->menuAction();
    return menu;
}

// Wraps the member function in a lambda so that both kinds of handler share the other overload,
// which does the naming, connecting and filing.
QAction* MainMenus::add(QMenu* menu, const char* caption, const char* name, void (MainMenus::*handler)())
{
    return add(menu, caption, name, [this, handler] { (this->*handler)(); });
}

QAction* MainMenus::add(QMenu* menu, const char* caption, const char* name, std::function<void()> handler)
{
    QAction* entry = menu->addAction(QString::fromUtf8(caption));
    entry->setObjectName(QString::fromLatin1(name));
    // Connecting an empty function would make a click call it and throw std::bad_function_call.
    // With `this` as context, the connection ends when this object is destroyed.
    if (handler)
        connect(entry, &QAction::triggered, this, std::move(handler));
    m_actions[entry->objectName()] = entry;
    return entry;
}

QAction* MainMenus::addTop(QMenuBar& bar, const char* caption, const char* name, std::function<void()> handler)
{
    QAction* entry = bar.addAction(QString::fromUtf8(caption));
    entry->setObjectName(QString::fromLatin1(name));
    connect(entry, &QAction::triggered, this, std::move(handler));
    m_actions[entry->objectName()] = entry;
    return entry;
}

void MainMenus::call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// call() takes only functions without arguments, so the test for an empty hook is repeated here
// and in setStatusPanel1.
void MainMenus::setPowerOffTimer(bool on)
{
    if (m_hooks.setPowerOffTimer)
        m_hooks.setPowerOffTimer(on);
}

void MainMenus::setStatusPanel1(const QString& text)
{
    if (m_hooks.setStatusPanel1)
        m_hooks.setStatusPanel1(text);
}

void MainMenus::TitleNameEdit(int item)
{
    if (item < 1 || item > TitleNames::kItems)
        return;
    // The parent is the menu bar; its window() is the top-level window, which then owns the
    // dialogs.
    QWidget* owner = qobject_cast<QWidget*>(parent()) ? qobject_cast<QWidget*>(parent())->window() : nullptr;
    const QString path = TitleNames::path();
    // The names are read afresh at each edit and one of them is replaced, so the save carries the
    // other two as the file held them.
    TitleNames names = TitleNames::read(path);
    PromptsPort& prompts = ConsolePrompts();
    QString preset = names.items[item - 1];
    QString text;
    // Runs until the operator cancels, which changes nothing, or enters a text that
    // CheckQuotedText accepts. A refused text becomes the next preset, so it can be corrected
    // instead of typed again.
    for (;;) {
        const PromptsPort::TextAnswer answer =
            prompts.inputText(owner, QString::fromUtf16(kTitlePrompts[item - 1]), preset);
        if (answer.inptOk != 1)
            return;
        // The line has no escape for a double quote: ask again instead of storing a cut name.
        const QString refusal = CheckQuotedText(answer.inptText);
        if (refusal.isEmpty()) {
            text = answer.inptText;
            break;
        }
        prompts.notice(owner, QStringLiteral("输入"), refusal, QMessageBox::NoIcon);
        preset = answer.inptText;
    }
    // The name is shown before the save is tried, so the window changes even when the save then
    // fails and the notice appears.
    if (m_hooks.showTitleName)
        m_hooks.showTitleName(item, text);
    names.items[item - 1] = text;
    // The entered text passed its check, so a refusal here comes from an item as read (bytes
    // that are not GBK): the file keeps them and the save fails like any other.
    if (!names.save(path, ConsoleFileWrites()))
        prompts.notice(owner, QStringLiteral("提示"), QString::fromUtf16(kSaveFailedNotice), QMessageBox::Warning);
}

void MainMenus::msysset_Click()
{
    call(Ports().windows.showSettings);
}

void MainMenus::seleOne_Click()
{
    ShowModal<FrmSele>();
}

void MainMenus::miCYJM_Click()
{
    // The player window is hidden only for an editor that takes its place.
    if (!Ports().windows.showCommonProgrammes)
        return;
    // The editor is shown before the player is hidden; if the show function blocks until the
    // editor closes, the player is hidden only then.
    call(Ports().windows.showCommonProgrammes);
    call(m_hooks.hidePlayer);
}

void MainMenus::miYBJM_Click()
{
    // The player window is hidden only for an editor that takes its place.
    if (!Ports().windows.showGeneralProgrammes)
        return;
    call(Ports().windows.showGeneralProgrammes);
    call(m_hooks.hidePlayer);
}

// Serves both table entries: miXZB passes true and miCKZXB false. The row editor is unloaded
// first, and PickDefault is set before the chooser opens so that it finds the right kind of pick.
void MainMenus::chooseTable(bool makeCurrent)
{
    call(Ports().windows.unloadRowEditor);
    m_shared.PickDefault = makeCurrent;
    call(Ports().windows.showTableChooser);
}

void MainMenus::miXZB_Click()
{
    chooseTable(true);
}

void MainMenus::miCKZXB_Click()
{
    chooseTable(false);
}

void MainMenus::miSDKZ_Click()
{
    // Without a manual control window to hand back from, switching the scheduler off would
    // stop the day's schedule with no way to switch it on again.
    if (!Ports().windows.showManualControl)
        return;
    // The scheduler is stopped before the manual window opens, so it is off even while a show
    // function that blocks has not returned.
    call(m_hooks.stopScheduler);
    setStatusPanel1(QStringLiteral("手动状态"));
    call(Ports().windows.showManualControl);
}

void MainMenus::miPASW_Click()
{
    call(Ports().windows.showPassword);
}

void MainMenus::miHelp_Click()
{
    // The result is not looked at: a missing help file just opens nothing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(AppDir() + QStringLiteral("/help.chm")));
}

} // namespace halvista
