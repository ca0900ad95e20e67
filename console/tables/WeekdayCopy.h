#pragma once

#include "formats/ScheduleItem.h"
#include "formats/WriteResult.h"

#include <QList>
#include <QString>
#include <optional>

namespace halvista {

// The week view's copy of a weekday onto another. A copy remembers the table and the
// weekday it was taken from (not the rows); a paste reads that weekday whole at that moment
// and writes its rows, exactly as read, as the target weekday's rows in one atomic write.
class WeekdayCopy
{
public:
    struct Taken
    {
        QString table;
        int weekday = 0;
        int rows = 0; // the rows the view showed when it was taken
    };

    // What a paste would write.
    struct Source
    {
        QList<ScheduleItem> rows;
        int leftOut = 0;        // rows of the day that could not be read and are not pasted
        bool tableGone = false; // the table the copy was taken from no longer exists
    };

    void copy(const QString& table, int weekday, int shownRows);
    const std::optional<Taken>& taken() const { return m_taken; }

    // The remembered weekday as it stands now; nothing before the first copy.
    std::optional<Source> readSource() const;

    // The question to ask before pasting a day that lost rows on the way.
    static QString leftOutQuestion(const Source& source);

    // Writes the source's rows as the rows of `weekday` of `table`, replacing them. A general
    // programme row without a programme name is written as a common programme row, as every
    // day save does. On failure the target file stays as it was.
    static WriteResult paste(const Source& source, const QString& table, int weekday);

private:
    std::optional<Taken> m_taken;
};

} // namespace halvista
