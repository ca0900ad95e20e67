/*
 * Checks the name once more right before the files are written, because the folder may have
 * changed while the command's modal chooser was open.
 */
#include "tables/TableCreation.h"

#include "formats/TableFiles.h"
#include "services/ConsolePorts.h"
#include "tables/TableFolder.h"

namespace halvista {

WriteResult TableCreation::create(const QString& name, const std::optional<QString>& source)
{
    const QString refusal = TableFolder::checkNewName(name);
    if (!refusal.isEmpty())
        return WriteResult::refused(refusal);
    return TableFiles::create(name, source, ConsoleFileWrites());
}

} // namespace halvista
