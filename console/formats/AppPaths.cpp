#include "formats/AppPaths.h"

namespace halvista {

namespace {

QString& StoredAppDir()
{
    static QString dir;
    return dir;
}

} // namespace

void SetAppDir(const QString& dir)
{
    QString cleaned = dir;
    // No trailing separator, so the joins never double it; the root folder becomes the
    // empty text and its data folder "/data/".
    while (cleaned.endsWith(u'/') || cleaned.endsWith(u'\\'))
        cleaned.chop(1);
    StoredAppDir() = cleaned;
}

QString AppDir()
{
    return StoredAppDir();
}

QString DataPath(const QString& name)
{
    return AppDir() + QStringLiteral("/data/") + name;
}

QString TablePath(const QString& name)
{
    return AppDir() + QStringLiteral("/table/") + name;
}

QString DayPath(const QString& name)
{
    return AppDir() + QStringLiteral("/table/days/") + name;
}

QString SplashPicturePath()
{
    return DataPath(QStringLiteral("DESTFILE"));
}

bool IsPathSafeName(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'\0')
            return false;
    }
    return true;
}

QString ShownFileName(QStringView path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1).toString();
}

} // namespace halvista
