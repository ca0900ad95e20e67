#pragma once

#include <QString>
#include <QStringView>

namespace halvista {

// The program folder and the folders under it. Every data path is AppDir joined with
// "data/", "table/" or "table/days/" and the file's name; nothing depends on the
// current directory. Start-up sets AppDir from the executable's folder.
void SetAppDir(const QString& dir);
QString AppDir();

QString DataPath(const QString& name);  // AppDir/data/name
QString TablePath(const QString& name); // AppDir/table/name
QString DayPath(const QString& name);   // AppDir/table/days/name

// AppDir/data/DESTFILE: the picture the start-up window shows.
QString SplashPicturePath();

// A name that can be joined into one of those paths without leaving its folder: not
// empty, no "/", "\" or NUL.
bool IsPathSafeName(QStringView name);

// The name of a file as the operator sees it: the text after the last "/" or "\".
// Paths stored by older installations use "\", ours use "/".
QString ShownFileName(QStringView path);

} // namespace halvista
