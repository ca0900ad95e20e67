#include "services/DialogFileChooser.h"

#include "services/ConsoleCore.h"
#include "services/ConsolePorts.h"

#include <QFileDialog>

namespace halvista {

std::optional<QString> DialogFileChooserPort::openFile(QWidget* owner, const QString& filter, const QString& start)
{
    // A filter's name already shows its pattern ("WAV（*.wav）(*.wav)"): the dialog shows the name
    // alone, not the pattern a second time.
    const QString chosen =
        QFileDialog::getOpenFileName(owner, QString(), start, filter, nullptr, QFileDialog::HideNameFilterDetails);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QString> ConsoleFileChooserPort::openFile(QWidget* owner, const QString& filter, const QString& start)
{
    return m_ports.fileChooser->openFile(owner, filter, start);
}

FileChooserPort& ConsoleFileChooser()
{
    return ConsoleCore::current().fileChooserForwarder;
}

} // namespace halvista
