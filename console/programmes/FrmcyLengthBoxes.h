#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace halvista {

// The minutes and seconds boxes of the programme editors' play lengths.
struct FrmcyLengthBoxes
{
    static constexpr std::int32_t kMaxPlaySeconds = 32767;

    QString minutes;
    QString seconds;
    int maxMinutes = 0; // the spinners' maxima, for the whole-length boxes
    int maxSeconds = 0;

    // A track's whole length: minutes without blanks, seconds with two digits; the spinners
    // reach the whole length ("3", "03", 3, 59 for 183 s; "0", "45", 0, 45 for 45 s).
    static FrmcyLengthBoxes wholeLength(std::int32_t secs);
    // A stored play length as the boxes show it: the minutes keep the leading blank of the
    // console's number texts (" 3", "05" for 185 s).
    static FrmcyLengthBoxes playLength(std::int32_t secs);
    // The seconds the boxes hold; nullopt outside 0..32767.
    static std::optional<std::int32_t> totalSeconds(const QString& minutes, const QString& seconds);
};

} // namespace halvista
