#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace halvista {

// One row of a weekday as the week view shows it.
struct WeekRow
{
    QString SourceSel;
    QString TimeSpan;
    QString ItemName;
    QString ProgName;
    QString ProgKind;
    QString TrackPath;
    QString PlayMode;
    QString WholeTrack;
    QString PlaySecs;
    QString TargetMask;
    QString HasEndTime;
    QString StartTime; // "HH:MM:SS" from the TimeSpan digits
    QString EndTime;
};

// The week view's reader of a day file. It only shows rows, so it keeps the display's
// limit: a row is read with at most 399 bytes, split at every comma, and its first eleven
// pieces are the fields (the zone list and volume behind them are not needed). Every row
// starts empty; a missing key or a row whose time field is not 12 digits is left out; at
// most 151 rows are kept.
class WeekdayRows
{
public:
    static constexpr int kRowBuffer = 400;

    static QList<WeekRow> read(const QString& table, int weekday);
    // The reading of one stored row text; nothing when its time field is not 12 digits.
    static std::optional<WeekRow> parse(const QString& text);
};

} // namespace halvista
