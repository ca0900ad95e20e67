/*
 * Composes the clock line and the schedule line from the values passed in, without reading the
 * clock or keeping state. The schedule line looks for a running row first, then for the nearest
 * start ahead.
 */
#include "main/StatusTexts.h"

#include "formats/TimeTexts.h"
#include "main/DayLoading.h"

namespace halvista {

QString StatusTexts::dateLine(const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    return QStringLiteral("%1年%2月%3日 %4 %5:%6:%7")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(WeekdayName(DayLoading::weekdayNumber(date)))
        .arg(time.hour())
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

StatusTexts::Schedule StatusTexts::scheduleLine(const RowModel& rows, int nowSecs)
{
    const int count = rows.rowCount();
    for (int i = 0; i < count; ++i) {
        if (rows.RowActive[i])
            return {QStringLiteral("正在播出"), false};
    }
    // A row of the day before that runs on past midnight is on air too.
    if (!rows.Carried.isEmpty())
        return {QStringLiteral("正在播出"), false};
    // A full day in seconds, larger than the distance to any start later the same day.
    int best = 86400;
    int next = -1;
    for (int i = 0; i < count; ++i) {
        const auto start = rows.startSecs(i);
        if (!start)
            continue;
        const int d = *start - nowSecs;
        // At 28800, starts of 28800, 30000 and 29400 give 0, 1200 and 600, so the third row is
        // next. A row starting this very second is not ahead, and of equal starts the first wins.
        if (d > 0 && d < best) {
            best = d;
            next = i;
        }
    }
    if (next < 0)
        return {QStringLiteral("等待关机"), true};
    return {QStringLiteral("下一播出时间 ") + rows.Rows[std::size_t(next)].Item.timeSpan.startTime(), true};
}

} // namespace halvista
