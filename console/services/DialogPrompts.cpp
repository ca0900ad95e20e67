/*
 * Shows message boxes and the one-line input dialog, and passes prompt calls on to whichever
 * prompts are currently set. Windows get the forwarder from ConsolePrompts; it looks up
 * m_ports.prompts at each call, so prompts exchanged later take effect without the windows
 * noticing. The box methods block until answered, while inputText gets its answer back through the
 * state shared with FrmInPT.
 */
#include "services/DialogPrompts.h"

#include "services/ConsoleCore.h"
#include "services/ConsolePorts.h"
#include "services/FrmInPT.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>

namespace halvista {

void DialogPromptsPort::notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool DialogPromptsPort::confirm(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("确认"), text, QMessageBox::Yes | QMessageBox::No, parent);
    // Esc or closing the box counts as No here, so the result is true for Yes alone.
    return box.exec() == QMessageBox::Yes;
}

bool DialogPromptsPort::ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

PromptsPort::TextAnswer DialogPromptsPort::inputText(QWidget*, const QString& prompt, const QString& preset)
{
    // A fresh dialog each time, so nothing of an earlier use shows.
    Unload<FrmInPT>();
    FrmInPT& input = Form<FrmInPT>();
    input.Label1->setText(prompt);
    input.Text1->setText(preset);
    ShowModal<FrmInPT>();
    // The answer is read from the shared state because the dialog unloads itself on closing. After
    // a cancel InptOK is 0 while InptText still holds the last confirmed text, so callers must
    // test the flag first.
    return {Module1().InptOK, Module1().InptText};
}

void ConsolePromptsPort::notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    m_ports.prompts->notice(parent, title, text, icon);
}

bool ConsolePromptsPort::confirm(QWidget* parent, const QString& text)
{
    return m_ports.prompts->confirm(parent, text);
}

bool ConsolePromptsPort::ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    return m_ports.prompts->ask(parent, title, text, icon);
}

PromptsPort::TextAnswer ConsolePromptsPort::inputText(QWidget* parent, const QString& prompt, const QString& preset)
{
    return m_ports.prompts->inputText(parent, prompt, preset);
}

PromptsPort& ConsolePrompts()
{
    return ConsoleCore::current().promptsForwarder;
}

} // namespace halvista
