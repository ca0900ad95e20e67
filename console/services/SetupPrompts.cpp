/*
 * Puts the operator's prompts on screen as modal dialogs, each call returning only once its dialog
 * is closed. Callers get the installed prompts or, while none are set, these dialogs.
 */
#include "services/SetupPrompts.h"

#include "services/ConsolePorts.h"
#include "services/FrmInPT.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>

namespace halvista {

void DialogSetupPrompts::notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool DialogSetupPrompts::confirm(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("确认"), text, QMessageBox::Yes | QMessageBox::No, parent);
    // Closing the box or pressing Escape counts as No, its only rejecting button.
    return box.exec() == QMessageBox::Yes;
}

bool DialogSetupPrompts::ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

SetupPrompts::TextAnswer DialogSetupPrompts::inputText(QWidget*, const QString& prompt, const QString& preset)
{
    // A fresh dialog each time, so nothing of an earlier use shows.
    Unload<FrmInPT>();
    // The texts go in before the modal call, which blocks until the dialog closes; the answer is
    // then read from the shared state, not from the dialog.
    FrmInPT& input = Form<FrmInPT>();
    input.Label1->setText(prompt);
    input.Text1->setText(preset);
    ShowModal<FrmInPT>();
    return {Module1().InptOK, Module1().InptText};
}

SetupPrompts& CurrentSetupPrompts()
{
    static DialogSetupPrompts dialogs;
    // Looked up on every call, so a change of prompts takes effect at the next question.
    return Ports().prompts ? *Ports().prompts : dialogs;
}

void SetSetupPrompts(SetupPrompts* prompts)
{
    Ports().prompts = prompts;
}

} // namespace halvista
