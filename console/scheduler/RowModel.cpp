/*
 * Holds one day's rows and answers which of them are still on at a given second. carryOver() has
 * to run before fill(), which clears the active flags it reads and overwrites the slots. Slots
 * past rowCount() may still hold an earlier day's rows, so loops stop there.
 */
#include "scheduler/RowModel.h"

#include <algorithm>

namespace halvista {

ScheduledRow::ScheduledRow(const ScheduleItem& item)
    : Item(item)
    , StartSecs(item.timeSpan.startSecs())
    , EndSecs(item.timeSpan.endSecs())
    , SourceSel(item.source())
    , ProgKind(item.kind())
    , HasEndTime(item.endFlag())
{
}

void RowModel::fill(const QList<ScheduleItem>& items, const QDate& date)
{
    clearRowActive();
    const int count = std::min<int>(items.size(), kSlots);
    for (int k = 0; k < count; ++k)
        Rows[std::size_t(k)] = ScheduledRow(items.at(k));
    DayRows = count;
    LoadedDate = date;
}

void RowModel::clearRowActive()
{
    RowActive.fill(false);
}

int RowModel::rowCount() const
{
    return std::clamp(DayRows, 0, kSlots);
}

bool RowModel::crossesMidnight(int row) const
{
    if (Rows[std::size_t(row)].HasEndTime != halvista::HasEndTime::Yes)
        return false;
    const auto start = startSecs(row);
    const auto end = endSecs(row);
    // 22:00 to 01:00 is 79200 to 3600 and crosses; equal times do not.
    return start && end && *end < *start;
}

bool RowModel::endAhead(int row, int nowSecs) const
{
    const auto end = endSecs(row);
    // Strictly later: at its own end second a same-day row no longer counts as ahead.
    return end && (*end > nowSecs || crossesMidnight(row));
}

QList<int> RowModel::runningSpanRows(int except, int nowSecs) const
{
    QList<int> rows;
    for (int k = 0; k < rowCount(); ++k) {
        if (k == except || !RowActive[k] || Rows[std::size_t(k)].HasEndTime != halvista::HasEndTime::Yes)
            continue;
        if (endAhead(k, nowSecs))
            rows.append(k);
    }
    return rows;
}

void RowModel::carryOver(const QDate& date)
{
    if (!LoadedDate.isValid() || !date.isValid() || date <= LoadedDate)
        return;
    for (int k = 0; k < rowCount(); ++k) {
        if (!RowActive[k] || !crossesMidnight(k))
            continue;
        // The end date follows the held date, not `date`, so a row is already due if several days
        // were skipped.
        Carried.append({Rows[std::size_t(k)].Item.targetMask, *endSecs(k), LoadedDate.addDays(1), k});
        // Keeps a repeated call from carrying the row twice.
        RowActive[k] = false;
    }
}

} // namespace halvista
