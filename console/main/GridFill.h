#pragma once

#include "scheduler/RowModel.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace halvista {

// What the schedule grid shows: one line per row (time, name, first part, length) followed by a
// line for each further part of its programme. Programmes are read afresh at every fill, each file
// once; items past the last line are only looked for, as a missing one still ends the fill.
struct GridContent
{
    static constexpr int kLines = 199; // lines 1..199; line 0 is the header
    static constexpr int kColumns = 5;

    // cells[line][column]; line 0 and column 0 stay empty.
    std::vector<std::array<QString, kColumns>> cells = std::vector<std::array<QString, kColumns>>(kLines + 1);
    // The highest line written, 0 for a day without rows.
    int GridLines = 0;
    // The last row's length, when the fill could work it out.
    std::optional<qint32> LastRowSecs;
};

class GridFill
{
public:
    // The header texts of columns 1 to 4.
    static const std::array<QString, 4>& headers();
    static GridContent fill(const RowModel& rows);
    // Lines (from 1) whose flag is due at `nowSecs`: every row line from the top whose start lies
    // less than leadSeconds ahead or has passed, up to the first whose lead is still to come.
    static std::vector<int> flagLines(const GridContent& grid, int nowSecs, int leadSeconds);
};

} // namespace halvista
