/*
 * Keeps a start and an end time as one text and cuts the answers out of it, the first six digits
 * for the start and the last six for the end. The ways of building a span all yield twelve
 * characters, which the fixed cuts in Clock and Secs rely on.
 */
#include "formats/TimeSpan.h"

namespace halvista {

namespace {

QString Clock(QStringView six)
{
    return QStringLiteral("%1:%2:%3").arg(six.first(2), six.sliced(2, 2), six.sliced(4, 2));
}

std::optional<int> Secs(QStringView six)
{
    const int h = six.first(2).toInt();
    const int m = six.sliced(2, 2).toInt();
    const int s = six.sliced(4, 2).toInt();
    // Nothing is carried over: "240000" is refused, not read as midnight.
    if (h > 23 || m > 59 || s > 59)
        return std::nullopt;
    return h * 3600 + m * 60 + s;
}

QString Digits(int secs)
{
    return QStringLiteral("%1%2%3")
        .arg(secs / 3600, 2, 10, QLatin1Char('0'))
        .arg(secs / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(secs % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<TimeSpan> TimeSpan::fromText(QStringView text)
{
    if (text.size() != 12)
        return std::nullopt;
    // Compared by code, since QChar::isDigit() would also pass the digits of other scripts.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return TimeSpan(text.toString());
}

TimeSpan TimeSpan::fromSeconds(int startSecs, int endSecs)
{
    constexpr int kDay = 24 * 3600;
    // In C++ % keeps the sign, hence the second step: -60 becomes 86340, "235900", and 86400
    // becomes "000000".
    auto wrap = [](int secs) { return ((secs % kDay) + kDay) % kDay; };
    return TimeSpan(Digits(wrap(startSecs)) + Digits(wrap(endSecs)));
}

QString TimeSpan::startTime() const
{
    return Clock(QStringView(m_text).first(6));
}

QString TimeSpan::endTime() const
{
    return Clock(QStringView(m_text).sliced(6));
}

std::optional<int> TimeSpan::startSecs() const
{
    return Secs(QStringView(m_text).first(6));
}

std::optional<int> TimeSpan::endSecs() const
{
    return Secs(QStringView(m_text).sliced(6));
}

} // namespace halvista
