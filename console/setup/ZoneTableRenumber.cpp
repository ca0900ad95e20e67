#include "setup/ZoneTableRenumber.h"

#include "formats/DayFile.h"
#include "services/ConsolePorts.h"

namespace halvista {

QStringList ZoneTableRenumber::apply(const ZoneRenumbering& renumbering)
{
    if (!renumbering.changesAnything())
        return {};
    // A changed section is written back as the day editors write it ("num" and the rows 1 to
    // num): keys that no reader takes go, as they would at the day's next save.
    return DayFile::editAllRows([&renumbering](const QString& row) { return renumbering.row(row); },
                                ConsoleFileWrites());
}

} // namespace halvista
