#include "main/GridFill.h"

#include "formats/DayGrid.h"

namespace halvista {

GridContent GridFill::fill(const RowModel& rows)
{
    QList<GridRow> shown;
    const int count = rows.rowCount();
    shown.reserve(count);
    for (int k = 0; k < count; ++k) {
        shown.append({.startTime = rows.StartTime[k],
                      .endTime = rows.EndTime[k],
                      .startSecs = rows.startSecs(k),
                      .endSecs = rows.endSecs(k),
                      .hasEndTime = rows.HasEndTime[k],
                      .itemName = rows.ItemName[k],
                      .progKind = rows.ProgKind[k],
                      .progName = rows.ProgName[k],
                      .trackPath = rows.TrackPath[k],
                      .playSecs = rows.PlaySecs[k]});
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
