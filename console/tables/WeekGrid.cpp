/*
 * Turns a day's rows into the week view's grid content and divides a pixel width among its four
 * columns.
 */
#include "tables/WeekGrid.h"

#include "formats/DayGrid.h"

#include <cmath>

namespace halvista {

std::array<int, 4> WeekGrid::columnWidths(int width)
{
    // The shares are 20, 20, 46 and 14 percent, each rounded separately, so their sum can miss the
    // width slightly: 602 gives 120, 120, 277 and 84, which is 601.
    const double tenth = width / 10.0;
    return {int(std::lround(tenth * 2)), int(std::lround(tenth * 2)), int(std::lround(tenth * 4.6)),
            int(std::lround(tenth * 1.4))};
}

GridContent WeekGrid::fill(const QList<ScheduleItem>& rows)
{
    QList<GridRow> shown;
    shown.reserve(rows.size());
    for (const ScheduleItem& row : rows)
        shown.append(GridRow::fromScheduleItem(row));
    return DayGrid::fill(shown, GridReading::weekView());
}

} // namespace halvista
