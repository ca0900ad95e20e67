#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace halvista {

// What windows ask of the operator: notices, yes/no questions and the shared input dialog.
// Windows go through CurrentSetupPrompts() (the prompts of Ports()), so tests can answer in the
// operator's place; a new window asks nothing through a message box of its own.
class SetupPrompts
{
public:
    struct TextAnswer
    {
        int inptOk = 0; // 1 when the operator confirmed
        QString inptText;
    };

    virtual ~SetupPrompts() = default;

    // A modal notice with an OK button.
    virtual void notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) = 0;
    // A yes/no question titled "确认" without an icon; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // A yes/no question with its own title and icon; true for Yes.
    virtual bool ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) = 0;
    // The shared input dialog FrmInPT with a prompt and a preset text: InptOK and InptText.
    virtual TextAnswer inputText(QWidget* parent, const QString& prompt, const QString& preset) = 0;
};

// Real message boxes and FrmInPT.
class DialogSetupPrompts final : public SetupPrompts
{
public:
    void notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) override;
    bool confirm(QWidget* parent, const QString& text) override;
    bool ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) override;
    TextAnswer inputText(QWidget* parent, const QString& prompt, const QString& preset) override;
};

// The prompts in force (Ports().prompts); real dialogs until SetSetupPrompts installs others
// (nullptr restores them). The caller keeps ownership of what it installs.
SetupPrompts& CurrentSetupPrompts();
void SetSetupPrompts(SetupPrompts* prompts);

} // namespace halvista
