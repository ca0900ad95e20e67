#pragma once

#include "tables/WeekdayRows.h"

#include <QList>
#include <QString>
#include <array>
#include <vector>

namespace halvista {

// What one weekday's grid of the week view shows: a line per row (time, name, programme,
// length) and a further line for each further part of its programme.
struct WeekGridContent
{
    static constexpr int kLines = 199; // lines 1 … 199; line 0 is the header
    static constexpr int kColumns = 5; // column 0 stays empty

    std::vector<std::array<QString, kColumns>> cells = std::vector<std::array<QString, kColumns>>(kLines + 1);
    // The lines the fill used: the rows plus the extra lines of expanded programmes (it may
    // pass kLines; only kLines are shown).
    int GridLines = 0;

    // Columns 1 to 4 of lines 1 … GridLines, at most kLines of them: what a printed sheet lists.
    QList<std::array<QString, 4>> sheetLines() const;
};

class WeekGrid
{
public:
    // "时间 ", "作息项 ", "节目内容 ", "时长 ".
    static const std::array<QString, 4>& headers();
    // Column widths of columns 1 to 4 for a grid `width` wide: 20, 20, 46 and 14 hundredths.
    static std::array<int, 4> columnWidths(int width);

    // Expands the rows with the programmes stored now under the program folder, read as a
    // display reads them (values of at most 254 bytes). A general programme with a missing
    // item ends the fill there.
    static WeekGridContent fill(const QList<WeekRow>& rows);
};

} // namespace halvista
