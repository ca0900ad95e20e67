#include "scheduler/RowModel.h"

#include <algorithm>

namespace halvista {

void RowModel::fill(const QList<ScheduleItem>& items, const QDate& date)
{
    clearRowActive();
    const int count = std::min<int>(items.size(), kSlots);
    for (int k = 0; k < count; ++k) {
        const ScheduleItem& r = items.at(k);
        SourceSel[k] = r.sourceSel;
        TimeSpan[k] = r.timeSpan.text();
        ItemName[k] = r.itemName;
        ProgName[k] = r.progName;
        ProgKind[k] = r.progKind;
        TrackPath[k] = r.trackPath;
        PlayMode[k] = r.playMode;
        WholeTrack[k] = r.wholeTrack;
        PlaySecs[k] = r.playSecs;
        HasEndTime[k] = r.hasEndTime;
        GroupList[k] = r.groupList.text();
        ItemVolume[k] = r.itemVolume;
        TargetMask[k] = r.targetMask;
        StartTime[k] = r.timeSpan.startTime();
        EndTime[k] = r.timeSpan.endTime();
    }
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

std::optional<int> RowModel::startSecs(int row) const
{
    return secondsOfDay(StartTime[row]);
}

std::optional<int> RowModel::endSecs(int row) const
{
    return secondsOfDay(EndTime[row]);
}

bool RowModel::crossesMidnight(int row) const
{
    if (HasEndTime[row] != u"1")
        return false;
    const auto start = startSecs(row);
    const auto end = endSecs(row);
    return start && end && *end < *start;
}

bool RowModel::endAhead(int row, int nowSecs) const
{
    const auto end = endSecs(row);
    return end && (*end > nowSecs || crossesMidnight(row));
}

QList<int> RowModel::runningSpanRows(int except, int nowSecs) const
{
    QList<int> rows;
    for (int k = 0; k < rowCount(); ++k) {
        if (k == except || !RowActive[k] || HasEndTime[k] != u"1")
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
        Carried.append({TargetMask[k], *endSecs(k), LoadedDate.addDays(1), k});
        RowActive[k] = false;
    }
}

std::optional<int> RowModel::secondsOfDay(const QString& text)
{
    if (text.size() != 8 || text[2] != u':' || text[5] != u':')
        return std::nullopt;
    int parts[3];
    for (int p = 0; p < 3; ++p) {
        const QChar hi = text[p * 3];
        const QChar lo = text[p * 3 + 1];
        if (hi < u'0' || hi > u'9' || lo < u'0' || lo > u'9')
            return std::nullopt;
        parts[p] = (hi.unicode() - u'0') * 10 + (lo.unicode() - u'0');
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

} // namespace halvista
