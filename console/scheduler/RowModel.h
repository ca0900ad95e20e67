#pragma once

#include "formats/ScheduleItem.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace halvista {

// A row with an end time that was on when its day ended: it runs on into the next date and ends there.
struct CarriedRow
{
    halvista::TargetMask TargetMask;
    int EndSecs = 0;
    QDate EndDate;
    int Row = -1; // its slot in the day it came from
};

// One of today's rows: the record as the day file's reader gave it, and what the scheduler reads of
// it every second, taken once.
struct ScheduledRow
{
    ScheduleItem Item;
    std::optional<int> StartSecs; // seconds of the day; nothing when the half is no time of day
    std::optional<int> EndSecs;
    halvista::SourceSel SourceSel = halvista::SourceSel::Other;
    halvista::ProgKind ProgKind = halvista::ProgKind::Other;
    halvista::HasEndTime HasEndTime = halvista::HasEndTime::Other;

    ScheduledRow() = default; // an empty slot: no times, no flag
    explicit ScheduledRow(const ScheduleItem& item);
};

// Today's rows as the scheduler, the playlist driver and the grid read them: one slot per row, 151 slots.
class RowModel
{
public:
    static constexpr int kSlots = 151;

    template <typename T>
    using Slots = std::array<T, kSlots>;

    Slots<ScheduledRow> Rows;
    // The scheduler's own state of each row.
    Slots<bool> RowActive{};
    qint32 LastRowSecs = 0;
    int DayRows = 0;
    // The date whose rows are held; invalid until something is loaded.
    QDate LoadedDate;
    // Rows of an earlier date still on, until their end second.
    QList<CarriedRow> Carried;
    // The row whose playlist was started last; a new day's rows leave it as it is.
    int PlayRow = 0;

    // Fills slots 0.. from the rows (rows past the last slot are dropped) as the day loading does,
    // RowActive cleared.
    void fill(const QList<ScheduleItem>& items, const QDate& date);
    void clearRowActive();

    // The number of slots the scheduler may test.
    int rowCount() const;
    std::optional<int> startSecs(int row) const { return Rows[std::size_t(row)].StartSecs; }
    std::optional<int> endSecs(int row) const { return Rows[std::size_t(row)].EndSecs; }
    // A row with an end time earlier than its start: it ends on the next date.
    bool crossesMidnight(int row) const;
    // True when the row's end second lies after nowSecs of the held date (always, for a row that
    // crosses midnight).
    bool endAhead(int row, int nowSecs) const;
    // Rows with an end time other than `except` that are on and whose end second lies ahead.
    QList<int> runningSpanRows(int except, int nowSecs) const;
    // Once `date` is past the held date: rows that cross midnight and are on move to Carried.
    void carryOver(const QDate& date);
};

} // namespace halvista
