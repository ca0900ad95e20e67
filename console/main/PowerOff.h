#pragma once

#include "scheduler/RowModel.h"

#include <QString>

#include <cstdint>

namespace halvista {

class PowerControl;

// The automatic power-off: once the day's last row has been over for OffMinutes, counts
// OffCountdown down a second at a time (pausing while a row runs) and then asks for the
// power-off once.
class PowerOff
{
public:
    struct Inputs
    {
        bool AutoOff = false;
        std::int16_t OffMinutes = 0;
        std::int16_t SpanRow = -1;
        std::int16_t PlainRow = -1;
        std::int16_t& OffCountdown;
    };

    struct Outcome
    {
        bool panelChanged = false;
        QString panelText;      // panel 1 when panelChanged
        bool stopTimer = false; // the count ran out: Td goes off
        bool requested = false; // the power-off was asked for
    };

    explicit PowerOff(PowerControl& control) : m_control(control) {}

    // One tick of Td at the time of day `nowSecs`.
    Outcome Td_Timer(const RowModel& rows, int nowSecs, Inputs in);

    // "*****还剩59秒钟关机!!!!!!"
    static QString countdownText(int secondsLeft);
    // True once the wait after the last row is over (at once on a day without rows).
    static bool waitOver(const RowModel& rows, int nowSecs, std::int16_t offMinutes);

private:
    PowerControl& m_control;
};

} // namespace halvista
