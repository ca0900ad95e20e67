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

std::vector<int> GridFill::flagLines(const GridContent& grid, int nowSecs, int leadSeconds)
{
    std::vector<int> lines;
    for (int g = 1; g <= GridContent::kLines; ++g) {
        const QString start = grid.cells[g][1].left(8);
        if (start.isEmpty())
            continue;
        const auto secs = RowModel::secondsOfDay(start);
        if (!secs || nowSecs - *secs <= -leadSeconds)
            break;
        lines.push_back(g);
    }
    return lines;
}

} // namespace halvista
