/*
 * Turns a stored weekday into rows for the week view: read() walks the numbered keys of the day's
 * section and hands each text to parse(), which splits it and derives the start and end times. No
 * state is kept between calls. Rows that fail are skipped, so a row's place in the list can differ
 * from its number in the file.
 */
#include "tables/WeekdayRows.h"

#include "formats/DayFile.h"
#include "formats/ProfileFile.h"
#include "formats/TimeSpan.h"
#include "tables/TableFolder.h"

#include <QStringList>
#include <algorithm>

namespace halvista {

std::optional<WeekRow> WeekdayRows::parse(const QString& text)
{
    const QStringList pieces = text.split(u',');
    WeekRow row;
    QString* const fields[] = {&row.SourceSel, &row.TimeSpan,   &row.ItemName,  &row.ProgName,
                               &row.ProgKind,  &row.TrackPath,  &row.PlayMode,  &row.WholeTrack,
                               &row.PlaySecs,  &row.TargetMask, &row.HasEndTime};
    // A text of 5 pieces leaves the last six fields empty; one of 13 has its last two pieces
    // ignored.
    for (qsizetype i = 0; i < std::min<qsizetype>(pieces.size(), std::size(fields)); ++i)
        *fields[i] = pieces[i];
    const std::optional<TimeSpan> span = TimeSpan::fromText(row.TimeSpan);
    if (!span)
        return std::nullopt;
    row.StartTime = span->startTime();
    row.EndTime = span->endTime();
    return row;
}

QList<WeekRow> WeekdayRows::read(const QString& table, int weekday)
{
    QList<WeekRow> rows;
    const QString path = TableFolder::dayPath(table, weekday);
    if (path.isEmpty())
        return rows;
    ProfileFile file(path);
    file.hold();
    const QString section = DayFile::sectionName(weekday);
    const int num = std::min(file.readInt(section, u"num"), DayFile::kMaxRows);
    for (int k = 1; k <= num; ++k) {
        const QString text = file.readString(section, DayFile::rowKey(weekday, k), kRowBuffer);
        if (text.isEmpty())
            continue;
        if (std::optional<WeekRow> row = parse(text))
            rows.append(std::move(*row));
    }
    return rows;
}

} // namespace halvista
