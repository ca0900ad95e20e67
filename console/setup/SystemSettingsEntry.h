#pragma once

#include "formats/WriteResult.h"

#include <QString>

namespace halvista {

class FrmNewBHost;
struct SharedState;

// What the operator entered in the settings dialog, and what "确定(&K)" does with it.
struct SystemSettingsEntry
{
    bool powerOffOn = true;
    QString minutesText;
    QString leadText;

    // The dialog's starting values, from the shared state.
    static SystemSettingsEntry fromShared(const SharedState& s);

    // Sets the shared values and the main window's Td and panel 1, then writes the settings
    // file. The values act whether or not the file could be written.
    WriteResult store(SharedState& s, FrmNewBHost& host, const QString& path) const;
};

} // namespace halvista
