/*
 * Drives the real modal dialogs behind the prompts port from inside their own event loop, then
 * checks how scripted prompts take the port over and give it back. Each dialog test queues the
 * operator's part with WhenModal before it makes the blocking call, since that call returns only
 * after the queued step has closed the window. What the step saw comes back through locals
 * captured by reference. Most tests use a port object of their own, while the swap test works on
 * the shared Ports().prompts and needs the real dialogs installed when it starts.
 */
#include "services/DialogPrompts.h"
#include "services/ConsolePorts.h"
#include "services/FrmInPT.h"
#include "services/QtTranslation.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include "QtPrinters.h"
#include "ScriptedPrompts.h"
#include "WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace halvista;

namespace {

// Acts on the modal window once it shows.
void WhenModal(std::function<void(QWidget*)> act)
{
    // The timer fires only when an event loop runs, which is the one the modal call starts later.
    // By then WhenModal has returned, so act is captured by copy.
    QTimer::singleShot(0, [act] {
        // The result of the wait is not looked at: if no window came up, act receives null, and
        // the callbacks that cast the window stop at their ASSERT_NE.
        test::WaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 3000);
        act(QApplication::activeModalWidget());
    });
}

} // namespace

TEST(DialogPromptsPort, NoticesAndQuestionsAreMessageBoxesWithTheirTitlesAndIcons)
{
    DialogPromptsPort prompts;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        // ASSERT_NE returns from this lambda alone, not from the test, so the expectations after
        // the blocking call still run.
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // This click is what lets notice() return, so title, text and icon are read before it.
        box->button(QMessageBox::Ok)->click();
    });
    prompts.notice(nullptr, "提示", "无法保存数据 ", QMessageBox::Warning);
    EXPECT_EQ(title, "提示");
    EXPECT_EQ(text, "无法保存数据 ");
    EXPECT_EQ(icon, QMessageBox::Warning);

    for (const bool yes : {true, false}) {
        // Capturing the loop's yes by reference holds because the lambda runs inside confirm()
        // below, within the same iteration.
        WhenModal([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            icon = box->icon();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(prompts.confirm(nullptr, "确定要从东区中退出本分机吗？"), yes);
        EXPECT_EQ(title, "确认");
        // The notice above left Warning in icon, so NoIcon here was really read from the confirm
        // box.
        EXPECT_EQ(icon, QMessageBox::NoIcon);
    }

    for (const bool yes : {true, false}) {
        WhenModal([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(prompts.ask(nullptr, "删除", "确定删除吗？", QMessageBox::Question), yes);
        EXPECT_EQ(title, "删除");
        EXPECT_EQ(text, "确定删除吗？");
        EXPECT_EQ(icon, QMessageBox::Question);
    }
}

TEST(DialogPromptsPort, TheConsolePromptsAreThoseOfThePortWhileSet)
{
    // Kept to compare at the end: the port must be this very object again once the scripted
    // prompts are gone.
    PromptsPort* const real = Ports().prompts;
    ASSERT_NE(dynamic_cast<DialogPromptsPort*>(real), nullptr) << "the console starts with the real dialogs";
    {
        // Constructing it puts it into the port and leaving the scope takes it out, so the braces
        // decide how long it answers.
        test::ScriptedPrompts scripted;
        EXPECT_EQ(Ports().prompts, &scripted);
        // One answer for two questions: ask() uses up the true, and confirm() then finds the list
        // empty and returns false.
        scripted.answers = {true};
        scripted.texts = {{1, "东区"}};
        EXPECT_TRUE(ConsolePrompts().ask(nullptr, "删除", "确定删除吗？", QMessageBox::Question));
        EXPECT_FALSE(ConsolePrompts().confirm(nullptr, "确定要退出吗？")) << "no answer left: No";
        ConsolePrompts().notice(nullptr, "提示", "数据已保存", QMessageBox::Warning);
        EXPECT_EQ(ConsolePrompts().inputText(nullptr, "请输入分点名称", "旧名").inptText, "东区");
        // A question from ask() is recorded as title, colon and text, one from confirm() as its
        // text alone.
        EXPECT_EQ(scripted.questions, (QStringList{"删除: 确定删除吗？", "确定要退出吗？"}));
        EXPECT_EQ(scripted.lastNotice(), "数据已保存");
        EXPECT_EQ(scripted.presets, QStringList{"旧名"});
        {
            test::ScriptedPrompts inner;
            ConsolePrompts().notice(nullptr, "提示", "内", QMessageBox::NoIcon);
            EXPECT_EQ(inner.lastNotice(), "内");
        }
        // The inner object puts back what it found, which is the outer one and not the real
        // dialogs, so nested uses must end in reverse order.
        EXPECT_EQ(Ports().prompts, &scripted) << "an inner one gives the port back";
    }
    EXPECT_EQ(Ports().prompts, real);

    // Given back, they are the real dialogs.
    QString title;
    WhenModal([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    ConsolePrompts().notice(nullptr, "提示", "无法保存数据 ", QMessageBox::Warning);
    EXPECT_EQ(title, "提示");
}

TEST(DialogPromptsPort, TextComesFromTheSharedInputDialog)
{
    DialogPromptsPort prompts;
    QString prompt, preset;
    WhenModal([&](QWidget*) {
        // The form is reached through the registry, which hands out the same shared instance that
        // inputText() is showing.
        FrmInPT& input = Form<FrmInPT>();
        prompt = input.Label1->text();
        preset = input.Text1->text();
        // Outer blanks, a comma and quotes must all come back unchanged in inptText, so any
        // trimming or quoting on the way would show.
        input.Text1->setText(" 新名, \"东\" ");
        input.Command1->click();
    });
    PromptsPort::TextAnswer answer = prompts.inputText(nullptr, "请输入分点名称", "旧名");
    EXPECT_EQ(prompt, "请输入分点名称");
    EXPECT_EQ(preset, "旧名");
    EXPECT_EQ(answer.inptOk, 1);
    EXPECT_EQ(answer.inptText, " 新名, \"东\" ");

    WhenModal([&](QWidget*) { Form<FrmInPT>().Command2->click(); });
    answer = prompts.inputText(nullptr, "外设名称修改", "x");
    EXPECT_EQ(answer.inptOk, 0);
    test::Pump(0);
}

TEST(DialogPromptsPort, QtsOwnButtonsSpeakChineseWhenItsTranslationLoads)
{
    DialogPromptsPort prompts;
    // Opens one question box, returns its Yes and No captions and leaves by No. The list stays
    // empty if the callback stops early, which is why callers check for two entries before
    // indexing.
    auto buttonTexts = [&] {
        QStringList texts;
        WhenModal([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            texts = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
            box->button(QMessageBox::No)->click();
        });
        prompts.ask(nullptr, "删除", "确定删除吗？", QMessageBox::Question);
        return texts;
    };

    ASSERT_TRUE(LoadQtTranslation()) << "qtbase_zh_CN is installed with the console's dependencies";
    const QStringList chinese = buttonTexts();
    ASSERT_EQ(chinese.size(), 2);
    // Only the start is compared, so a shortcut mark after the word, as in 是(&Y), makes no
    // difference.
    EXPECT_TRUE(chinese[0].startsWith(QStringLiteral("是"))) << chinese[0].toStdString();
    EXPECT_TRUE(chinese[1].startsWith(QStringLiteral("否"))) << chinese[1].toStdString();

    // A folder without the file: no error, and Qt's own English texts.
    const QString empty = QDir::tempPath() + QStringLiteral("/halvista-no-translations");
    // The Chinese texts are loaded at this point, so a failed load must also take them away for
    // the next box to be English.
    EXPECT_FALSE(LoadQtTranslation(empty));
    const QStringList english = buttonTexts();
    ASSERT_EQ(english.size(), 2);
    // Looked for anywhere in the caption, because an English one can carry its mnemonic in front,
    // as &Yes.
    EXPECT_TRUE(english[0].contains(QStringLiteral("Yes"))) << english[0].toStdString();
}
