#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace halvista {

// The open-file dialog windows show for one file. Windows reach it through
// ConsoleFileChooser() (services/DialogFileChooser.h) or take it as a constructor argument, so
// tests choose in the operator's place; no window opens a file dialog of its own.
class FileChooserPort
{
public:
    virtual ~FileChooserPort() = default;

    // One existing file, the dialog owned by `owner`. `filter` is in the file dialog's form
    // ("MP3（*.mp3）(*.mp3);;WAV（*.wav）(*.wav)"; empty: every file), of which the dialog shows
    // each name without the pattern in brackets after it; `start` is the folder or file it opens
    // on (empty: its own choice). nullopt when the operator cancels.
    virtual std::optional<QString> openFile(QWidget* owner, const QString& filter, const QString& start) = 0;
};

} // namespace halvista
