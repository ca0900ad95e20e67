#include "main/GridFill.h"

#include "formats/CommonProgramme.h"
#include "formats/GeneralProgramme.h"
#include "formats/HeldProgrammes.h"
#include "formats/NumericText.h"
#include "formats/TimeTexts.h"

namespace halvista {

namespace {

// The leading number of a seconds text, 0 when there is none.
double SecondsOf(QStringView text)
{
    return LeadingNumber(text);
}

QString Hms(double secs)
{
    return SecsToHms(QString::number(qint64(RoundHalfEven(secs))));
}

struct Item
{
    QString shown; // path, or "^" and the insert's title
    double secs = 0;
};

// One stored programme item: a file item's seconds stand between its third character after "|"
// and "<", an insert's from the fifth character after "|" to the end.
Item ParseItem(const QString& value)
{
    Item item;
    const qsizetype bar = value.indexOf(u'|');
    if (bar < 0) {
        item.shown = value;
        return item;
    }
    item.shown = value.left(bar);
    if (item.shown.startsWith(u'^')) {
        item.secs = SecondsOf(QStringView(value).mid(bar + 5));
    } else {
        const qsizetype lt = value.indexOf(u'<', bar);
        const QStringView after = QStringView(value).mid(bar + 3);
        item.secs = SecondsOf(lt < 0 ? after : after.left(std::max<qsizetype>(0, lt - bar - 3)));
    }
    return item;
}

class Writer
{
public:
    explicit Writer(GridContent& grid) : m_grid(grid) {}
    void set(int line, int column, const QString& text)
    {
        if (line < 1 || line > GridContent::kLines)
            return;
        m_grid.cells[line][column] = text;
        m_grid.GridLines = std::max(m_grid.GridLines, line);
    }

private:
    GridContent& m_grid;
};

} // namespace

GridContent GridFill::fill(const RowModel& rows)
{
    GridContent grid;
    Writer out(grid);
    // Each file is read once per fill; every row and item is looked up in that copy.
    const HeldProgrammes programmes;

    const int count = rows.rowCount();
    int extra = 0;
    for (int k = 0; k < count; ++k) {
        const int line = k + 1 + extra;
        const bool last = k == count - 1;
        const ScheduledRow& row = rows.Rows[std::size_t(k)];
        const ScheduleItem& record = row.Item;
        const bool withEnd = row.HasEndTime == HasEndTime::Yes;
        std::optional<double> length;

        out.set(line, 2, record.itemName);
        if (withEnd) {
            out.set(line, 1, record.timeSpan.startTime() + u'-' + record.timeSpan.endTime());
            out.set(line, 3, QString());
            const auto start = rows.startSecs(k);
            const auto end = rows.endSecs(k);
            length = (start && end) ? *end - *start : 0;
            // An end earlier than the start lies on the next date.
            if (*length < 0)
                *length += 24 * 3600;
            out.set(line, 4, Hms(*length));
        } else {
            out.set(line, 1, record.timeSpan.startTime());
        }

        std::optional<double> programme;
        if (row.ProgKind == ProgKind::SingleTrack) {
            out.set(line, 3, record.trackPath);
            programme = RoundHalfEven(SecondsOf(record.playSecs));
        } else if (row.ProgKind == ProgKind::Common) {
            const QString value = programmes.commonValue(record.progName, CommonProgramme::kWhole);
            const QChar order = value.isEmpty() ? QChar() : value.front();
            const QString body = value.mid(1);
            const qsizetype star = body.indexOf(u'*');
            const Item main = ParseItem(order == u'0' || star < 0 ? body : body.left(star));
            if (order == u'0') {
                out.set(line, 3, main.shown);
                programme = RoundHalfEven(main.secs);
            } else if (order == u'1' || order == u'2') {
                const Item second = ParseItem(star < 0 ? QString() : body.mid(star + 1));
                out.set(line, 3, order == u'1' ? second.shown : main.shown);
                out.set(line + 1, 3, order == u'1' ? main.shown : second.shown);
                programme = RoundHalfEven(RoundHalfEven(main.secs) + second.secs);
                ++extra;
            }
        } else if (row.ProgKind == ProgKind::General) {
            const int n = programmes.generalCount(record.progName);
            // Past the grid's last line an item is only looked for (a missing one still ends the
            // fill); its seconds count where the row's length shows or is kept.
            const bool totalWanted = !withEnd && (line <= GridContent::kLines || last);
            double total = 0;
            bool cut = false;
            for (int i = 1; i <= n; ++i) {
                if (!totalWanted && line + i - 1 > GridContent::kLines) {
                    if (!programmes.hasGeneralItem(record.progName, i)) {
                        cut = true;
                        break;
                    }
                    continue;
                }
                const QString value = programmes.generalItem(record.progName, i, GeneralProgramme::kWhole);
                if (value.isEmpty()) {
                    cut = true;
                    break;
                }
                const Item item = ParseItem(value);
                out.set(line + i - 1, 3, item.shown);
                total = RoundHalfEven(total + item.secs);
            }
            if (cut)
                break; // a programme with a missing item ends the fill there
            if (totalWanted)
                programme = total;
            if (n >= 1)
                extra += n - 1;
        }

        if (!withEnd && programme) {
            length = programme;
            out.set(line, 4, Hms(*programme));
        }
        if (last && length)
            grid.LastRowSecs = qint32(*length);
    }
    return grid;
}

std::vector<int> GridFill::flagLines(const GridContent& grid, int nowSecs, int leadSeconds)
{
    std::vector<int> lines;
    for (int g = 1; g <= GridContent::kLines; ++g) {
        const QString start = grid.cells[g][1].left(8);
        if (start.isEmpty())
            continue;
        const auto secs = RowModel::secondsOfDay(start);
        if (!secs || nowSecs - *secs <= -leadSeconds)
            break;
        lines.push_back(g);
    }
    return lines;
}

} // namespace halvista
