#pragma once

#include "setup/ZoneRenumbering.h"

#include <QStringList>

namespace halvista {

// Carries a zone renumbering into every stored schedule row: each day file of every table
// whose rows change is rewritten whole. Rows are rewritten as they stand apart from their zone
// list, so nothing else of a row (nor a row the readers would skip) is lost.
class ZoneTableRenumber
{
public:
    // The names of the tables that could not be rewritten, each once, in name order.
    static QStringList apply(const ZoneRenumbering& renumbering);
};

} // namespace halvista
