/*
 * Each tick passes three gates in turn: the switch, the wait after the last row, and no running
 * row. The first that fails returns an empty Outcome, leaving the panel as it was.
 */
#include "main/PowerOff.h"

#include "services/PowerControl.h"

#include <cstdio>

namespace halvista {

QString PowerOff::countdownText(int secondsLeft)
{
    return QStringLiteral("*****还剩") + QString::number(secondsLeft) + QStringLiteral("秒钟关机!!!!!!");
}

bool PowerOff::waitOver(const RowModel& rows, int nowSecs, std::int16_t offMinutes)
{
    if (rows.DayRows <= 0 || rows.DayRows > RowModel::kSlots)
        return true;
    const auto start = rows.startSecs(rows.DayRows - 1);
    if (!start)
        return true;
    // In 64 bits: a last row of absurd length must not wrap the wait into the past.
    const std::int64_t limit = std::int64_t(offMinutes) * 60 + rows.LastRowSecs;
    // A last row at 79200 lasting 600 seconds with 5 OffMinutes gives a limit of 900, so the wait
    // is over at 80100.
    return std::int64_t(nowSecs) - *start >= limit;
}

PowerOff::Outcome PowerOff::Td_Timer(const RowModel& rows, int nowSecs, Inputs in)
{
    Outcome out;
    if (!in.AutoOff || !waitOver(rows, nowSecs, in.OffMinutes))
        return out;
    if (in.SpanRow != -1 || in.PlainRow != -1)
        return out;
    // OffCountdown refers to the caller's value and so lasts between ticks. The caller must act on
    // stopTimer, as a further tick would request the power-off again.
    --in.OffCountdown;
    if (in.OffCountdown <= 0) {
        out.stopTimer = true;
        QString error;
        out.requested = true;
        if (!m_control.powerOff(&error))
            std::fprintf(stderr, "halvista: the power-off was refused: %s\n", qPrintable(error));
    }
    out.panelChanged = true;
    out.panelText = countdownText(in.OffCountdown);
    return out;
}

} // namespace halvista
