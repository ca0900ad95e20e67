#include "printing/ProgrammeSheet.h"

#include "printing/SheetPrinter.h"

#include <utility>

namespace halvista {

namespace {

const QString kFontName = QStringLiteral("宋体");
const QString kSheetTitle = QStringLiteral("Velcaro节目单");

const std::array<QString, 4>& ColumnHeaders()
{
    static const std::array<QString, 4> headers{QStringLiteral("时间"), QStringLiteral("作息项"),
                                                QStringLiteral("节目内容"), QStringLiteral("时长")};
    return headers;
}

void Rule(SheetPrinter& printer, int y)
{
    printer.line(ProgrammeSheet::kRuleLeft, y, ProgrammeSheet::kRuleRight, y);
}

// The column rules down the whole frame and the page number.
void ClosePage(SheetPrinter& printer, int pageNumber)
{
    using S = ProgrammeSheet;
    const int bottom = S::kFirstLineY + S::kFramePositions * S::kLineHeight;
    for (int x : S::kColumnRuleX)
        printer.line(x, S::kFirstLineY - S::kRuleAbove, x, bottom);
    printer.prnt1(S::kFooterX, S::kFooterY, S::kFooterSize, QStringLiteral("第 %1页").arg(pageNumber));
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
    Rule(printer, kFirstLineY - kRuleAbove);

    for (const ProgrammeSheetLine& line : m_lines) {
        Rule(printer, y - kRuleAbove);
        ++onPage;
        for (std::size_t c = 0; c < kColumnX.size(); ++c)
            printer.prnt1(qint16(kColumnX[c]), qint16(y), kLineSize, line[c]);
        if (onPage == kLinesPerPage) {
            Rule(printer, y + kLineHeight);
            ClosePage(printer, ++pages);
            printer.newPage();
            // Continuation pages carry the title but no column headers.
            printer.prnt1(qint16(m_layout.laterTitleX), kTitleY, kTitleSize, m_layout.title);
            onPage = 0;
            y = kFirstLineY;
            Rule(printer, y - kRuleAbove);
        } else {
            y += kLineHeight;
        }
    }

    // The last page keeps the frame's full height: its free positions are ruled down to the last one.
    for (int position = onPage + 1; position <= kFramePositions; ++position) {
        Rule(printer, y - kRuleAbove);
        y += kLineHeight;
    }
    ClosePage(printer, ++pages);
    return printer.endDoc();
}

} // namespace halvista
