/*
 * Asks the operator through modal message, text and file dialogs, turning a cancelled entry or
 * choice into an empty optional so callers need not inspect dialog state.
 */
#include "programmes/ProgrammePrompts.h"

#include "services/FrmInPT.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace halvista {

void DialogProgrammePrompts::notice(QWidget* parent, const QString& title, const QString& text, bool exclamation)
{
    QMessageBox box(exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> DialogProgrammePrompts::askText(QWidget*, const QString& prompt, const QString& preset)
{
    // A fresh dialog each time, so nothing of an earlier use shows.
    Unload<FrmInPT>();
    FrmInPT& input = Form<FrmInPT>();
    input.Label1->setText(prompt);
    input.Text1->setText(preset);
    ShowModal<FrmInPT>();
    // The dialog leaves its result in shared state, and the text counts only when InptOK is 1.
    if (Module1().InptOK != 1)
        return std::nullopt;
    return Module1().InptText;
}

std::optional<QString> DialogProgrammePrompts::chooseFile(QWidget* parent, const QString& filter)
{
    // Opens in the folder of the last chosen file; cancelling keeps that folder for next time.
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), QFileInfo(m_lastFile).path(), filter);
    if (chosen.isEmpty())
        return std::nullopt;
    m_lastFile = chosen;
    return chosen;
}

} // namespace halvista
