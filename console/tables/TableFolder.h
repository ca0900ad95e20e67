#pragma once

#include "formats/WriteResult.h"

#include <QString>
#include <QStringView>

namespace halvista {

// The schedule tables as the windows see them: their names and the checks a new or current
// table's name must pass. The files themselves are TableFiles' (and DayFile's).
class TableFolder
{
public:
    // Whether a listed table has this name, without regard to case.
    static bool exists(const QString& name);

    // Empty when a new table may take the name, else the operator's notice (titled "输入",
    // no icon): empty, characters a path cannot hold, "," and "." (the current-table file
    // cuts at them), text that cannot be stored, or the name of an existing table.
    static QString checkNewName(const QString& name);
    // Empty when the name can be stored as the current table, else the notice.
    static QString checkCurrentName(const QString& name);

    // Makes N the current table (TableFiles::writeCurrent) once checkCurrentName passes.
    static WriteResult makeCurrent(const QString& name);
};

} // namespace halvista
