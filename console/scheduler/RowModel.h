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

// Today's rows as the scheduler, the playlist driver and the grid read them: one slot per row, 151 slots.
class RowModel
{
public:
    static constexpr int kSlots = 151;

    template <typename T>
    using Slots = std::array<T, kSlots>;

    Slots<QString> SourceSel;
    Slots<QString> TimeSpan;
    Slots<QString> ItemName;
    Slots<QString> ProgName;
    Slots<QString> ProgKind;
    Slots<QString> TrackPath;
    Slots<QString> PlayMode;
    Slots<QString> WholeTrack;
    Slots<QString> PlaySecs;
    Slots<QString> HasEndTime;
    Slots<QString> GroupList;
    Slots<QString> ItemVolume;
    Slots<halvista::TargetMask> TargetMask;
    Slots<QString> StartTime;
    Slots<QString> EndTime;
    Slots<bool> RowActive{};
    qint32 LastRowSecs = 0;
    int DayRows = 0;
    // The date whose rows are held; invalid until something is loaded.
    QDate LoadedDate;
    // Rows of an earlier date still on, until their end second.
    QList<CarriedRow> Carried;

    // Fills slots 0.. from the rows (rows past the last slot are dropped) as the day loading does:
    // times from the TimeSpan digits, RowActive cleared.
    void fill(const QList<ScheduleItem>& items, const QDate& date);
    void clearRowActive();

    // The number of slots the scheduler may test.
    int rowCount() const;
    std::optional<int> startSecs(int row) const;
    std::optional<int> endSecs(int row) const;
    // A row with an end time earlier than its start: it ends on the next date.
    bool crossesMidnight(int row) const;
    // True when the row's end second lies after nowSecs of the held date (always, for a row that
    // crosses midnight).
    bool endAhead(int row, int nowSecs) const;
    // Rows with an end time other than `except` that are on and whose end second lies ahead.
    QList<int> runningSpanRows(int except, int nowSecs) const;
    // Once `date` is past the held date: rows that cross midnight and are on move to Carried.
    void carryOver(const QDate& date);

    // "HH:MM:SS" to seconds since midnight; nothing for any other text.
    static std::optional<int> secondsOfDay(const QString& text);
};

} // namespace halvista
