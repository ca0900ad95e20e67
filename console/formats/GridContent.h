#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace halvista {

// What a day's grid shows, in the main window and in the week view alike: a line per row
// (time, name, programme, length) and a further line for each further part of its
// programme.
struct GridContent
{
    static constexpr int kLines = 199; // lines 1 … 199; line 0 is the header
    static constexpr int kColumns = 5; // column 0 stays empty

    // cells[line][column]; line 0 and column 0 stay empty.
    std::vector<std::array<QString, kColumns>> cells = std::vector<std::array<QString, kColumns>>(kLines + 1);
    // The fill's count of lines, as each fill defines it (the week view's may pass kLines).
    int GridLines = 0;
    // rowLines[k]: the line of row k, for the rows the grid holds (a fill stopped early or past
    // kLines holds fewer).
    std::vector<int> rowLines;
    // The last row's length, when the main window's fill could work it out.
    std::optional<qint32> LastRowSecs;

    // "时间 ", "作息项 ", "节目内容 ", "时长 ": the header texts of columns 1 to 4.
    static const std::array<QString, 4>& headers();

    // Columns 1 to 4 of lines 1 … GridLines, at most kLines of them: what a printed sheet lists.
    QList<std::array<QString, 4>> sheetLines() const;
};

} // namespace halvista
