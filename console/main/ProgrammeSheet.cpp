/*
 * Prints the programme lines as a ruled table over as many pages as they need. Text and horizontal
 * rules are placed line by line, while closePage adds the column rules and the footer once a
 * page's lines are done. The overload taking a device begins the document, and the one taking a
 * printer draws it and ends it.
 */
#include "main/ProgrammeSheet.h"

#include "main/SheetPrinter.h"

#include <utility>

namespace halvista {

namespace {

const QString kFontName = QStringLiteral("宋体");
const QString kSheetTitle = QStringLiteral("Velcaro节目单");

// print() pairs these by index with kColumnX and the cells of a line, so all three must keep the
// same order.
const std::array<QString, 4>& ColumnHeaders()
{
    static const std::array<QString, 4> headers{QStringLiteral("时间"), QStringLiteral("作息项"),
                                                QStringLiteral("节目内容"), QStringLiteral("时长")};
    return headers;
}

} // namespace

ProgrammeSheetLayout ProgrammeSheetLayout::Today()
{
    return {kSheetTitle, 4000, 4000};
}

ProgrammeSheetLayout ProgrammeSheetLayout::Weekday(const QString& weekdayName)
{
    return {kSheetTitle + QLatin1Char('(') + weekdayName + QLatin1Char(')'), 3000, 4000};
}

ProgrammeSheet::ProgrammeSheet(QList<ProgrammeSheetLine> lines, ProgrammeSheetLayout layout)
    : m_lines(std::move(lines))
    , m_layout(std::move(layout))
{
}

bool ProgrammeSheet::print(QPagedPaintDevice& device) const
{
    SheetPrinter printer(device);
    // When the document cannot begin, nothing is drawn and the caller gets false.
    if (!printer.begin())
        return false;
    return print(printer);
}

bool ProgrammeSheet::print(SheetPrinter& printer) const
{
    printer.setFontName(kFontName);
    int pages = 0;
    int onPage = 0;
    int y = kFirstLineY;

    printer.prnt1(qint16(m_layout.firstTitleX), kTitleY, kTitleSize, m_layout.title);
    for (std::size_t c = 0; c < kColumnX.size(); ++c)
        printer.prnt1(qint16(kColumnX[c]), kHeaderY, kHeaderSize, ColumnHeaders()[c]);
    rule(printer, kFirstLineY - kRuleAbove);

    for (const ProgrammeSheetLine& line : m_lines) {
        rule(printer, y - kRuleAbove);
        ++onPage;
        for (std::size_t c = 0; c < kColumnX.size(); ++c)
            printer.prnt1(qint16(kColumnX[c]), qint16(y), kLineSize, line[c]);
        // The new page is opened as soon as this one is full, without looking for further lines.
        // With exactly kLinesPerPage lines, a second page follows with the title and an empty
        // frame.
        if (onPage == kLinesPerPage) {
            rule(printer, y + kLineHeight);
            closePage(printer, ++pages);
            printer.newPage();
            // Continuation pages carry the title but no column headers.
            printer.prnt1(qint16(m_layout.laterTitleX), kTitleY, kTitleSize, m_layout.title);
            onPage = 0;
            y = kFirstLineY;
            rule(printer, y - kRuleAbove);
        } else {
            y += kLineHeight;
        }
    }

    // The last page keeps the frame's full height: its free positions are ruled down to the last one.
    for (int position = onPage + 1; position <= kFramePositions; ++position) {
        rule(printer, y - kRuleAbove);
        y += kLineHeight;
    }
    closePage(printer, ++pages);
    return printer.endDoc();
}

void ProgrammeSheet::rule(SheetPrinter& printer, int y) const
{
    printer.line(kRuleLeft, y, kRuleRight, y);
}

// Has to run before newPage(), because it draws on the current page. The column rules span the
// full frame, however many lines were printed.
void ProgrammeSheet::closePage(SheetPrinter& printer, int pageNumber) const
{
    const int bottom = kFirstLineY + kFramePositions * kLineHeight;
    for (int x : kColumnRuleX)
        printer.line(x, kFirstLineY - kRuleAbove, x, bottom);
    printer.prnt1(kFooterX, kFooterY, kFooterSize, QStringLiteral("第 %1页").arg(pageNumber));
}

} // namespace halvista
