#pragma once

#include "services/PromptsPort.h"

namespace halvista {

// Real message boxes and FrmInPT.
class DialogPrompts final : public PromptsPort
{
public:
    void notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) override;
    bool confirm(QWidget* parent, const QString& text) override;
    bool ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) override;
    TextAnswer inputText(QWidget* parent, const QString& prompt, const QString& preset) override;
};

// The prompts windows use: at each call Ports().prompts, the real dialogs unless a test put its
// own there.
PromptsPort& ConsolePrompts();

} // namespace halvista
