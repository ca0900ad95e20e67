#pragma once

#include "formats/WriteResult.h"

#include <QString>
#include <optional>

namespace halvista {

// Makes a new schedule table: the marker and the seven day files, either byte copies of
// another table's files or empty. All eight are written or none: a failure removes the
// files already made, so no half table is left behind.
class TableCreation
{
public:
    // Refused (nothing written) when the name cannot be a new table's name (TableFolder::
    // checkNewName) or the source is no table name. A source file that is missing is
    // taken as empty; one that exists but cannot be read fails the creation.
    static WriteResult create(const QString& name, const std::optional<QString>& source);
};

} // namespace halvista
