#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace halvista {

// Texts of lengths and times as the console shows them. A number stands as the console
// has always printed numbers: a leading blank for 0 and above, a "-" for negatives.

// Minutes and seconds: " 1:05", " 547:00", " 0:-5" (negatives keep their sign in each part).
QString SecsToMinSec(std::int32_t secs);
// The player window's name for the same text.
QString TimeS_To_MMSS(std::int32_t Tmusic);

// Hours, minutes and seconds of the number at the start of secs, rounded half to even:
// "3725" → " 1:02:05", "" → " 0:00:00", "90061" → " 25:01:01".
QString SecsToHms(QStringView secs);
// The same of a number of seconds.
QString SecsToHms(double secs);

// "星期日" … "星期六" for weekday 0 (Sunday) … 6; empty for any other number. The day files'
// sections, the status bar and the clock window all name a weekday so.
QString WeekdayName(int weekday);

// The value of a text of binary digits, first digit most significant ("11110111" → 247).
// A character that is not a digit counts nothing; a digit above 1 counts its value.
int BitsToByte(QStringView bits);

// The audio library's milliseconds as whole seconds: first to tenths of a second, half
// up, then to whole seconds, half to even (549 → 0, 550 → 1, 2450 → 2, 3450 → 4).
// A failure code (-1) gives 0.
std::int32_t MsToWholeSeconds(std::int32_t ms);

} // namespace halvista
