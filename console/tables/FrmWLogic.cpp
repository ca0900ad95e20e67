/*
 * Keeps one weekday of one table in memory: showDay reads the rows and derives the grid content,
 * and sheet and copy then work from that state. Call showDay before them, since until then the day
 * is 0 and no rows are held.
 */
#include "tables/FrmWLogic.h"

#include "formats/DayFile.h"

namespace halvista {

FrmWLogic::FrmWLogic(QString table, WeekdayCopy& memory) : m_table(std::move(table)), m_memory(memory)
{
}

void FrmWLogic::showDay(int d)
{
    m_shownDay = d;
    // A display only: rows read with its 399-byte limit and split at every comma.
    m_rows = DayFile::read(DayFile::path(m_table, d), d, DayFile::kDisplayRowBuffer, DayFile::RowForm::Shown).rows;
    m_content = WeekGrid::fill(m_rows);
}

ProgrammeSheet FrmWLogic::sheet() const
{
    return ProgrammeSheet(m_content.sheetLines(), ProgrammeSheetLayout::weekday(DayFile::sectionName(m_shownDay)));
}

void FrmWLogic::copy()
{
    // Hands over the table, the day and the number of rows shown, not the rows themselves.
    m_memory.copy(m_table, m_shownDay, ShownRows());
}

std::optional<WeekdayCopy::Source> FrmWLogic::pasteSource() const
{
    return m_memory.readSource();
}

WriteResult FrmWLogic::paste(const WeekdayCopy::Source& source, int weekday)
{
    const WriteResult written = WeekdayCopy::paste(source, m_table, weekday);
    if (written && weekday == m_shownDay)
        showDay(weekday);
    return written;
}

} // namespace halvista
