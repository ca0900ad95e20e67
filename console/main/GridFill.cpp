/*
 * Turns the scheduler's rows into the main window's grid and picks the grid lines whose flag is
 * due. Both methods count rows in the same order, so entry k of the grid's rowLines belongs to row
 * k.
 */
#include "main/GridFill.h"

#include "formats/DayGrid.h"

namespace halvista {

GridContent GridFill::fill(const RowModel& rows)
{
    QList<GridRow> shown;
    const int count = rows.rowCount();
    shown.reserve(count);
    for (int k = 0; k < count; ++k) {
        GridRow row = GridRow::fromScheduleItem(rows.Rows[std::size_t(k)].Item);
        row.startSecs = rows.startSecs(k);
        row.endSecs = rows.endSecs(k);
        shown.append(row);
    }
    return DayGrid::fill(shown, GridReading::mainWindow());
}

std::vector<int> GridFill::flagLines(const GridContent& grid, const RowModel& rows, int nowSecs, int leadSeconds)
{
    std::vector<int> lines;
    for (std::size_t k = 0; k < grid.rowLines.size(); ++k) {
        const auto secs = rows.startSecs(int(k));
        // At second 1000 with a lead of 5, a start of 1004 gives -4 and is flagged; 1005 gives -5
        // and ends the walk.
        if (!secs || nowSecs - *secs <= -leadSeconds)
            break;
        lines.push_back(grid.rowLines[k]);
    }
    return lines;
}

} // namespace halvista
