/*
 * Supplies the grid's column titles and copies its filled lines out for printing.
 */
#include "formats/GridContent.h"

#include <algorithm>

namespace halvista {

const std::array<QString, 4>& GridContent::headers()
{
    static const std::array<QString, 4> kHeaders = {QStringLiteral("时间 "), QStringLiteral("作息项 "),
                                                    QStringLiteral("节目内容 "), QStringLiteral("时长 ")};
    return kHeaders;
}

QList<std::array<QString, 4>> GridContent::sheetLines() const
{
    QList<std::array<QString, 4>> lines;
    const int last = std::min(GridLines, kLines);
    for (int line = 1; line <= last; ++line)
        lines.append({cells[line][1], cells[line][2], cells[line][3], cells[line][4]});
    return lines;
}

} // namespace halvista
