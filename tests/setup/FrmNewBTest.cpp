// The settings dialog on its own: its face, storing, cancelling, the unlock entry and the
// password dialog beside it.
#include "setup/FrmNewB.h"
#include "ScopedWriteFailure.h"
#include "formats/AppPaths.h"
#include "services/ConsolePorts.h"
#include "services/FrmNewBHost.h"
#include "services/OperatorLock.h"
#include "services/PasswordCode.h"
#include "services/SharedState.h"
#include "services/UpDown.h"
#include "services/WindowRegistry.h"
#include "setup/FrmPSW.h"

#include "FakeMainSide.h"
#include "ModalScript.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// GoogleTest finds this overload by argument-dependent lookup, which is why it sits in the global
// namespace beside QString and not inside halvista. A failed comparison then prints the quoted
// text instead of a dump of the object's bytes.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace halvista {
namespace {

using test::FakeMainSide;
using test::ModalScript;
using test::ScriptedPrompts;

// Each test gets its own program folder and its own fake main side, while the shared values, the
// ports and the loaded dialogs are global. The constructor therefore sets those globals to a known
// state, and the destructor undoes what would otherwise point at dead members.
class FrmNewBTest : public ::testing::Test
{
protected:
    FrmNewBTest()
    {
        // The dialog's files are looked up under the program folder, so this has to come before a
        // dialog or the operator lock touches data/xtsz.dat or data/xpw.999.
        SetAppDir(m_folder.path());
        // The dialog reports to the main side through this global pointer, which lets the tests
        // read the effects from m_main.
        Ports().settingsHost = &m_main;
        // Module1() outlives a single test, so values stored by an earlier one would leak in
        // without this reset. The expectations below lean on these numbers: an unchanged store
        // writes "1,10,30".
        SharedState& s = Module1();
        s.AutoOff = true;
        s.OffMinutes = 10;
        s.LeadSeconds = 30;
        s.OffCountdown = 60;
    }
    ~FrmNewBTest() override
    {
        // The dialogs go first, while the host pointer and the members behind it are still valid.
        // m_folder and m_main are destroyed after this body has run.
        test::UnloadNow<FrmNewB, FrmPSW>();
        Ports().settingsHost = nullptr;
    }

    // Opens the dialog modally and plays the operator's part in it.
    void use(const std::function<void(FrmNewB&)>& act)
    {
        // The step has to be queued before ShowModal, which blocks until the dialog closes. It
        // follows that act must itself lead to a closing, by a click or by a timer, or the test
        // hangs.
        ModalScript operatorSteps;
        operatorSteps.then<FrmNewB>(act);
        ShowModal<FrmNewB>();
    }
    QByteArray settingsFile() const
    {
        // The marker keeps a file that was never written apart from one that was written empty.
        return m_folder.exists("data/xtsz.dat") ? m_folder.readFile("data/xtsz.dat") : "<none>";
    }

    test::ProgramFolder m_folder;
    FakeMainSide m_main;
};

TEST_F(FrmNewBTest, FaceFollowsTheSharedValues)
{
    // Form loads the dialog without entering a modal loop, so the test can look at it directly.
    FrmNewB& dialog = Form<FrmNewB>();
    EXPECT_EQ(dialog.windowTitle(), "系统设置");
    // Object names paired with their captions. The accelerator mark & belongs to the text, so it
    // has to be listed too.
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"Option1_0", "不启动自动关机功能"},
        {"Option1_1", "启动自动关机功能"},
        {"L1", "自动播完后"},
        {"L2", "分钟关闭Windows(5-30分)"},
        {"Label3", "主电源及广播点提前时间"},
        {"Label4", "秒(1-600)"},
        {"Command1", "确定(&K)"},
        {"Command2", "取消(&C)"},
        {"Label5", "密码"},
        {"Command3", "确定"},
        {"Command4", "锁定操作按钮"},
    };
    for (const auto& [name, text] : texts) {
        QWidget* control = dialog.findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        // Labels, push buttons and radio buttons share no base class with a text() method, but
        // each has a "text" property. Reading it by name lets one loop serve them all.
        const QVariant shown = control->property("text");
        EXPECT_EQ(shown.toString(), QString::fromUtf8(text)) << name;
    }
    EXPECT_EQ(dialog.Frame1->title(), "操作口令");
    EXPECT_EQ(dialog.TxtPSW->parentWidget(), dialog.Frame1);
    // These are the fixture's OffMinutes and LeadSeconds, with the first radio pair set from
    // AutoOff.
    EXPECT_EQ(dialog.Text1->text(), "10");
    EXPECT_EQ(dialog.Text2->text(), "30");
    EXPECT_TRUE(dialog.Option1[1]->isChecked());
    EXPECT_TRUE(dialog.TxtPSW->text().isEmpty());
    // Two Chinese characters and two ASCII ones make four stars, so the mask counts characters and
    // not encoded bytes.
    dialog.TxtPSW->insert(QStringLiteral("密码a1"));
    EXPECT_EQ(dialog.TxtPSW->displayText(), "****") << "each character shown as *";
    // The ranges agree with the captions above, 5-30 minutes and 1-600 seconds.
    EXPECT_EQ(dialog.UpDown1->minimum(), 5);
    EXPECT_EQ(dialog.UpDown1->maximum(), 30);
    EXPECT_EQ(dialog.UpDown2->minimum(), 1);
    EXPECT_EQ(dialog.UpDown2->maximum(), 600);
    // The face is filled in when the dialog loads. Without the unload, the next Form call would
    // return the same dialog, still showing the old AutoOff.
    Unload<FrmNewB>();

    Module1().AutoOff = false;
    FrmNewB& off = Form<FrmNewB>();
    EXPECT_TRUE(off.Option1[0]->isChecked());
    // The casts give the braced list a single element type; the four controls are of different
    // classes.
    for (QWidget* control : {static_cast<QWidget*>(off.L1), static_cast<QWidget*>(off.L2),
                             static_cast<QWidget*>(off.Text1), static_cast<QWidget*>(off.UpDown1)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(off.Text2->isEnabled() && off.UpDown2->isEnabled()) << "the lead time is never disabled";
    // The minutes controls follow the radio button at once, before anything is stored.
    off.Option1[1]->click();
    EXPECT_TRUE(off.Text1->isEnabled() && off.UpDown1->isEnabled());
}

TEST_F(FrmNewBTest, ArrowsStepWithinTheirRangeAndTypingIsFree)
{
    FrmNewB& dialog = Form<FrmNewB>();
    // One click on an arrow: the text in the box before it, the direction, and the text expected
    // after it.
    struct Case
    {
        UpDown* spin;
        QLineEdit* box;
        QString before;
        bool up;
        QString after;
    };
    // At a limit the value stays put and does not wrap: 30 up stays 30, and 5 down stays 5. Inside
    // the range it moves by one, so 12 down gives 11, and 99 up gives 100 with a digit more.
    const std::vector<Case> cases = {
        {dialog.UpDown1, dialog.Text1, "29", true, "30"},   {dialog.UpDown1, dialog.Text1, "30", true, "30"},
        {dialog.UpDown1, dialog.Text1, "5", false, "5"},    {dialog.UpDown1, dialog.Text1, "12", false, "11"},
        {dialog.UpDown2, dialog.Text2, "600", true, "600"}, {dialog.UpDown2, dialog.Text2, "1", false, "1"},
        {dialog.UpDown2, dialog.Text2, "99", true, "100"},
    };
    for (const Case& c : cases) {
        // Only the box is set, not the UpDown, so the step has to start from the text as it stands
        // at the moment of the click.
        c.box->setText(c.before);
        QTest::mouseClick(c.up ? c.spin->upButton() : c.spin->downButton(), Qt::LeftButton);
        EXPECT_EQ(c.box->text(), c.after) << c.before.toStdString() << (c.up ? " up" : " down");
    }
}

TEST_F(FrmNewBTest, StoringTakesWhatWasTyped)
{
    use([](FrmNewB& dialog) {
        // The typed digits must replace the 10 already in the box; without the selection they
        // would be added to it.
        dialog.Text1->selectAll();
        QTest::keyClicks(dialog.Text1, "45");
        dialog.Command1->click();
    });
    EXPECT_FALSE(IsLoaded<FrmNewB>());
    EXPECT_EQ(Module1().OffMinutes, 45) << "the spin range does not hold typed text";
    // The line holds the on/off flag, the minutes and the lead seconds, in that order.
    EXPECT_EQ(settingsFile(), "1,45,30\r\n");
    // td stays empty until the main side is told something, so a value here also proves that the
    // call was made.
    EXPECT_EQ(m_main.td, std::optional<bool>(true));
}

TEST_F(FrmNewBTest, FailedStoreSaysSoAndTheValuesActAllTheSame)
{
    // The prompts object has to be in place before the dialog opens, since it collects the notice
    // that the failed store raises.
    ScriptedPrompts prompts;
    {
        // The block limits the failure to this one store; the checks after it run with normal file
        // access.
        ScopedWriteFailure failure(FailAt::Write, QStringLiteral("xtsz.dat"));
        use([](FrmNewB& dialog) {
            dialog.Text2->setText(QStringLiteral("8"));
            dialog.Command1->click();
        });
    }
    ASSERT_EQ(prompts.notices.size(), 1);
    EXPECT_EQ(prompts.notices[0].title, "提示");
    EXPECT_EQ(prompts.notices[0].text, "无法保存数据 ");
    EXPECT_EQ(prompts.notices[0].icon, QMessageBox::Warning);
    // The new lead time reaches the shared values although the file could not be written, so for
    // this session the setting counts.
    EXPECT_EQ(Module1().LeadSeconds, 8);
    EXPECT_FALSE(IsLoaded<FrmNewB>());
    EXPECT_EQ(settingsFile(), "<none>");
}

TEST_F(FrmNewBTest, SwitchingOffDuringTheCountdown)
{
    // A countdown under way: 12 seconds left, with the matching text in the main window's panel.
    // Both have to be reset when the function is switched off.
    Module1().OffCountdown = 12;
    m_main.panel1 = QStringLiteral("*****还剩12秒钟关机!!!!!!");
    use([](FrmNewB& dialog) {
        dialog.Option1[0]->click();
        EXPECT_FALSE(dialog.Text1->isEnabled());
        dialog.Command1->click();
    });
    EXPECT_EQ(m_main.td, std::optional<bool>(false));
    EXPECT_EQ(m_main.panel1, "自动状态");
    // The count goes back to its full 60, so a later switch-on does not resume at 12.
    EXPECT_EQ(Module1().OffCountdown, 60);
    EXPECT_FALSE(Module1().AutoOff);
    EXPECT_EQ(settingsFile(), "0,10,30\r\n") << "the disabled minutes box is stored too";
}

TEST_F(FrmNewBTest, CancelChangesNothing)
{
    use([](FrmNewB& dialog) {
        dialog.Option1[0]->click();
        dialog.Text2->setText(QStringLiteral("5"));
        dialog.Command2->click();
    });
    EXPECT_FALSE(IsLoaded<FrmNewB>());
    EXPECT_TRUE(Module1().AutoOff);
    EXPECT_EQ(Module1().LeadSeconds, 30);
    // An empty td means the main side was not told anything, which is stricter than checking that
    // the value stayed true.
    EXPECT_FALSE(m_main.td.has_value());
    EXPECT_EQ(settingsFile(), "<none>");
}

TEST_F(FrmNewBTest, WrongPasswordKeepsTheLockEitherWay)
{
    m_folder.writeFile("data/xpw.999", *PasswordCode::hashedLine(QStringLiteral("right")) + "\r\n");
    // Both starting states are tried because a wrong password must neither open a closed lock nor
    // close an open one.
    for (const bool locked : {true, false}) {
        locked ? m_main.operatorLock().lock() : m_main.operatorLock().unlockMenus();
        // A new object for each pass, so that the count of one notice below covers this pass
        // alone.
        ScriptedPrompts prompts;
        use([](FrmNewB& dialog) {
            dialog.TxtPSW->setText(QStringLiteral("wrong"));
            dialog.Command3->click();
        });
        ASSERT_EQ(prompts.notices.size(), 1);
        EXPECT_EQ(prompts.notices[0].title, "提示");
        EXPECT_EQ(prompts.notices[0].text, "密码错误.........");
        EXPECT_EQ(prompts.notices[0].icon, QMessageBox::Warning);
        EXPECT_FALSE(IsLoaded<FrmNewB>()) << "the dialog closes";
        EXPECT_EQ(m_main.operatorLock().isLocked(), locked);
    }
}

TEST_F(FrmNewBTest, EnterInThePasswordBoxUnlocksAndStoresNoSettings)
{
    m_folder.writeFile("data/xpw.999", *PasswordCode::hashedLine(QStringLiteral("right")) + "\r\n");
    m_main.operatorLock().lock();
    use([](FrmNewB& dialog) {
        // These two edits are made first so that the test can show the unlock path leaving them
        // behind: the lead time stays 30 and AutoOff stays on.
        dialog.Text2->setText(QStringLiteral("99"));
        dialog.Option1[0]->click();
        dialog.TxtPSW->setFocus();
        QTest::keyClicks(dialog.TxtPSW, "right");
        // Return in this box has to act like Command3. If it reached Command1 instead, the edits
        // above would be stored and the settings file would exist.
        QTest::keyClick(dialog.TxtPSW, Qt::Key_Return);
    });
    EXPECT_FALSE(m_main.operatorLock().isLocked());
    EXPECT_FALSE(IsLoaded<FrmNewB>());
    EXPECT_EQ(Module1().LeadSeconds, 30) << "settings not stored with 确定(&K) are dropped";
    EXPECT_TRUE(Module1().AutoOff);
    EXPECT_EQ(settingsFile(), "<none>");
}

TEST_F(FrmNewBTest, UnlockThatCannotReplaceTheOldLineSaysSo)
{
    // Encode yields the older form of the line, as opposed to hashedLine. A successful unlock with
    // such a line tries to rewrite it, and that rewrite is what fails here.
    const QByteArray legacy = *PasswordCode::Encode(QStringLiteral("x")) + "\r\n";
    m_folder.writeFile("data/xpw.999", legacy);
    m_main.operatorLock().lock();
    ScriptedPrompts prompts;
    {
        // Failing at creation stops the replacement before there is new content, so the old line
        // has to survive byte for byte.
        ScopedWriteFailure failure(FailAt::Create, QStringLiteral("xpw.999"));
        use([](FrmNewB& dialog) {
            dialog.TxtPSW->setText(QStringLiteral("x"));
            dialog.Command3->click();
        });
    }
    ASSERT_EQ(prompts.notices.size(), 1);
    EXPECT_EQ(prompts.notices[0].text, "无法保存数据 ");
    // The password was right, so the lock opens even though the rewrite failed. The notice
    // concerns the file, not the password.
    EXPECT_FALSE(m_main.operatorLock().isLocked());
    EXPECT_EQ(m_folder.readFile("data/xpw.999"), legacy);
}

TEST_F(FrmNewBTest, TimersKeepFiringWhileTheDialogIsOpen)
{
    QTimer tmain;
    tmain.setObjectName(QStringLiteral("Tmain"));
    tmain.setInterval(50);
    int ticks = 0;
    QObject::connect(&tmain, &QTimer::timeout, [&] { ++ticks; });
    tmain.start();
    // The value -1 marks a step that did not run; the check for at least 0 below would catch it.
    int ticksAtOpen = -1;
    int ticksAtClose = -1;
    use([&](FrmNewB& dialog) {
        ticksAtOpen = ticks;
        // The step returns at once and leaves the dialog's event loop running, which is what lets
        // Tmain fire. At 50 ms a tick, 400 ms has room for about eight; asking for two leaves
        // slack on a slow machine. Passing the dialog as context drops the call if the dialog is
        // destroyed first.
        QTimer::singleShot(400, &dialog, [&] {
            ticksAtClose = ticks;
            dialog.Command2->click();
        });
    });
    EXPECT_GE(ticksAtOpen, 0);
    EXPECT_GE(ticksAtClose - ticksAtOpen, 2) << "Tmain ticked while the dialog was open";
}

TEST_F(FrmNewBTest, PasswordDialogAsksTwice)
{
    const QString path = m_folder.dataPath("xpw.999");
    ScriptedPrompts prompts;
    bool emptyKeptOpen = false;
    bool mismatchKeptOpen = false;
    // The question marks differ from the expected empty text, so a script that never ran cannot
    // pass.
    QString t1AfterMismatch = "?", t2AfterMismatch = "?";
    {
        ModalScript operatorSteps;
        operatorSteps.then<FrmPSW>([&](FrmPSW& dialog) {
            dialog.Command1->click();
            // The results are kept in locals because the dialog no longer exists once ShowModal
            // has returned.
            emptyKeptOpen = dialog.isVisible() && !QFile::exists(path);
            QTest::keyClicks(dialog.T1, "abc");
            // The two entries differ only in the case of the last letter, so the comparison must
            // be case-sensitive.
            QTest::keyClicks(dialog.T2, "abC");
            dialog.Command1->click();
            mismatchKeptOpen = dialog.isVisible();
            t1AfterMismatch = dialog.T1->text();
            t2AfterMismatch = dialog.T2->text();
            EXPECT_EQ(dialog.T1->displayText(), "");
            dialog.T1->insert(QStringLiteral("新的"));
            dialog.T2->setText(QStringLiteral("新的"));
            EXPECT_EQ(dialog.T1->displayText(), "**");
            dialog.Command1->click();
        });
        ShowModal<FrmPSW>();
    }
    EXPECT_TRUE(emptyKeptOpen) << "an empty first box does nothing";
    EXPECT_TRUE(mismatchKeptOpen);
    EXPECT_EQ(t1AfterMismatch, "");
    EXPECT_EQ(t2AfterMismatch, "");
    // A single notice covers both refusals: the mismatch raised it, and the click on the empty box
    // raised none.
    ASSERT_EQ(prompts.notices.size(), 1);
    EXPECT_EQ(prompts.notices[0].text, "两次密码不一样......");
    EXPECT_EQ(prompts.notices[0].title, "提示");
    EXPECT_FALSE(IsLoaded<FrmPSW>());
    const PasswordCode stored = PasswordCode::read(path);
    // A new password goes to the file in hashed form. matches() confirms that the non-ASCII text
    // survives the round trip.
    EXPECT_EQ(stored.form(), PasswordCode::Form::Hashed);
    EXPECT_TRUE(stored.matches(QStringLiteral("新的")));
}

} // namespace
} // namespace halvista
