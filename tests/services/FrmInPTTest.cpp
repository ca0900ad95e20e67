// The shared input dialog, driven through its protocol: unload, prompt, preset, modal show.
#include "services/FrmInPT.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace halvista {
namespace {

// Quit and CloseBox must give the same outcome: InptOK 0 and the earlier text untouched.
enum class Leave {
    Save,
    Quit,
    CloseBox
};

struct Use
{
    // Empty means Text1 is not set at all and stays as loading left it.
    QString preset;
    QString typed; // what the operator types after the preset
    Leave leave;
};

// One use of the dialog as every caller makes it; the operator's part runs inside the modal show.
void Ask(const QString& prompt, const Use& use)
{
    // Unloading first makes the next Form call load afresh, which resets InptOK, so a 1 from an
    // earlier use cannot pass for this one's answer.
    Unload<FrmInPT>();
    Form<FrmInPT>().Label1->setText(prompt);
    if (!use.preset.isEmpty())
        Form<FrmInPT>().Text1->setText(use.preset);
    // Queued before ShowModal, which blocks until the dialog is left.
    QTimer::singleShot(0, [use] {
        auto* dialog = qobject_cast<FrmInPT*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the dialog is shown modally";
        // Typed as an input method delivers it: key clicks cannot carry Chinese text.
        if (!use.typed.isEmpty())
            dialog->Text1->insert(use.typed);
        switch (use.leave) {
        case Leave::Save:
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
            break;
        case Leave::Quit:
            QTest::mouseClick(dialog->Command2, Qt::LeftButton);
            break;
        case Leave::CloseBox:
            dialog->close();
            break;
        }
    });
    // Shows the instance prepared above; unloading in between would lose its prompt and preset.
    ShowModal<FrmInPT>();
}

TEST(FrmInPTTest, FaceAndFreshLoading)
{
    // Set to 1 beforehand, so the 0 checked below can only come from loading.
    Module1().InptOK = 1;
    Unload<FrmInPT>();
    FrmInPT& dialog = Form<FrmInPT>();
    EXPECT_EQ(Module1().InptOK, 0) << "loading clears InptOK";
    EXPECT_EQ(dialog.windowTitle(), "输入信息");
    EXPECT_EQ(dialog.Command1->text(), "保存");
    EXPECT_EQ(dialog.Command2->text(), "退出");
    for (const char* name : {"Label1", "Text1", "Command1", "Command2"})
        EXPECT_NE(dialog.findChild<QWidget*>(name), nullptr) << name;
    Unload<FrmInPT>();
}

TEST(FrmInPTTest, AnswersByHowTheOperatorLeaves)
{
    // One row is an optional earlier confirmed use, the use under test, and the InptOK and
    // InptText expected after it.
    struct Case
    {
        const char* what;
        std::optional<QString> earlierAnswer; // confirmed in a use before this one
        Use use;
        std::int16_t ok;
        QString text;
    };
    const std::vector<Case> cases = {
        {"empty box confirmed", std::nullopt, {"", "", Leave::Save}, 1, ""},
        {"typed text", std::nullopt, {"", "新作息表", Leave::Save}, 1, "新作息表"},
        {"preset kept with its spaces", std::nullopt, {"  北楼 广播 ", "", Leave::Save}, 1, "  北楼 广播 "},
        {"quit keeps the earlier answer", QString("旧名称"), {"改名", "x", Leave::Quit}, 0, "旧名称"},
        {"close box keeps the earlier answer", QString("旧名称"), {"", "x", Leave::CloseBox}, 0, "旧名称"},
    };
    // Take the quit row: the first Ask saves 旧名称 and sets InptOK to 1. The second loads afresh,
    // which clears InptOK, shows 改名, gets an x typed and quits. InptOK stays 0 and 改名x is dropped,
    // leaving 旧名称 in InptText.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.earlierAnswer)
            Ask("请输入作息表名", {*c.earlierAnswer, "", Leave::Save});
        Ask("请输入作息表名", c.use);
        EXPECT_EQ(Module1().InptOK, c.ok);
        EXPECT_EQ(Module1().InptText, c.text);
        EXPECT_FALSE(IsLoaded<FrmInPT>()) << "the dialog unloads itself";
    }
}

// A modal show has to run an event loop and not block the thread, or the other timers of the
// program would stand still.
TEST(FrmInPTTest, TimersKeepRunningWhileItIsOpen)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    Unload<FrmInPT>();
    QTimer::singleShot(150, [] {
        if (auto* dialog = qobject_cast<FrmInPT*>(QApplication::activeModalWidget()))
            dialog->Command2->click();
    });
    ShowModal<FrmInPT>();
    // About 15 ticks of 10 ms fit into the 150 ms; asking for 5 leaves room for a slow machine.
    EXPECT_GE(ticks, 5);
}

} // namespace
} // namespace halvista
