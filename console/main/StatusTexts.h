#pragma once

#include "scheduler/RowModel.h"

#include <QDateTime>
#include <QString>

namespace halvista {

// The texts of status panels 3 and 6.
class StatusTexts
{
public:
    // Panel 6: "2026年3月5日 星期四 8:05:09".
    static QString dateLine(const QDateTime& now);

    struct Schedule
    {
        QString text;
        bool unlight = false; // the lit line loses its colour
    };
    // Panel 3: "正在播出" while a row is on, else "下一播出时间 " and the next start of the day,
    // or "等待关机" when none lies ahead.
    static Schedule scheduleLine(const RowModel& rows, int nowSecs);
};

} // namespace halvista
