#pragma once

#include "formats/GridContent.h"
#include "scheduler/RowModel.h"

#include <QString>

#include <vector>

namespace halvista {

class GridFill
{
public:
    // Programmes are read afresh and whole at every fill. GridLines is the highest line
    // written, 0 for a day without rows.
    static GridContent fill(const RowModel& rows);
    // Lines (from 1) whose flag is due at `nowSecs`: every row line from the top whose start lies
    // less than leadSeconds ahead or has passed, up to the first whose lead is still to come.
    static std::vector<int> flagLines(const GridContent& grid, int nowSecs, int leadSeconds);
};

} // namespace halvista
