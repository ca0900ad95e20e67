#pragma once

#include "services/FileChooserPort.h"

namespace halvista {

// The real file dialog.
class DialogFileChooserPort final : public FileChooserPort
{
public:
    std::optional<QString> openFile(QWidget* owner, const QString& filter, const QString& start) override;
};

struct ConsolePorts;

// The file chooser windows hold: at each call the ports' file chooser, the real dialog unless a
// test put its own there.
class ConsoleFileChooserPort final : public FileChooserPort
{
public:
    explicit ConsoleFileChooserPort(ConsolePorts& ports) : m_ports(ports) {}
    std::optional<QString> openFile(QWidget* owner, const QString& filter, const QString& start) override;

private:
    ConsolePorts& m_ports;
};

// The console core's ConsoleFileChooserPort.
FileChooserPort& ConsoleFileChooser();

} // namespace halvista
