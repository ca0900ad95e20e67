#pragma once

#include "formats/FileWritePort.h"
#include "formats/WriteResult.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace halvista {

// The schedule tables on disk: a table N is the marker table/N.dat and the seven day files
// table/days/N0.dat … N6.dat (DayFile::path); data/defb.dat names the current table. Every
// path is built from a name that holds no path separator (IsPathSafeName), so no name can
// reach a file outside those folders.
class TableFiles
{
public:
    static constexpr int kDays = 7;

    // table/N.dat; empty for a name that is not path-safe.
    static QString markerPath(const QString& name);
    // The prefix the day files of N share: table/days/N (empty as above).
    static QString dayPrefix(const QString& name);
    // The table whose marker path this is; nothing for any other path.
    static std::optional<QString> nameOfMarker(const QString& markerPath);
    // Whether the table's marker is on disk.
    static bool hasMarker(const QString& name);

    // Every file directly in table/ (hidden ones too, folders and the atomic writer's
    // leftovers not), each without its last four characters (a shorter name whole), in
    // name order without regard to case.
    static QStringList names();

    // Writes the new table's eight files, each a byte copy of the source table's file or
    // empty: all of them or none. Refused when a file of the new table is already there
    // (even a day file without its marker: it is neither overwritten nor removed). A
    // source file that is missing is taken as empty; one that cannot be read fails the
    // creation before anything is written; a failed write removes the files already made.
    static WriteResult create(const QString& name, const std::optional<QString>& source,
                              FileWritePort& files = SystemFileWrites());

    // Deletes exactly the table's eight files (those that exist; a folder of that name
    // stays); returns the paths that are still there afterwards.
    static QStringList remove(const QString& name);

    // data/defb.dat becomes the one line "N.dat", written whole.
    static WriteResult writeCurrent(const QString& name, FileWritePort& files = SystemFileWrites());
    // The table data/defb.dat names: its first quoted field up to the first "."; empty
    // when the file is missing or holds no field.
    static QString readCurrent();
};

} // namespace halvista
