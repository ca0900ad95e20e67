#include "formats/DayGrid.h"

#include "formats/CommonProgramme.h"
#include "formats/GeneralProgramme.h"
#include "formats/HeldProgrammes.h"
#include "formats/InsertItem.h"
#include "formats/NumericText.h"
#include "formats/ProgrammeItem.h"
#include "formats/TimeTexts.h"

#include <algorithm>

namespace halvista {

namespace {

constexpr int kDaySecs = 24 * 3600;

struct GridItem
{
    QString shown; // the path, or "^" and an insert's title
    double secs = 0;
};

// An item as the player cuts it, its seconds as written (the grid adds fractions); a text it
// cannot cut still shows the text before its "|", and a file item counts the number after its
// two flag characters.
GridItem ReadItem(QStringView text, const GridReading& reading)
{
    if (InsertItem::isInsert(text)) {
        if (const std::optional<InsertItem> insert = InsertItem::parse(text))
            return {insert->listText(), LeadingNumber(insert->playSecs)};
    } else if (const std::optional<ProgrammeItem> item = ProgrammeItem::parse(text)) {
        return {item->trackPath, LeadingNumber(item->playSecs)};
    }
    GridItem shown{GeneralProgramme::listText(text), 0};
    const qsizetype bar = text.indexOf(u'|');
    // An insert the player cannot cut is too short to hold seconds.
    if (bar < 0 || InsertItem::isInsert(text))
        return shown;
    const qsizetype lt = text.indexOf(u'<', bar);
    if (lt >= 0 && lt < bar + 3 && reading.earlyVolumeHidesSeconds)
        return shown;
    const QStringView after = text.sliced(std::min(bar + 3, text.size()));
    shown.secs = LeadingNumber(lt >= bar + 3 ? after.first(lt - bar - 3) : after);
    return shown;
}

// Writes the lines the grid holds; lines past it are counted, not kept.
class Lines
{
public:
    explicit Lines(GridContent& grid) : m_grid(grid) {}
    void set(int line, int column, const QString& text)
    {
        if (line >= 1 && line <= GridContent::kLines)
            m_grid.cells[line][column] = text;
    }

private:
    GridContent& m_grid;
};

// The row's length from its start to its end; one that ends before it starts ends next day.
std::optional<double> SpanSecs(const GridRow& row, const GridReading& reading)
{
    if (!row.startSecs || !row.endSecs)
        return reading.unknownSpanIsZero ? std::optional<double>(0) : std::nullopt;
    const int span = *row.endSecs - *row.startSecs;
    return span < 0 ? span + kDaySecs : span;
}

// A length's cell. A negative length past 32 bits comes only from a damaged field: it shows as a
// length that cannot be read does (" 0:00:00", as "abc" or "-1e400"), not as the nearest 32-bit
// value, whose hours, minutes and seconds would all carry a sign.
QString LengthText(double secs)
{
    if (secs < 0 && !FittingInt<std::int32_t>(RoundHalfEven(secs)))
        return SecsToHms(0.0);
    return SecsToHms(secs);
}

} // namespace

GridRow GridRow::fromScheduleItem(const ScheduleItem& row)
{
    return {.startTime = row.timeSpan.startTime(),
            .endTime = row.timeSpan.endTime(),
            .startSecs = row.timeSpan.startSecs(),
            .endSecs = row.timeSpan.endSecs(),
            .hasEndTime = row.hasEndTime,
            .itemName = row.itemName,
            .progKind = row.progKind,
            .progName = row.progName,
            .trackPath = row.trackPath,
            .playSecs = row.playSecs};
}

GridReading GridReading::mainWindow()
{
    GridReading reading;
    reading.commonValueBuffer = CommonProgramme::kWhole;
    reading.generalItemBuffer = GeneralProgramme::kWhole;
    reading.unknownSpanIsZero = true;
    reading.roundsMainItemFirst = true;
    reading.earlyVolumeHidesSeconds = true;
    reading.keepsLastRowSecs = true;
    return reading;
}

GridReading GridReading::weekView()
{
    GridReading reading;
    reading.commonValueBuffer = CommonProgramme::kValueBuffer;
    reading.generalItemBuffer = GeneralProgramme::kItemBuffer;
    reading.countsLinesPastTheGrid = true;
    return reading;
}

GridContent DayGrid::fill(const QList<GridRow>& rows, const GridReading& reading)
{
    GridContent grid;
    Lines out(grid);
    // Each file is read once per fill; every row and item is looked up in that copy.
    const HeldProgrammes programmes;

    int lines = 0;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const GridRow& row = rows[k];
        const int line = lines + 1;
        lines = line;
        if (line <= GridContent::kLines)
            grid.rowLines.push_back(line);
        const bool last = k == rows.size() - 1;
        const bool withEnd = row.hasEndTime == u"1";
        std::optional<double> length;

        out.set(line, 2, row.itemName);
        if (withEnd) {
            out.set(line, 1, row.startTime + u'-' + row.endTime);
            length = SpanSecs(row, reading);
            if (length)
                out.set(line, 4, LengthText(*length));
        } else {
            out.set(line, 1, row.startTime);
        }

        std::optional<double> programme;
        if (row.progKind == u"0") {
            out.set(line, 3, row.trackPath);
            programme = RoundHalfEven(LeadingNumber(row.playSecs));
        } else if (row.progKind == u"1") {
            const QString value = programmes.commonValue(row.progName, reading.commonValueBuffer);
            if (const auto texts = CommonProgramme::storedTexts(value)) {
                const GridItem main = ReadItem(texts->mainText, reading);
                if (texts->playOrder == PlayOrder::MainOnly) {
                    out.set(line, 3, main.shown);
                    programme = RoundHalfEven(main.secs);
                } else {
                    const GridItem second = ReadItem(texts->secondaryText.value_or(QStringView()), reading);
                    const bool secondFirst = texts->playOrder == PlayOrder::SecondaryFirst;
                    out.set(line, 3, secondFirst ? second.shown : main.shown);
                    out.set(line + 1, 3, secondFirst ? main.shown : second.shown);
                    const double mainSecs = reading.roundsMainItemFirst ? RoundHalfEven(main.secs) : main.secs;
                    programme = RoundHalfEven(mainSecs + second.secs);
                    lines += 1;
                }
            }
        } else if (row.progKind == u"2") {
            const int n = programmes.generalCount(row.progName);
            // Past the grid's last line an item is only looked for (a missing one still ends the
            // fill); its seconds count where the row's length shows or is kept.
            const bool totalWanted = !withEnd && (line <= GridContent::kLines || (last && reading.keepsLastRowSecs));
            double total = 0;
            for (int i = 1; i <= n; ++i) {
                const int at = line + i - 1;
                const bool read = totalWanted || at <= GridContent::kLines;
                const QString value =
                    read ? programmes.generalItem(row.progName, i, reading.generalItemBuffer) : QString();
                if (read ? value.isEmpty() : !programmes.hasGeneralItem(row.progName, i)) {
                    // The programme lost an item: the fill stops here, and the lines it did fill
                    // are what a printed sheet takes.
                    lines = std::max(line, at - 1);
                    grid.GridLines = reading.countsLinesPastTheGrid ? lines : std::min(lines, GridContent::kLines);
                    return grid;
                }
                if (!read)
                    continue;
                const GridItem item = ReadItem(value, reading);
                out.set(at, 3, item.shown);
                total = RoundHalfEven(total + item.secs);
            }
            if (totalWanted)
                programme = total;
            lines += std::max(n, 1) - 1;
        }

        if (!withEnd && programme) {
            length = programme;
            out.set(line, 4, LengthText(*programme));
        }
        if (last && length && reading.keepsLastRowSecs)
            grid.LastRowSecs = SaturatedInt<std::int32_t>(*length);
    }
    grid.GridLines = reading.countsLinesPastTheGrid ? lines : std::min(lines, GridContent::kLines);
    return grid;
}

} // namespace halvista
