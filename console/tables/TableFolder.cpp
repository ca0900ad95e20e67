/*
 * Screens table names ahead of the writes: checkNewName adds the duplicate test to
 * checkCurrentName, and makeCurrent writes only after the latter passes. An empty notice means the
 * name is accepted.
 */
#include "tables/TableFolder.h"

#include "formats/AppPaths.h"
#include "formats/TableFiles.h"
#include "formats/TextChecks.h"
#include "services/ConsolePorts.h"

namespace halvista {

bool TableFolder::exists(const QString& name)
{
    for (const QString& listed : TableFiles::names()) {
        // With "Plan" listed, "PLAN" counts as taken too.
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TableFolder::checkNewName(const QString& name)
{
    const QString refusal = checkCurrentName(name);
    if (!refusal.isEmpty())
        return refusal;
    // Comes second, so the tables are listed only for a name that is acceptable in itself.
    if (exists(name))
        return QStringLiteral("已有同名的作息表“%1”，请换一个名字!").arg(name);
    return {};
}

QString TableFolder::checkCurrentName(const QString& name)
{
    return CheckTableName(name);
}

WriteResult TableFolder::makeCurrent(const QString& name)
{
    const QString refusal = checkCurrentName(name);
    if (!refusal.isEmpty())
        return WriteResult::refused(refusal);
    return TableFiles::writeCurrent(name, ConsoleFileWrites());
}

} // namespace halvista
