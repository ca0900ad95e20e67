/*
 * Builds the date and time texts first and then picks the six digits out of the time text by
 * position.
 */
#include "main/FmTFace.h"

#include "formats/TimeTexts.h"

namespace halvista {

namespace {

// A position outside the text or a character that is no digit gives 0.
int DigitAt(const QString& text, qsizetype index)
{
    if (index < 0 || index >= text.size())
        return 0;
    const QChar c = text.at(index);
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

} // namespace

FmTFace FmTFace::at(const QDateTime& moment)
{
    FmTFace face;
    const QDate date = moment.date();
    const QTime time = moment.time();
    face.date = QStringLiteral("%1年%2月%3日 ").arg(date.year()).arg(date.month()).arg(date.day());
    // Qt counts Monday 1 to Sunday 7.
    face.week = WeekdayName(date.dayOfWeek() % 7);
    face.time = QStringLiteral("%1:%2:%3")
                    .arg(time.hour())
                    .arg(time.minute(), 2, 10, QLatin1Char('0'))
                    .arg(time.second(), 2, 10, QLatin1Char('0'));
    // An hour below ten gives seven characters: 9:05:03 becomes 09:05:03.
    if (face.time.size() <= 7)
        face.time.prepend(QLatin1Char('0'));
    // Positions 2 and 5 are the colons; in an eight-character text the last is 7.
    const std::array<qsizetype, 6> positions = {0, 1, 3, 4, 6, face.time.size() - 1};
    for (int k = 0; k < 6; ++k)
        face.digits[k] = DigitAt(face.time, positions[k]);
    return face;
}

} // namespace halvista
