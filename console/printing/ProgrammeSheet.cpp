#include "printing/ProgrammeSheet.h"

#include "printing/SheetPrinter.h"

#include <QTextBoundaryFinder>

#include <algorithm>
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

const QString kEllipsis = QStringLiteral("…");

// The places a text may be cut without splitting a character, from 0 to its length.
QList<qsizetype> CutPositions(const QString& text)
{
    QList<qsizetype> cuts{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        cuts.append(at);
    return cuts;
}

// The largest n in [0, last] for which fits(n) holds, or -1; fits shrinks as n grows.
qsizetype LargestFitting(qsizetype last, const std::function<bool(qsizetype)>& fits)
{
    qsizetype low = 0;
    qsizetype high = last;
    qsizetype best = -1;
    while (low <= high) {
        const qsizetype mid = low + (high - low) / 2;
        if (fits(mid)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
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

ProgrammeSheetLayout ProgrammeSheetLayout::today()
{
    return {kSheetTitle, 4000, 4000};
}

ProgrammeSheetLayout ProgrammeSheetLayout::weekday(const QString& weekdayName)
{
    return {kSheetTitle + QLatin1Char('(') + weekdayName + QLatin1Char(')'), 3000, 4000};
}

QString ProgrammeSheet::elide(const QString& text, qreal room, const std::function<qreal(const QString&)>& widthOf)
{
    if (widthOf(text) <= room)
        return text;

    // A path gives up the folders between its start and its file name first.
    const qsizetype separator = std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    if (separator > 0 && separator < text.size() - 1) {
        const QString folders = text.left(separator);
        const QString name = text.mid(separator);
        const QList<qsizetype> cuts = CutPositions(folders);
        const qsizetype kept = LargestFitting(
            cuts.size() - 1, [&](qsizetype n) { return widthOf(folders.left(cuts[n]) + kEllipsis + name) <= room; });
        if (kept >= 0)
            return folders.left(cuts[kept]) + kEllipsis + name;
    }

    // Otherwise both ends stay, the start one character ahead of the end.
    const QList<qsizetype> cuts = CutPositions(text);
    const qsizetype characters = cuts.size() - 1;
    const auto keep = [&](qsizetype n) {
        return text.left(cuts[(n + 1) / 2]) + kEllipsis + text.mid(cuts[characters - n / 2]);
    };
    const qsizetype kept = LargestFitting(characters - 1, [&](qsizetype n) { return widthOf(keep(n)) <= room; });
    return kept >= 0 ? keep(kept) : QString();
}

ProgrammeSheet::ProgrammeSheet(QList<ProgrammeSheetLine> lines, ProgrammeSheetLayout layout)
    : m_lines(std::move(lines)), m_layout(std::move(layout))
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
        for (std::size_t c = 0; c < kColumnX.size(); ++c) {
            // A text wider than its column would cover the next column's text or leave the page.
            const QString text =
                elide(line[c], columnRoom(c), [&](const QString& t) { return printer.textWidth(kLineSize, t); });
            printer.prnt1(qint16(kColumnX[c]), qint16(y), kLineSize, text);
        }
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
