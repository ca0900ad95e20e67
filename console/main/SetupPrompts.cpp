/*
 * Supplies the setup windows with message, question and input boxes through a replaceable object.
 */
#include "main/SetupPrompts.h"

#include <QInputDialog>

namespace halvista {

namespace {
SetupPrompts* g_prompts = nullptr;
}

void DialogSetupPrompts::notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

// Only Yes gives true; closing the box with Escape counts as No.
bool DialogSetupPrompts::confirm(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("确认"), text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

SetupPrompts::TextAnswer DialogSetupPrompts::inputText(QWidget* parent, const QString& prompt, const QString& preset)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, QStringLiteral("输入信息"), prompt, QLineEdit::Normal, preset, &ok);
    // A cancelled dialog gives 0 with a null text, so callers need the first value to tell it from
    // empty input.
    return {ok ? 1 : 0, text};
}

SetupPrompts& CurrentSetupPrompts()
{
    static DialogSetupPrompts dialogs;
    return g_prompts ? *g_prompts : dialogs;
}

// The pointer is not owned and must stay valid while set; null brings the standard dialogs back.
void SetSetupPrompts(SetupPrompts* prompts)
{
    g_prompts = prompts;
}

} // namespace halvista
