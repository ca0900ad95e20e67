#include "services/DialogPrompts.h"

#include "services/ConsolePorts.h"
#include "services/FrmInPT.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>

namespace halvista {

void DialogPrompts::notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool DialogPrompts::confirm(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("确认"), text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

bool DialogPrompts::ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

PromptsPort::TextAnswer DialogPrompts::inputText(QWidget*, const QString& prompt, const QString& preset)
{
    // A fresh dialog each time, so nothing of an earlier use shows.
    Unload<FrmInPT>();
    FrmInPT& input = Form<FrmInPT>();
    input.Label1->setText(prompt);
    input.Text1->setText(preset);
    ShowModal<FrmInPT>();
    return {Module1().InptOK, Module1().InptText};
}

namespace {

class ConsolePromptsPort final : public PromptsPort
{
public:
    void notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) override
    {
        port().notice(parent, title, text, icon);
    }
    bool confirm(QWidget* parent, const QString& text) override { return port().confirm(parent, text); }
    bool ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) override
    {
        return port().ask(parent, title, text, icon);
    }
    TextAnswer inputText(QWidget* parent, const QString& prompt, const QString& preset) override
    {
        return port().inputText(parent, prompt, preset);
    }

private:
    PromptsPort& port() { return *Ports().prompts; }
};

} // namespace

PromptsPort& ConsolePrompts()
{
    static ConsolePromptsPort prompts;
    return prompts;
}

} // namespace halvista
