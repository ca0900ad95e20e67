#include "tables/TableFolder.h"

#include "formats/AppPaths.h"
#include "formats/DayFile.h"
#include "formats/PlainLine.h"
#include "formats/TextChecks.h"
#include "services/ConsolePorts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace halvista {

namespace {

constexpr int kExtensionLength = 4; // ".dat"

// A file the atomic writer left behind when it was cut short; it is no table.
bool IsWriterLeftover(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\..+\.\d+-\d+\.tmp$)"));
    return pattern.match(fileName).hasMatch();
}

} // namespace

QStringList TableFolder::names()
{
    const QDir folder(TablePath(QString()));
    // Hidden files are tables too; folders (days/ among them) are not.
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (const QString& file : files) {
        if (IsWriterLeftover(file))
            continue;
        names.append(file.size() < kExtensionLength ? file : file.chopped(kExtensionLength));
    }
    return names;
}

bool TableFolder::isPathSafe(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'\0')
            return false;
    }
    return true;
}

QString TableFolder::markerPath(const QString& name)
{
    return isPathSafe(name) ? TablePath(name + QStringLiteral(".dat")) : QString();
}

QString TableFolder::dayPath(const QString& name, int weekday)
{
    if (!isPathSafe(name) || weekday < 0 || weekday >= kDays)
        return {};
    return DayFile::path(name, weekday);
}

QString TableFolder::dayPrefix(const QString& name)
{
    return isPathSafe(name) ? DayPath(name) : QString();
}

std::optional<QString> TableFolder::nameOfMarker(const QString& path)
{
    const QString folder = TablePath(QString());
    const QString suffix = QStringLiteral(".dat");
    if (!path.startsWith(folder) || !path.endsWith(suffix))
        return std::nullopt;
    const QString name = path.mid(folder.size(), path.size() - folder.size() - suffix.size());
    if (!isPathSafe(name))
        return std::nullopt;
    return name;
}

bool TableFolder::exists(const QString& name)
{
    for (const QString& listed : names()) {
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TableFolder::checkNewName(const QString& name)
{
    const QString refusal = checkCurrentName(name);
    if (!refusal.isEmpty())
        return refusal;
    if (exists(name))
        return QStringLiteral("已有同名的作息表“%1”，请换一个名字!").arg(name);
    return {};
}

QString TableFolder::checkCurrentName(const QString& name)
{
    return CheckTableName(name);
}

WriteResult TableFolder::makeCurrent(const QString& name)
{
    const QString refusal = checkCurrentName(name);
    if (!refusal.isEmpty())
        return WriteResult::refused(refusal);
    PlainLine file;
    file.line(name + QStringLiteral(".dat"));
    return file.save(DataPath(QStringLiteral("defb.dat")), ConsoleFileWrites());
}

QStringList TableFolder::remove(const QString& name)
{
    QStringList left;
    if (!isPathSafe(name))
        return left;
    QStringList paths{markerPath(name)};
    for (int d = 0; d < kDays; ++d)
        paths.append(dayPath(name, d));
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        // Only files: a folder that happens to bear the name stays.
        if (info.isDir() && !info.isSymLink()) {
            left.append(path);
            continue;
        }
        if (!QFile::remove(path))
            left.append(path);
    }
    return left;
}

} // namespace halvista
