#pragma once

#include "formats/WriteResult.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace halvista {

// The schedule tables on disk: a table N is the marker table/N.dat and the seven day files
// table/days/N0.dat … N6.dat. Every path is built here from a name that holds no path
// separator, so no name can reach a file outside those two folders.
class TableFolder
{
public:
    static constexpr int kDays = 7;

    // The chooser's list: every file directly in table/ (hidden ones too, folders not),
    // each without its last four characters (a shorter name whole), in name order.
    static QStringList names();

    // A name can be joined into a path: not empty, no "/", "\" or NUL.
    static bool isPathSafe(QStringView name);
    // table/N.dat and table/days/Nd.dat; empty for a name that is not path-safe.
    static QString markerPath(const QString& name);
    static QString dayPath(const QString& name, int weekday);
    // The prefix the day files of N share: table/days/N (empty as above).
    static QString dayPrefix(const QString& name);
    // The table whose marker path this is; nothing for any other path.
    static std::optional<QString> nameOfMarker(const QString& markerPath);

    // Whether a listed table has this name, without regard to case.
    static bool exists(const QString& name);

    // Empty when a new table may take the name, else the operator's notice (titled "输入",
    // no icon): empty, characters a path cannot hold, "," and "." (the current-table file
    // cuts at them), text that cannot be stored, or the name of an existing table.
    static QString checkNewName(const QString& name);
    // Empty when the name can be stored as the current table, else the notice.
    static QString checkCurrentName(const QString& name);

    // Makes N the current table: data/defb.dat becomes the one line "N.dat", written whole.
    static WriteResult makeCurrent(const QString& name);

    // Deletes exactly the table's eight files (those that exist); returns the paths that
    // are still there afterwards.
    static QStringList remove(const QString& name);
};

} // namespace halvista
