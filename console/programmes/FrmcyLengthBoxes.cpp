#include "programmes/FrmcyLengthBoxes.h"

#include "formats/NumericText.h"
#include "formats/TimeTexts.h"

#include <cmath>

namespace halvista {

FrmcyLengthBoxes FrmcyLengthBoxes::wholeLength(std::int32_t secs)
{
    const QString m = SecsToMinSec(secs).trimmed();
    const qsizetype colon = m.indexOf(u':');
    FrmcyLengthBoxes boxes;
    boxes.minutes = m.left(colon);
    boxes.seconds = m.right(2);
    if (secs > 59) {
        boxes.maxMinutes = LeadingInt32(boxes.minutes).value_or(0);
        boxes.maxSeconds = 59;
    } else {
        boxes.maxSeconds = LeadingInt32(boxes.seconds).value_or(0);
    }
    return boxes;
}

FrmcyLengthBoxes FrmcyLengthBoxes::playLength(std::int32_t secs)
{
    const QString m = SecsToMinSec(secs);
    FrmcyLengthBoxes boxes;
    boxes.minutes = m.left(m.indexOf(u':'));
    boxes.seconds = m.right(2);
    return boxes;
}

std::optional<std::int32_t> FrmcyLengthBoxes::totalSeconds(const QString& minutes, const QString& seconds)
{
    const double total = RoundHalfEven(LeadingNumber(minutes) * 60.0 + LeadingNumber(seconds));
    if (!std::isfinite(total) || total < 0 || total > kMaxPlaySeconds)
        return std::nullopt;
    return std::int32_t(total);
}

} // namespace halvista
