#include "main/DayLoading.h"

#include "formats/DayFile.h"
#include "formats/TableFiles.h"
#include "formats/ZoneFiles.h"

#include <QList>

#include <algorithm>

namespace halvista {

namespace {

// Sets the mask's character of every terminal the row's zones name; never clears one. A short
// mask is filled out with "off" first, so a member sets its own terminal.
void MergeMembers(TargetMask& mask, const GroupList& groups, const ZoneTables& zones)
{
    const int count = std::min<int>(zones.GroupCount, ZoneTables::kZones);
    for (int z = 0; z < count; ++z) {
        if (!groups.contains(z))
            continue;
        for (const int t : ZoneFiles::members(zones.GroupMembers[z]))
            mask.setTerminal(t, true);
    }
}

} // namespace

DayLoading::DayLoading(RowModel& rows, const ZoneTables& zones) : m_rows(rows), m_zones(zones)
{
}

int DayLoading::weekdayNumber(const QDate& date)
{
    return date.dayOfWeek() % 7;
}

QString DayLoading::currentTableName()
{
    return TableFiles::readCurrent();
}

ScheduleItem DayLoading::withMembers(ScheduleItem item, const ZoneTables& zones)
{
    // Members are merged only into a mask the row holds.
    if (!item.targetMask.text().isEmpty())
        MergeMembers(item.targetMask, item.groupList, zones);
    return item;
}

QString DayLoading::load(const QDate& date)
{
    // A fresh model: slots past the new day's last row are empty, not the previous day's.
    const qint32 lastRowSecs = m_rows.LastRowSecs;
    m_rows = RowModel{};
    m_rows.LastRowSecs = lastRowSecs;

    const QString table = currentTableName();
    QList<ScheduleItem> records;
    if (!table.isEmpty()) {
        const int d = weekdayNumber(date);
        // Rows are read whole: a row cut at a reader's limit would switch the wrong zones.
        const DayFile::Day day = DayFile::read(DayFile::path(table, d), d, DayFile::kWholeRow);
        for (const ScheduleItem& item : day.rows) {
            if (records.size() == RowModel::kSlots)
                break;
            records.append(withMembers(item, m_zones));
        }
    }
    m_rows.fill(records, date);
    return table;
}

} // namespace halvista
