/*
 * Carries a weekday over in steps that the caller strings together: readSource() looks up the
 * noted table and weekday, leftOutQuestion() words a warning about rows that could not be read,
 * and paste() writes the Source it is handed. Only copy() changes state; paste() works from its
 * arguments alone, so the rows it writes are the ones the question counted.
 */
#include "tables/WeekdayCopy.h"

#include "formats/DayFile.h"
#include "formats/TableFiles.h"
#include "services/ConsolePorts.h"

namespace halvista {

void WeekdayCopy::copy(const QString& table, int weekday, int shownRows)
{
    m_taken = Taken{table, weekday, shownRows};
}

std::optional<WeekdayCopy::Source> WeekdayCopy::readSource() const
{
    if (!m_taken)
        return std::nullopt;
    Source source;
    const QString path = DayFile::path(m_taken->table, m_taken->weekday);
    // Either way the Source has no rows, and paste() does not look at tableGone, so the caller
    // must check it first.
    if (path.isEmpty() || !TableFiles::hasMarker(m_taken->table)) {
        source.tableGone = true;
        return source;
    }
    // Rows are written back, so they are read whole.
    const DayFile::Day day = DayFile::read(path, m_taken->weekday, DayFile::kWholeRow);
    source.rows = day.rows;
    // With day.num at 10 and 8 rows read, leftOut is 2; it is never negative.
    source.leftOut = std::max(0, day.num - int(day.rows.size()));
    return source;
}

QString WeekdayCopy::leftOutQuestion(const Source& source)
{
    return QStringLiteral(
               "复制的作息表中有%1项无法读出(缺项、时间有误或超过151项)，粘贴后只有读出的%2项。\n确实要粘贴吗？")
        .arg(source.leftOut)
        .arg(source.rows.size());
}

WriteResult WeekdayCopy::paste(const Source& source, const QString& table, int weekday)
{
    const QString path = DayFile::path(table, weekday);
    if (path.isEmpty())
        return WriteResult::refused(QStringLiteral("作息表名不能为空及\\/:*?<>|等字符!"));
    // A table deleted while its week view stayed open gets no stray day file.
    if (!TableFiles::hasMarker(table))
        return WriteResult::refused(QStringLiteral("作息表“%1”已被删除，不能粘贴!").arg(table));
    QList<ScheduleItem> rows = source.rows;
    for (ScheduleItem& row : rows) {
        if (row.kind() == ProgKind::General && row.progName.isEmpty())
            row.progKind = QStringLiteral("1");
    }
    return DayFile::write(path, weekday, rows, ConsoleFileWrites());
}

} // namespace halvista
