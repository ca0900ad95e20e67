#pragma once

#include "services/FileChooserPort.h"

namespace halvista {

// The real file dialog.
class DialogFileChooser final : public FileChooserPort
{
public:
    std::optional<QString> openFile(QWidget* owner, const QString& filter, const QString& start) override;
};

// The file chooser windows use: at each call Ports().fileChooser when the wiring (or a test)
// set it, else the real dialog.
FileChooserPort& ConsoleFileChooser();

} // namespace halvista
