#pragma once

#include "services/ConsolePorts.h"
#include "services/FileChooserPort.h"

#include <QList>

namespace halvista::test {

// Chooses files in the operator's place and records each dialog asked for. While it lives it
// is Ports().fileChooser, so windows reaching ConsoleFileChooser() meet it; logic classes take
// it as their file chooser.
class ScriptedFileChooser final : public FileChooserPort
{
public:
    struct Request
    {
        QWidget* owner;
        QString filter;
        QString start;
    };

    ScriptedFileChooser() : m_previous(Ports().fileChooser) { Ports().fileChooser = this; }
    ~ScriptedFileChooser() override
    {
        if (Ports().fileChooser == this)
            Ports().fileChooser = m_previous;
    }
    ScriptedFileChooser(const ScriptedFileChooser&) = delete;
    ScriptedFileChooser& operator=(const ScriptedFileChooser&) = delete;

    // The next answer from `files`; nullopt, or no answer left, is a cancel.
    std::optional<QString> openFile(QWidget* owner, const QString& filter, const QString& start) override
    {
        requests.append({owner, filter, start});
        return files.isEmpty() ? std::nullopt : files.takeFirst();
    }

    QList<std::optional<QString>> files;
    QList<Request> requests;

private:
    FileChooserPort* m_previous;
};

} // namespace halvista::test
