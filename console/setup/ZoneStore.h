#pragma once

#include "services/ConsolePorts.h"
#include "setup/ZoneSetup.h"

#include <QStringList>

namespace halvista {

// Loads the zone dialog's working copy from the zone files and saves it back, renumbering the
// zone choices of the stored schedule rows when zones were deleted.
class ZoneStore
{
public:
    struct SaveReport
    {
        bool zonesSaved = false;  // both zone files are on disk
        QString failure;          // the notice for the operator when something was not saved
        QStringList failedTables; // tables whose rows could not be renumbered
        bool ok() const { return zonesSaved && failedTables.isEmpty(); }
    };

    static void load(ZoneSetup& setup);
    // Writes both zone files, then renumbers every table when zones were deleted. On success
    // the working copy becomes the saved state.
    static SaveReport save(ZoneSetup& setup);

    // True while a window that holds zone numbers of rows is open (the row editor, the week
    // view): a deletion then would leave its rows with stale numbers. Asked of the console's windows.
    static bool zoneHoldersOpen(const ConsoleWindows& windows);
};

} // namespace halvista
