#include "tables/WeekGrid.h"

#include "formats/CommonProgramme.h"
#include "formats/GeneralProgramme.h"
#include "formats/HeldProgrammes.h"
#include "formats/NumericText.h"
#include "formats/TimeTexts.h"

#include <cmath>
#include <optional>

namespace halvista {

namespace {

constexpr int kDaySecs = 24 * 3600;

QString Hms(double secs)
{
    return SecsToHms(QString::number(secs, 'g', 17));
}

struct Part
{
    QString shown; // the path, or "^" and an insert's title
    double secs = 0;
};

// A stored item: the path is the text before the first "|"; the seconds stand after "|" and
// two flag characters, or four code characters for an insert.
Part ReadPart(const QString& text)
{
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0)
        return {text, 0};
    Part part{text.left(bar), 0};
    const qsizetype skip = part.shown.startsWith(u'^') ? 4 : 2;
    part.secs = LeadingNumber(QStringView(text).mid(bar + 1 + skip));
    return part;
}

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
std::optional<int> SpanSecs(const ScheduleItem& row)
{
    const std::optional<int> start = row.timeSpan.startSecs();
    const std::optional<int> end = row.timeSpan.endSecs();
    if (!start || !end)
        return std::nullopt;
    return *end >= *start ? *end - *start : *end - *start + kDaySecs;
}

} // namespace

std::array<int, 4> WeekGrid::columnWidths(int width)
{
    const double tenth = width / 10.0;
    return {int(std::lround(tenth * 2)), int(std::lround(tenth * 2)), int(std::lround(tenth * 4.6)),
            int(std::lround(tenth * 1.4))};
}

GridContent WeekGrid::fill(const QList<ScheduleItem>& rows)
{
    GridContent grid;
    Lines out(grid);
    const HeldProgrammes programmes;

    int off = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ScheduleItem& row = rows[i];
        const int line = off + int(i) + 1;
        const bool withEnd = row.hasEndTime == u"1";
        out.set(line, 2, row.itemName);
        if (withEnd) {
            out.set(line, 1, row.timeSpan.startTime() + u'-' + row.timeSpan.endTime());
            if (const std::optional<int> secs = SpanSecs(row))
                out.set(line, 4, Hms(*secs));
        } else {
            out.set(line, 1, row.timeSpan.startTime());
        }

        if (row.progKind == u"0") {
            out.set(line, 3, row.trackPath);
            if (!withEnd)
                out.set(line, 4, SecsToHms(row.playSecs));
        } else if (row.progKind == u"1") {
            const QString value = programmes.commonValue(row.progName, CommonProgramme::kValueBuffer);
            const QChar order = value.isEmpty() ? QChar() : value.front();
            const QString body = value.mid(1);
            const qsizetype star = body.indexOf(u'*');
            const Part main = ReadPart(order == u'0' || star < 0 ? body : body.left(star));
            if (order == u'0') {
                out.set(line, 3, main.shown);
                if (!withEnd)
                    out.set(line, 4, Hms(main.secs));
            } else if (order == u'1' || order == u'2') {
                const Part second = ReadPart(star < 0 ? QString() : body.mid(star + 1));
                out.set(line, 3, order == u'1' ? second.shown : main.shown);
                out.set(line + 1, 3, order == u'1' ? main.shown : second.shown);
                if (!withEnd)
                    out.set(line, 4, Hms(main.secs + second.secs));
                ++off;
            }
        } else if (row.progKind == u"2") {
            const int n = programmes.generalCount(row.progName);
            double total = 0;
            for (int k = 1; k <= n; ++k) {
                const QString item = programmes.generalItem(row.progName, k, GeneralProgramme::kItemBuffer);
                if (item.isEmpty()) {
                    // The programme lost an item: the fill stops here, and the lines it did
                    // fill are what a printed sheet takes.
                    grid.GridLines = std::max(line, line + k - 2);
                    return grid;
                }
                const Part part = ReadPart(item);
                out.set(line + k - 1, 3, part.shown);
                total = RoundHalfEven(total + part.secs);
            }
            if (!withEnd)
                out.set(line, 4, Hms(total));
            if (n >= 1)
                off += n - 1;
        }
    }
    grid.GridLines = int(rows.size()) + off;
    return grid;
}

} // namespace halvista
