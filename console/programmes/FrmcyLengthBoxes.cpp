/*
 * Converts between a length in seconds and the texts of a minutes box and a seconds box, cutting
 * the formatted time at its colon.
 */
#include "programmes/FrmcyLengthBoxes.h"

#include "formats/NumericText.h"
#include "formats/TextChecks.h"
#include "formats/TimeTexts.h"

namespace halvista {

FrmcyLengthBoxes FrmcyLengthBoxes::wholeLength(std::int32_t secs)
{
    const QString m = SecsToMinSec(secs).trimmed();
    const qsizetype colon = m.indexOf(u':');
    FrmcyLengthBoxes boxes;
    boxes.minutes = m.left(colon);
    boxes.seconds = m.right(2);
    // Below 60 s maxMinutes stays 0 and the seconds stop at the track's own length; from 60 s on
    // the seconds spinner needs its full range.
    if (secs > 59) {
        boxes.maxMinutes = LeadingInt<std::int32_t>(boxes.minutes).value_or(0);
        boxes.maxSeconds = 59;
    } else {
        boxes.maxSeconds = LeadingInt<std::int32_t>(boxes.seconds).value_or(0);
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
    return PlayLengthSeconds(minutes, seconds);
}

} // namespace halvista
