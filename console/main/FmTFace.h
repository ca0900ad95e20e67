#pragma once

#include <QDateTime>
#include <QString>

#include <array>

namespace halvista {

// What the clock window shows at one moment: the date and weekday texts, the time text
// ("09:05:03", built from the numbers, not from a locale) and its six digits.
struct FmTFace
{
    QString date;
    QString week;
    QString time;
    std::array<int, 6> digits{};

    static FmTFace at(const QDateTime& moment);
};

} // namespace halvista
