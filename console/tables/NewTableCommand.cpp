/*
 * Takes a new table from its name to the open row editor in a fixed order, and the first failure
 * ends the run after one notice. The name is checked before the chooser opens, so nobody picks a
 * source for a name that is then refused.
 */
#include "tables/NewTableCommand.h"

#include "formats/TableFiles.h"
#include "services/SharedState.h"
#include "tables/TableCreation.h"
#include "tables/TableFolder.h"

namespace halvista {

void NewTableCommand::run(NewTableCommandPort& port, SharedState& shared)
{
    // A cancelled dialog becomes an empty name and so ends in the check's refusal.
    const QString name = port.askName().value_or(QString());
    const QString refusal = TableFolder::checkNewName(name);
    if (!refusal.isEmpty()) {
        port.refuseName(refusal);
        return;
    }

    // Cleared so that only a pick made in this showing counts; once read, the flag is set to true
    // whatever the outcome.
    shared.PickDone = false;
    port.pickSource();
    const bool picked = shared.PickDone;
    shared.PickDone = true;
    std::optional<QString> source;
    if (picked) {
        source = TableFiles::nameOfMarker(shared.CopySrcFile);
        // Copying nothing where a table was picked would hand the operator an empty table.
        if (!source) {
            port.reportFailure(QStringLiteral("所选的作息表“%1”无法复制!").arg(shared.CopySrcFile));
            return;
        }
    }

    const WriteResult made = TableCreation::create(name, source);
    if (made.kind == WriteResult::Kind::Refused) {
        port.refuseName(made.message);
        return;
    }
    if (!made) {
        port.reportFailure(made.message);
        return;
    }
    // Set before the call below, because the row editor opens on it.
    shared.EditTable = name;
    port.openRowEditor();
}

} // namespace halvista
