#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace halvista {

// A row's start and end time as stored: 12 digits, hhmmss of the start then of the end.
// The text is kept exactly as read; whether each half is a real time of day is a
// separate question (a stored "250000" is 12 digits but no time).
class TimeSpan
{
public:
    TimeSpan() = default;                                      // 000000000000
    static std::optional<TimeSpan> fromText(QStringView text); // nullopt unless 12 digits
    static TimeSpan fromSeconds(int startSecs, int endSecs);   // each within one day

    const QString& text() const { return m_text; }

    // "hh:mm:ss" of each half, built from the digits as they stand.
    QString startTime() const;
    QString endTime() const;

    // Seconds after midnight, or nullopt when the half is not a time of day.
    std::optional<int> startSecs() const;
    std::optional<int> endSecs() const;

    friend bool operator==(const TimeSpan&, const TimeSpan&) = default;

private:
    explicit TimeSpan(QString text) : m_text(std::move(text)) {}

    QString m_text = QStringLiteral("000000000000");
};

} // namespace halvista
