/*
 * Turns numbers of seconds into the console's display texts, and converts bit texts, milliseconds
 * and weekday numbers. The length formatters split by integer division and share SignedText for
 * the leading part and TwoDigits for the rest.
 */
#include "formats/TimeTexts.h"

#include "formats/NumericText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvista {

namespace {

QString SignedText(std::int64_t n)
{
    return n >= 0 ? QStringLiteral(" %1").arg(n) : QString::number(n);
}

QString TwoDigits(std::int64_t n)
{
    // Padding goes by text length, so -5 is already two characters and gets no zero.
    const QString text = QString::number(n);
    return text.size() == 1 ? QStringLiteral("0") + text : text;
}

} // namespace

QString SecsToMinSec(std::int32_t secs)
{
    // Division truncates toward zero, so both parts carry the sign: -65 gives m = -1 and s = -5,
    // shown as "-1:-5".
    const std::int32_t m = secs / 60;
    const std::int32_t s = secs - 60 * m;
    return SignedText(m) + u':' + TwoDigits(s);
}

QString TimeS_To_MMSS(std::int32_t Tmusic)
{
    return SecsToMinSec(Tmusic);
}

QString SecsToHms(QStringView secs)
{
    return SecsToHms(LeadingNumber(secs));
}

QString SecsToHms(double secs)
{
    // A number beyond 32 bits is held at the nearest 32-bit value instead of failing.
    const std::int64_t n = SaturatedInt<std::int32_t>(RoundHalfEven(secs));
    const std::int64_t h = n / 3600;
    const std::int64_t r = n - 3600 * h;
    const std::int64_t m = r / 60;
    const std::int64_t s = r - 60 * m;
    return SignedText(h) + u':' + TwoDigits(m) + u':' + TwoDigits(s);
}

int BitsToByte(QStringView bits)
{
    std::int64_t value = 0;
    for (const QChar c : bits) {
        // Doubling comes before the digit test, so a character that is no digit still takes up a
        // place, like a 0: "1x1" gives 5.
        value *= 2;
        if (c >= u'0' && c <= u'9')
            value += c.unicode() - u'0';
        // Past 31 digits the value no longer means anything; hold it at the top.
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return int(value);
}

std::int32_t MsToWholeSeconds(std::int32_t ms)
{
    // Rounding twice matters: 3450 becomes 35 tenths, and 3.5 goes to the even 4, where 3.45 in
    // one step would give 3. For -1, -0.01 + 0.5 floors to 0.
    const double tenths = std::floor(double(ms) / 100.0 + 0.5);
    return SaturatedInt<std::int32_t>(RoundHalfEven(tenths / 10.0));
}

QString WeekdayName(int weekday)
{
    static const char16_t* const kNames[] = {u"星期日", u"星期一", u"星期二", u"星期三",
                                             u"星期四", u"星期五", u"星期六"};
    return (weekday >= 0 && weekday < 7) ? QString::fromUtf16(kNames[weekday]) : QString();
}

} // namespace halvista
