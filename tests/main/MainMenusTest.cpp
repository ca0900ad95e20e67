// The main window's menu bar: its entries, where each leads, the title-name edits and the
// operator lock as the bar shows it.
#include "main/MainMenus.h"
#include "ScopedWriteFailure.h"
#include "Wiring.h"
#include "formats/AppPaths.h"
#include "formats/FieldRead.h"
#include "formats/GbkCodec.h"
#include "formats/TitleNames.h"
#include "services/AmbrelBinding.h"
#include "services/ConsolePorts.h"
#include "services/FrmInPT.h"
#include "services/FrmSele.h"
#include "services/PasswordCode.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "setup/FrmDY.h"
#include "setup/FrmFZ.h"
#include "setup/FrmFenji.h"
#include "setup/FrmNewB.h"

#include "ModalScript.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Builds the real menu bar on an empty main window, triggers its entries and compares what they
// cause with expected lists. An entry leads through MainMenus either to a hook or to a window
// opener in Ports().windows; most of these are replaced by notes in one log, while the name, zone,
// sound card and settings dialogs are real and are operated by scripted steps. Title-name edits
// are also checked by the bytes left in name.dat. PrintTo() sits in the global namespace beside
// QString, where gtest's argument-dependent lookup finds it and can print readable text for a
// failed comparison.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace halvista {
namespace {

using test::ModalScript;
using test::ScriptedPrompts;

// The constructor wires the ports and the destructor clears them, so each test starts with fresh
// menus, a fresh folder and an empty log.
class MainMenusTest : public ::testing::Test
{
protected:
    MainMenusTest()
    {
        SetAppDir(m_folder.path());
        MainMenus::Hooks hooks;
        // The closure keeps only the pointer, which is enough because string literals are passed
        // here, and those live as long as the program.
        auto note = [this](const char* what) { return [this, what] { m_log << QString::fromLatin1(what); }; };
        hooks.showTitleName = [this](int item, const QString& text) {
            m_log << QStringLiteral("show %1 %2").arg(item).arg(text);
        };
        hooks.setStatusPanel1 = [this](const QString& text) { m_log << QStringLiteral("panel1 ") + text; };
        hooks.setPowerOffTimer = [this](bool on) { m_log << QStringLiteral("Td %1").arg(on); };
        hooks.stopScheduler = note("stopScheduler");
        hooks.exitSystem = note("exitSystem");
        hooks.printSheet = note("printSheet");
        hooks.showPlayer = note("showPlayer");
        hooks.hidePlayer = note("hidePlayer");
        // The real setup windows; the editors' windows are notes.
        WireConsole();
        // A reference into the ports, so the assignments below replace what WireConsole()
        // installed; they have to come after it.
        ConsoleWindows& windows = Ports().windows;
        windows.showCommonProgrammes = note("showCommonProgrammes");
        windows.showGeneralProgrammes = note("showGeneralProgrammes");
        windows.newTable = note("newTable");
        windows.unloadRowEditor = note("unloadRowEditor");
        // Logs PickDefault as it stands at the moment of the call, which shows whether the menu
        // entry set it before opening the chooser.
        windows.showTableChooser = [this] {
            m_log << QStringLiteral("showTableChooser %1").arg(Module1().PickDefault);
        };
        windows.showManualControl = note("showManualControl");
        m_menus = new MainMenus(*m_window.menuBar(), Module1(), hooks);
        Ports().settingsHost = m_menus;
    }
    ~MainMenusTest() override
    {
        // The ports hold closures over this fixture and a pointer to the menus, so they are
        // cleared before the members are destroyed.
        Ports().reset();
        test::UnloadNow<FrmInPT, FrmNewB, FrmSele>();
    }

    // Finds the action twice, by object name in the window's tree and by name through MainMenus,
    // and expects the same object. EXPECT is used because gtest's ASSERT macros cannot return from
    // a function that yields a value; a null result therefore reaches the caller.
    QAction* entry(const char* name) const
    {
        QAction* found = m_window.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        EXPECT_EQ(found, m_menus->action(QString::fromLatin1(name))) << name;
        return found;
    }
    // Shows the entry just long enough to read its own enabled flag, then hides it again so that
    // later visibility checks still hold.
    bool PasswordMenuEnabledWhenShown() const
    {
        QAction* miPASW = entry("miPASW");
        miPASW->setVisible(true);
        const bool enabled = miPASW->isEnabled();
        miPASW->setVisible(false);
        return enabled;
    }
    // Writes the bytes as given; a caller with Chinese text encodes it to GBK first.
    void writeNames(const QByteArray& bytes) { m_folder.writeFile("data/name.dat", bytes); }
    QByteArray names() const
    {
        // The marker keeps a missing file apart from an empty one.
        return m_folder.exists("data/name.dat") ? m_folder.readFile("data/name.dat") : "<none>";
    }

    test::ProgramFolder m_folder;
    QMainWindow m_window;
    MainMenus* m_menus = nullptr;
    QStringList m_log;
};

TEST_F(MainMenusTest, EntriesInOrderWithTheirCaptionsAndStates)
{
    struct Entry
    {
        const char* name;
        const char* caption;
        bool shown; // enabled and visible; else disabled and hidden
    };
    // The empty name stands for the menu bar itself; the other groups are looked up as menus.
    const std::vector<std::pair<const char*, std::vector<Entry>>> bar = {
        {"",
         {{"miSHEZ", "系统设置", true},
          {"mix", "名称设置", true},
          {"mifile", "节目编辑(&F)", true},
          {"miSDKZ", "手动控制", true},
          {"miPASW", "修改密码", false},
          {"miplayshow", "显示播放器", true},
          {"miprint", "打印", true},
          {"miHelp", "帮助", false},
          {"miExit", "关闭系统", true}}},
        {"miSHEZ", {{"msysset", "系统设置", true}, {"seleOne", "声卡选择", true}}},
        {"mix",
         {{"miBiaoTi", "系统名称", true},
          {"miGS", "落款名称", true},
          {"miCTBT", "窗体名称", true},
          {"miFenji", "分点标题", true},
          {"miFZSZ", "分区设置", true},
          {"miCBSB", "插播设备", false},
          {"miDY", "外部设备", true}}},
        {"mifile",
         {{"miCYJM", "常用节目", true},
          {"miYBJM", "一般节目", true},
          {"miii", "", true},
          {"miNEWB", "新建作息表", true},
          {"miXZB", "选择作息表", true},
          {"miCKZXB", "管理作息表", true}}},
    };
    int ampersands = 0;
    for (const auto& [menuName, entries] : bar) {
        const QList<QAction*> actions =
            *menuName ? m_menus->menu(QString::fromLatin1(menuName))->actions() : m_window.menuBar()->actions();
        // The sizes must agree before the loop indexes actions by the table's positions, and an
        // extra entry at the end would otherwise go unnoticed.
        ASSERT_EQ(actions.size(), qsizetype(entries.size())) << menuName;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            QAction* action = actions[qsizetype(i)];
            EXPECT_EQ(action, entry(e.name)) << e.name << " in its place";
            EXPECT_EQ(action->text(), QString::fromUtf8(e.caption)) << e.name;
            EXPECT_EQ(action->isEnabled(), e.shown) << e.name;
            EXPECT_EQ(action->isVisible(), e.shown) << e.name;
            // Counted over all captions, so an access key added to any other entry fails the total
            // below.
            ampersands += action->text().count(u'&');
        }
    }
    EXPECT_TRUE(entry("miii")->isSeparator());
    EXPECT_EQ(ampersands, 1) << "Alt+F is the only access key";
    // A menu shares its object name with the action that opens it; findChild() tells the two apart
    // by type.
    for (const char* name : {"miSHEZ", "mix", "mifile"})
        EXPECT_EQ(m_menus->menu(QString::fromLatin1(name))->objectName(), QString::fromLatin1(name));
}

TEST_F(MainMenusTest, AltFOpensTheProgrammeMenuUnlessLocked)
{
    m_window.show();
    // A key press reaches the menu bar's shortcut only once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    QMenu* mifile = m_menus->menu("mifile");
    QTest::keyClick(&m_window, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(test::WaitFor([&] { return mifile->isVisible(); }, 2000));
    mifile->close();
    // The menu must be seen closed before the lock is tried, or the last check could read the
    // state left by the first key press.
    ASSERT_TRUE(test::WaitFor([&] { return !mifile->isVisible(); }, 2000));

    m_menus->operatorLock().lock();
    QTest::keyClick(&m_window, Qt::Key_F, Qt::AltModifier);
    // An absence cannot be waited for, so the test allows the menu a fixed 200 ms to appear.
    test::Pump(200);
    EXPECT_FALSE(mifile->isVisible());
}

TEST_F(MainMenusTest, EachEntryReachesItsWindowOrCommand)
{
    struct Case
    {
        const char* name;
        QStringList log;
    };
    // The order inside each list counts: the programme window is requested before the player is
    // hidden, and the scheduler stops before manual control shows. The disabled miCBSB must leave
    // the log empty.
    const std::vector<Case> cases = {
        {"miCBSB", {}},
        {"miCYJM", {"showCommonProgrammes", "hidePlayer"}},
        {"miYBJM", {"showGeneralProgrammes", "hidePlayer"}},
        {"miNEWB", {"newTable"}},
        {"miXZB", {"unloadRowEditor", "showTableChooser 1"}},
        {"miCKZXB", {"unloadRowEditor", "showTableChooser 0"}},
        {"miSDKZ", {"stopScheduler", "panel1 手动状态", "showManualControl"}},
        {"miplayshow", {"showPlayer"}},
        {"miprint", {"printSheet"}},
        {"miExit", {"exitSystem"}},
    };
    for (const Case& c : cases) {
        m_log.clear();
        // Starts PickDefault at the opposite of what the case expects: miXZB should log 1 and
        // starts from false, miCKZXB should log 0 and starts from true. The logged value can then
        // only come from the entry.
        Module1().PickDefault = c.log.contains("showTableChooser 1") ? false : true;
        entry(c.name)->trigger();
        EXPECT_EQ(m_log, c.log) << c.name;
    }
}

TEST_F(MainMenusTest, EntriesWithoutTheirWindowLeaveTheSchedulerAndPlayerAlone)
{
    // A console built without manual control or the programme editors must not stop the
    // scheduler or hide the player window for a window that never comes.
    MainMenus::Hooks hooks;
    // Only the hooks these three entries could use are set; the others stay empty.
    hooks.stopScheduler = [this] { m_log << QStringLiteral("stopScheduler"); };
    hooks.hidePlayer = [this] { m_log << QStringLiteral("hidePlayer"); };
    hooks.setStatusPanel1 = [this](const QString& text) { m_log << QStringLiteral("panel1 ") + text; };
    ConsoleWindows& windows = Ports().windows;
    // Cleared before the menus are built, so the result does not depend on whether the openers are
    // looked up at construction or at the click.
    windows.showManualControl = nullptr;
    windows.showCommonProgrammes = nullptr;
    windows.showGeneralProgrammes = nullptr;
    // A second window gives the new menus a bar of their own, apart from the fixture's.
    QMainWindow window;
    auto* menus = new MainMenus(*window.menuBar(), Module1(), hooks);
    for (const char* name : {"miSDKZ", "miCYJM", "miYBJM"}) {
        m_log.clear();
        menus->action(QString::fromLatin1(name))->trigger();
        // An empty log also means that the panel was not switched to the manual text.
        EXPECT_TRUE(m_log.isEmpty()) << name << ": " << m_log.join(u',').toStdString();
    }
}

TEST_F(MainMenusTest, NameAndZoneEntriesOpenTheirDialogsModally)
{
    // Each dialog is shown modally: the entry returns only after the operator closed it.
    auto check = [this]<class Dialog>(const char* name, Dialog*) {
        bool shown = false;
        {
            ModalScript operatorSteps;
            // The step is registered first because trigger() blocks in the dialog's own event
            // loop; nothing after it would run in time to close the dialog.
            operatorSteps.then<Dialog>([&](Dialog& dialog) {
                shown = true;
                dialog.close();
            });
            entry(name)->trigger();
        }
        EXPECT_TRUE(shown) << name;
        // Closing must unload the dialog, not merely hide it, so that the next opening starts
        // afresh.
        EXPECT_FALSE(IsLoaded<Dialog>()) << name;
    };
    // The null pointer only carries the type from which the lambda deduces its dialog; it is not
    // dereferenced.
    check("miFenji", static_cast<FrmFenji*>(nullptr));
    check("miFZSZ", static_cast<FrmFZ*>(nullptr));
    check("miDY", static_cast<FrmDY*>(nullptr));
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(MainMenusTest, SoundCardEntryOpensTheSoundCardDialogModally)
{
    // Drops a library that an earlier test may have left bound, so AE_Init() below binds the one
    // installed in this folder.
    AmbrelBinding::instance().unload();
    ASSERT_TRUE(m_folder.installStandIn());
    // The device list has to exist before AE_Init() runs and the dialog opens.
    m_folder.writeScript("device 系统默认输出\n");
    AE_Init(16);
    bool shown = false;
    {
        ModalScript operatorSteps;
        operatorSteps.then<FrmSele>([&](FrmSele& dialog) {
            shown = true;
            dialog.Command2->click();
        });
        entry("seleOne")->trigger();
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(IsLoaded<FrmSele>());
    // Unbinds again, so later tests do not keep a library from this test's folder.
    AmbrelBinding::instance().unload();
}

// One title-name edit as the operator makes it in the input dialog.
struct TitleEdit
{
    const char* what;
    const char* menu;
    // Kept as UTF-8 in the table and encoded to GBK just before it is written.
    std::optional<QByteArray> before; // nothing: no file
    QString prompt;
    QString preset;
    std::optional<QString> typed; // nothing: cancelled
    QByteArray after;
    QStringList log;
};

TEST_F(MainMenusTest, TitleNameEdits)
{
    // The comma inside the second item is part of the name, so a reader that split on commas
    // without minding the quotes would offer the wrong preset.
    const QByteArray three = "\"北区广播\",\"某某学校, 广播站\",\"作息系统\"\r\n";
    // An edit rewrites the line as three quoted items, with missing ones left empty: the file "甲"
    // with its second item set to " 乙, 丙 " becomes "甲"," 乙, 丙 ","". Accepting an empty text is a
    // real change, while cancelling leaves file and log untouched.
    const std::vector<TitleEdit> cases = {
        {"cancel system name", "miBiaoTi", three, "系统名称修改", "北区广播", std::nullopt, three, {}},
        {"cancel signature", "miGS", three, "落款名称修改", "某某学校, 广播站", std::nullopt, three, {}},
        {"cancel caption", "miCTBT", three, "窗体名称修改", "作息系统", std::nullopt, three, {}},
        {"cancel without a file", "miCTBT", std::nullopt, "窗体名称修改", "", std::nullopt, "<none>", {}},
        {"empty system name",
         "miBiaoTi",
         three,
         "系统名称修改",
         "北区广播",
         "",
         "\"\",\"某某学校, 广播站\",\"作息系统\"\r\n",
         {"show 1 "}},
        {"caption without a file",
         "miCTBT",
         std::nullopt,
         "窗体名称修改",
         "",
         "南楼 作息",
         "\"\",\"\",\"南楼 作息\"\r\n",
         {"show 3 南楼 作息"}},
        {"signature with a comma",
         "miGS",
         QByteArray("\"甲\"\r\n"),
         "落款名称修改",
         "",
         " 乙, 丙 ",
         "\"甲\",\" 乙, 丙 \",\"\"\r\n",
         {"show 2  乙, 丙 "}},
    };
    for (const TitleEdit& c : cases) {
        m_log.clear();
        // The previous case leaves its file behind, and the cases without one depend on its
        // absence.
        QFile::remove(m_folder.dataPath("name.dat"));
        if (c.before)
            writeNames(GbkCodec::encode(QString::fromUtf8(*c.before)));
        ScriptedPrompts prompts;
        // With no text scripted, the prompt counts as cancelled.
        if (c.typed)
            prompts.texts = {{1, *c.typed}};
        entry(c.menu)->trigger();
        EXPECT_EQ(prompts.prompts, QStringList{c.prompt}) << c.what;
        EXPECT_EQ(prompts.presets, QStringList{c.preset}) << c.what;
        EXPECT_TRUE(prompts.notices.isEmpty()) << c.what;
        EXPECT_EQ(m_log, c.log) << c.what;
        const QByteArray expected = c.after == "<none>" ? c.after : GbkCodec::encode(QString::fromUtf8(c.after));
        EXPECT_EQ(names(), expected) << c.what;
    }
    // Every reader takes the signature back whole.
    const TitleNames read = TitleNames::read(TitleNames::path());
    // Reads the file left by the last case; the spaces at both ends and the comma must survive.
    EXPECT_EQ(read.items[1], " 乙, 丙 ");
    FieldRead reader(LineForm::Quoted);
    ASSERT_TRUE(reader.open(TitleNames::path()));
    QString first, second;
    // The left operand of && is evaluated first, so the second read does yield the second item.
    ASSERT_TRUE(reader.read(first) && reader.read(second));
    EXPECT_EQ(second, " 乙, 丙 ");
}

TEST_F(MainMenusTest, TitleNameWithADoubleQuoteIsAskedAgain)
{
    const QByteArray three = GbkCodec::encode(QStringLiteral("\"甲\",\"乙\",\"丙\"\r\n"));
    writeNames(three);
    ScriptedPrompts prompts;
    // Only one answer is scripted, so the repeated prompt gets none and the edit ends without
    // saving.
    prompts.texts = {{1, QStringLiteral("北\"楼")}}; // then cancelled
    entry("miBiaoTi")->trigger();
    ASSERT_EQ(prompts.notices.size(), 1);
    EXPECT_EQ(prompts.notices[0].title, "输入");
    EXPECT_EQ(prompts.notices[0].icon, QMessageBox::NoIcon);
    EXPECT_TRUE(prompts.notices[0].text.contains(u'"'));
    EXPECT_EQ(prompts.notices[0].parent, &m_window);
    // Two presets mean two prompts: the stored name first, then the text that was refused.
    ASSERT_EQ(prompts.presets.size(), 2);
    EXPECT_EQ(prompts.presets[1], "北\"楼") << "the refused text is offered for correction";
    EXPECT_TRUE(m_log.isEmpty());
    // The file must keep its exact bytes after a refusal followed by a cancel.
    EXPECT_EQ(names(), three);
}

TEST_F(MainMenusTest, TitleNameThatCannotBeSavedShowsTheNotice)
{
    struct Case
    {
        const char* what;
        QByteArray file;
        FailAt failure;
    };
    // The first case fails in the rename step of the write. The second has no write failure at
    // all: the caption is edited, but the second item holds bytes FF FF, which are not valid GBK,
    // and the line is saved only as a whole.
    const std::vector<Case> cases = {
        {"write fails", GbkCodec::encode(QStringLiteral("\"甲\",\"乙\",\"丙\"\r\n")), FailAt::Rename},
        {"another item is not GBK", QByteArray("\"\xD6\xD0\",\"\xFF\xFF\",\"x\"\r\n"), FailAt::Nothing},
    };
    for (const Case& c : cases) {
        m_log.clear();
        writeNames(c.file);
        ScriptedPrompts prompts;
        prompts.texts = {{1, QStringLiteral("新窗体")}};
        {
            // Limited to the trigger and to name.dat, so preparing the file before it and reading
            // it back afterwards work normally.
            ScopedWriteFailure failure(c.failure, QStringLiteral("name.dat"));
            entry("miCTBT")->trigger();
        }
        ASSERT_EQ(prompts.notices.size(), 1) << c.what;
        EXPECT_EQ(prompts.notices[0].title, "提示") << c.what;
        EXPECT_EQ(prompts.notices[0].text, "无法保存数据 ") << c.what;
        EXPECT_EQ(prompts.notices[0].icon, QMessageBox::Warning) << c.what;
        EXPECT_EQ(m_log, QStringList{"show 3 新窗体"})
            << c.what << ": the screen shows the new text until the next loading";
        // The old bytes must remain in both cases, including those that cannot be decoded.
        EXPECT_EQ(names(), c.file) << c.what;
    }
}

TEST_F(MainMenusTest, OperatorLockThroughTheSettingsDialog)
{
    // The entries the lock must disable. The settings menu and msysset belong to the other list,
    // because unlocking goes through them.
    const std::vector<const char*> six = {"mifile", "mix", "miSDKZ", "miPASW", "seleOne", "miExit"};
    const std::vector<const char*> others = {"miSHEZ", "msysset", "miBiaoTi", "miplayshow", "miprint", "miXZB"};
    {
        ModalScript operatorSteps;
        operatorSteps.then<FrmNewB>([](FrmNewB& dialog) { dialog.Command4->click(); });
        entry("msysset")->trigger();
    }
    for (const char* name : six)
        EXPECT_FALSE(entry(name)->isEnabled()) << name;
    // While hidden, miPASW reads as disabled with or without the lock, so the loop above proves
    // nothing for it; this check does.
    EXPECT_FALSE(PasswordMenuEnabledWhenShown());
    EXPECT_FALSE(m_menus->menu("mifile")->isEnabled());
    for (const char* name : others)
        EXPECT_TRUE(entry(name)->isEnabled()) << name << ": the settings stay reachable";
    EXPECT_TRUE(m_menus->operatorLock().isLocked());
    EXPECT_FALSE(m_menus->operatorLock().mayClose()) << "the close box is held too";

    // The password file has to be there before the dialog's button compares the typed text with
    // it. Encode() returns an optional, dereferenced here on the footing that "abc" can be
    // encoded.
    m_folder.writeFile("data/xpw.999", *PasswordCode::Encode(QStringLiteral("abc")) + "\r\n");
    {
        ModalScript operatorSteps;
        operatorSteps.then<FrmNewB>([](FrmNewB& dialog) {
            dialog.TxtPSW->setText(QStringLiteral("abc"));
            dialog.Command3->click();
        });
        entry("msysset")->trigger();
    }
    for (const char* name : {"miCBSB", "miPASW", "miHelp"})
        EXPECT_FALSE(entry(name)->isVisible()) << name << " stays hidden after an unlock";
    // Qt reports a hidden action as disabled; the lock's setting shows once it is visible.
    EXPECT_TRUE(PasswordMenuEnabledWhenShown());
    // miPASW is let through because it is hidden again by now; its own flag was checked just
    // before.
    for (const char* name : six)
        EXPECT_TRUE(entry(name)->isEnabled() || std::string(name) == "miPASW") << name;
    EXPECT_TRUE(m_menus->operatorLock().mayEdit());
    // After the unlock the stored password must be in the hashed form, whatever form it was
    // written in above.
    EXPECT_EQ(PasswordCode::read(m_folder.dataPath("xpw.999")).form(), PasswordCode::Form::Hashed);
}

} // namespace
} // namespace halvista
