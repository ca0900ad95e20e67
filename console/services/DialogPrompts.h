#pragma once

#include "services/PromptsPort.h"

namespace halvista {

// Real message boxes and FrmInPT.
class DialogPromptsPort final : public PromptsPort
{
public:
    void notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) override;
    bool confirm(QWidget* parent, const QString& text) override;
    bool ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) override;
    TextAnswer inputText(QWidget* parent, const QString& prompt, const QString& preset) override;
};

struct ConsolePorts;

// The prompts windows hold: at each call the ports' prompts, the real dialogs unless a test put
// its own there.
class ConsolePromptsPort final : public PromptsPort
{
public:
    explicit ConsolePromptsPort(ConsolePorts& ports) : m_ports(ports) {}
    void notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) override;
    bool confirm(QWidget* parent, const QString& text) override;
    bool ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) override;
    TextAnswer inputText(QWidget* parent, const QString& prompt, const QString& preset) override;

private:
    ConsolePorts& m_ports;
};

// The console core's ConsolePromptsPort.
PromptsPort& ConsolePrompts();

} // namespace halvista
