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

    // Expands the rows with the programmes stored now under the program folder, read as a
    // display reads them (values of at most 254 bytes). A general programme with a missing
    // item ends the fill there. GridLines counts the rows plus the extra lines of expanded
    // programmes (it may pass GridContent::kLines; only those are shown).
    static GridContent fill(const QList<ScheduleItem>& rows);
};

} // namespace halvista
