#pragma once

#include "formats/GridContent.h"
#include "scheduler/RowModel.h"

#include <QString>

#include <vector>

namespace halvista {

class GridFill
{
public:
    // The rows the scheduler holds, as DayGrid fills the main window's grid: programmes read
    // afresh and whole at every fill, GridLines the highest line the grid holds.
    static GridContent fill(const RowModel& rows);
    // Lines (from 1) whose flag is due at `nowSecs`: the line of every row of `rows` (the rows
    // `grid` was filled from) from the top whose start lies less than leadSeconds ahead or has
    // passed, up to the first whose lead is still to come or whose start is no time of day.
    static std::vector<int> flagLines(const GridContent& grid, const RowModel& rows, int nowSecs, int leadSeconds);
};

} // namespace halvista
