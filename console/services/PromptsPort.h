#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace halvista {

// What windows ask of the operator: notices, yes/no questions and the shared input dialog.
// Windows reach it through ConsolePrompts() (services/DialogPrompts.h) or take it as a
// constructor argument, so tests answer in the operator's place; no window opens a message
// box of its own.
class PromptsPort
{
public:
    struct TextAnswer
    {
        int inptOk = 0; // 1 when the operator confirmed
        QString inptText;
    };

    virtual ~PromptsPort() = default;

    // A modal notice with an OK button, owned by `parent` (none: a box of its own).
    virtual void notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) = 0;
    // A yes/no question titled "确认" without an icon; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // A yes/no question with its own title and icon; true for Yes.
    virtual bool ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) = 0;
    // The shared input dialog FrmInPT with a prompt and a preset text: InptOK and InptText.
    virtual TextAnswer inputText(QWidget* parent, const QString& prompt, const QString& preset) = 0;
};

} // namespace halvista
