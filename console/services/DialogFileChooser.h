#pragma once

#include "services/FileChooserPort.h"

namespace halvista {

// The real file dialog.
class DialogFileChooser final : public FileChooserPort
{
public:
    std::optional<QString> openFile(QWidget* owner, const QString& filter, const QString& start) override;
};

// The file chooser windows use: at each call Ports().fileChooser, the real dialog unless a test
// put its own there.
FileChooserPort& ConsoleFileChooser();

} // namespace halvista
