/*
 * Shows the editors' prompts modally, so each call returns only once the operator has answered.
 * The text prompt takes its outcome from the shared state in Module1(): InptText counts only when
 * InptOK is 1.
 */
#include "programmes/DialogEditorPrompts.h"

#include "services/FrmInPT.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace halvista {

void DialogEditorPrompts::message(const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

bool DialogEditorPrompts::confirm(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("确认"), text, QMessageBox::Yes | QMessageBox::No, m_parent);
    // Closing the box with Esc counts as No, so only an explicit Yes confirms.
    return box.exec() == QMessageBox::Yes;
}

QString DialogEditorPrompts::inputText(const QString& prompt)
{
    // A fresh dialog, so its box starts empty.
    Unload<FrmInPT>();
    FrmInPT& input = Form<FrmInPT>();
    input.Label1->setText(prompt);
    ShowModal<FrmInPT>();
    return Module1().InptOK == 1 ? Module1().InptText : QString();
}

} // namespace halvista
