#pragma once

#include "formats/FileWritePort.h"
#include "formats/ScheduleItem.h"
#include "formats/WriteResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace halvista {

// The rows of one weekday of a schedule table: table/days/<table><d>.dat, d = 0 (Sunday)
// to 6 (Saturday), a profile file whose section is named after the weekday. In it "num"
// holds the row count (present only when above 0) and the keys "d-k", k = 1 … num, hold
// the rows as ScheduleItem texts.
class DayFile
{
public:
    static constexpr int kMaxRows = 151;

    // Bytes of a row that each reader takes, as its buffer size; kWholeRow reads rows
    // whole. The scheduler and the grid must read whole: a cut row would switch the
    // wrong zones. A row editor or a copy that writes back what it read should read
    // whole too, or it would save the cut.
    static constexpr int kEditorRowBuffer = 500;  // row editor, weekday copy: 499 bytes
    static constexpr int kDisplayRowBuffer = 400; // week view's day display: 399 bytes
    static constexpr int kWholeRow = -1;

    // "星期日" … "星期六" for 0 … 6; empty for any other number.
    static QString sectionName(int weekday);
    // "d-k", e.g. "3-2" for the second row of a Wednesday.
    static QString rowKey(int weekday, int row);
    // AppDir/table/days/<table><d>.dat; empty for a weekday out of 0 … 6 or a table name
    // that is not path-safe (IsPathSafeName), so no name reaches a file elsewhere.
    static QString path(const QString& table, int weekday);

    // How a reader takes a row apart: ScheduleItem::parse, or the week view's display
    // reading, ScheduleItem::parseShown.
    enum class RowForm {
        Fields,
        Shown
    };

    struct Day
    {
        QList<ScheduleItem> rows; // the rows kept, in the day's order
        int num = 0;              // "num" as stored (0 when missing)
    };

    // Reads keys 1 … num (at most 151). A key that is missing or empty, or a row whose
    // TimeSpan is not 12 digits, is left out; the rest keep their order. Nothing of an
    // earlier read carries over: every row starts empty. An empty path reads no day.
    static Day read(const QString& path, int weekday, int rowBuffer, RowForm form = RowForm::Fields);

    // Replaces the weekday's section whole in one atomic write: "num" and the rows when
    // there are any, no section at all when there are none. Other sections stay. Refused
    // (nothing written) for an empty path, more than 151 rows or a row some reader would
    // take apart differently (ScheduleItem::check).
    static WriteResult write(const QString& path, int weekday, const QList<ScheduleItem>& rows,
                             FileWritePort& files = SystemFileWrites());

    // A stored row text, read whole, to its new text; nothing keeps the row as it stands.
    using RowEdit = std::function<std::optional<QString>(const QString& row)>;
    // Passes every row of every weekday section of every day file in table/days through
    // `edit`. A section in which a row changes is written back as the day editors write it:
    // "num" as stored and the rows 1 … num (at most 151), so keys no reader takes go; rows
    // are otherwise kept as they stand. Returns the tables (a file's name less its weekday
    // digit and extension) whose file could not be rewritten, each once, in name order.
    static QStringList editAllRows(const RowEdit& edit, FileWritePort& files = SystemFileWrites());
};

} // namespace halvista
