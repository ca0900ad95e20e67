#pragma once

#include "formats/GridContent.h"
#include "formats/ScheduleItem.h"

#include <QList>
#include <array>

namespace halvista {

class WeekGrid
{
public:
    // Column widths of columns 1 to 4 for a grid `width` wide: 20, 20, 46 and 14 hundredths.
    static std::array<int, 4> columnWidths(int width);

    // The rows as DayGrid fills the week view: programmes read as a display reads them (values
    // of at most 254 bytes), GridLines counting every line (it may pass GridContent::kLines;
    // only those are shown).
    static GridContent fill(const QList<ScheduleItem>& rows);
};

} // namespace halvista
