#pragma once

#include "formats/ScheduleItem.h"
#include "main/ZoneTables.h"
#include "scheduler/RowModel.h"

#include <QDate>
#include <QString>

namespace halvista {

// Fills the row model with one date's rows of the current table (TableFiles::readCurrent).
// Every load starts from an empty model, so nothing of an earlier, longer day is left behind;
// rows are read whole, and a row whose key is missing or whose times are not twelve digits is
// left out, so DayRows counts the rows kept.
class DayLoading
{
public:
    DayLoading(RowModel& rows, const ZoneTables& zones);

    // Loads the date's rows; returns the current table's name (empty when none is named, and
    // then no rows are loaded).
    QString load(const QDate& date);

    // The current table's name: TableFiles::readCurrent.
    static QString currentTableName();
    // 0 for Sunday .. 6 for Saturday.
    static int weekdayNumber(const QDate& date);

    // The row with its zones' members merged into the mask it holds (an empty mask stays).
    static ScheduleItem withMembers(ScheduleItem item, const ZoneTables& zones);

private:
    RowModel& m_rows;
    const ZoneTables& m_zones;
};

} // namespace halvista
