#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>

class QPagedPaintDevice;

namespace halvista {

class SheetPrinter;

// One line of a schedule grid as shown: time, item, programme content and length.
using ProgrammeSheetLine = std::array<QString, 4>;

// What differs between the day's sheet and a weekday's sheet of the week view.
struct ProgrammeSheetLayout
{
    QString title;
    int firstTitleX = 4000;
    int laterTitleX = 4000;

    static ProgrammeSheetLayout today();
    // A weekday's sheet: "Velcaro节目单(星期三)", further left on the first page.
    static ProgrammeSheetLayout weekday(const QString& weekdayName);
};

// The printed programme sheet: a ruled four-column table of the grid's lines on A4, 51 lines a
// page, a title on every page, column headers on the first and a page number at the foot.
class ProgrammeSheet
{
public:
    static constexpr int kLinesPerPage = 51;
    static constexpr int kFramePositions = 52;
    static constexpr int kLineHeight = 250;
    static constexpr int kFirstLineY = 1400;
    static constexpr int kRuleAbove = 30;
    static constexpr int kTitleY = 700;
    static constexpr int kHeaderY = 1130;
    static constexpr int kFooterX = 8670;
    static constexpr int kFooterY = 14500;
    static constexpr int kRuleLeft = 250;
    static constexpr int kRuleRight = 9690;
    static constexpr std::array<int, 4> kColumnX{300, 2400, 3900, 8440};
    static constexpr std::array<int, 5> kColumnRuleX{270, 2370, 3870, 8410, 9670};
    static constexpr float kTitleSize = 18;
    static constexpr float kHeaderSize = 13;
    static constexpr float kLineSize = 11;
    static constexpr float kFooterSize = 10;

    // The width a line's text may take in a column: from its left edge to as far before the next
    // column's rule as the text stands after its own.
    static constexpr int columnRoom(std::size_t column)
    {
        return kColumnRuleX[column + 1] - kColumnX[column] - (kColumnX[column] - kColumnRuleX[column]);
    }
    // Fits `text` into `room` as `widthOf` measures it. A text too wide gives up characters from its
    // middle for "…"; a path keeps its file name whole as long as the name leaves room for "…".
    static QString elide(const QString& text, qreal room, const std::function<qreal(const QString&)>& widthOf);

    explicit ProgrammeSheet(QList<ProgrammeSheetLine> lines,
                            ProgrammeSheetLayout layout = ProgrammeSheetLayout::today());

    const QList<ProgrammeSheetLine>& lines() const { return m_lines; }
    const ProgrammeSheetLayout& layout() const { return m_layout; }

    // Prints the whole document on `device`; false when it could not be opened or a step failed.
    bool print(QPagedPaintDevice& device) const;
    // Draws the pages on an open printer and ends the document.
    bool print(SheetPrinter& printer) const;

private:
    QList<ProgrammeSheetLine> m_lines;
    ProgrammeSheetLayout m_layout;
};

} // namespace halvista
