#pragma once

#include "formats/GridContent.h"
#include "formats/ScheduleItem.h"
#include "formats/WriteResult.h"
#include "printing/ProgrammeSheet.h"
#include "tables/WeekGrid.h"
#include "tables/WeekdayCopy.h"

#include <QList>
#include <QString>

namespace halvista {

// The week view without its window: one table, fixed when the view loads, shown a weekday
// at a time. Its label, its grids, its copy and its paste all concern that table.
class FrmWLogic
{
public:
    // `memory` is the copy memory, which outlives the view.
    FrmWLogic(QString table, WeekdayCopy& memory);

    const QString& table() const { return m_table; }
    int ShownDay() const { return m_shownDay; }
    int ShownRows() const { return int(m_rows.size()); }
    int GridLines() const { return m_content.GridLines; }
    const QList<ScheduleItem>& rows() const { return m_rows; }
    const GridContent& content() const { return m_content; }

    // The shown weekday's printed sheet: the grid's lines under the weekday's title.
    ProgrammeSheet sheet() const;

    // Reads weekday d from its file and fills its grid content.
    void showDay(int d);

    // Remembers the shown weekday of this table.
    void copy();
    // What a paste would write now; nothing before the first copy.
    std::optional<WeekdayCopy::Source> pasteSource() const;
    // Writes the source as the rows of `weekday` of this table; when that weekday is still
    // the shown one, it is read back from its file, so the grid shows what was stored.
    WriteResult paste(const WeekdayCopy::Source& source, int weekday);

private:
    QString m_table;
    WeekdayCopy& m_memory;
    int m_shownDay = 0;
    QList<ScheduleItem> m_rows;
    GridContent m_content;
};

} // namespace halvista
