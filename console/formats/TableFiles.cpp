#include "formats/TableFiles.h"

#include "formats/AppPaths.h"
#include "formats/AtomicFileWriter.h"
#include "formats/DayFile.h"
#include "formats/FieldRead.h"
#include "formats/PlainLine.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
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

// The marker, then the day files 0 … 6; empty for a name that is not path-safe.
QStringList TablePaths(const QString& name)
{
    if (!IsPathSafeName(name))
        return {};
    QStringList paths{TableFiles::markerPath(name)};
    for (int d = 0; d < TableFiles::kDays; ++d)
        paths.append(DayFile::path(name, d));
    return paths;
}

// The bytes of a source file; empty when it is missing, nothing when it cannot be read.
std::optional<QByteArray> SourceBytes(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QString CurrentPath()
{
    return DataPath(QStringLiteral("defb.dat"));
}

} // namespace

QString TableFiles::markerPath(const QString& name)
{
    return IsPathSafeName(name) ? TablePath(name + QStringLiteral(".dat")) : QString();
}

QString TableFiles::dayPrefix(const QString& name)
{
    return IsPathSafeName(name) ? DayPath(name) : QString();
}

std::optional<QString> TableFiles::nameOfMarker(const QString& path)
{
    const QString folder = TablePath(QString());
    const QString suffix = QStringLiteral(".dat");
    if (!path.startsWith(folder) || !path.endsWith(suffix))
        return std::nullopt;
    const QString name = path.mid(folder.size(), path.size() - folder.size() - suffix.size());
    if (!IsPathSafeName(name))
        return std::nullopt;
    return name;
}

bool TableFiles::hasMarker(const QString& name)
{
    const QString path = markerPath(name);
    return !path.isEmpty() && QFileInfo::exists(path);
}

QStringList TableFiles::names()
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

WriteResult TableFiles::create(const QString& name, const std::optional<QString>& source, FileWritePort& files)
{
    const QStringList paths = TablePaths(name);
    const QStringList from = source ? TablePaths(*source) : QStringList();
    if (paths.isEmpty() || (source && from.isEmpty()))
        return WriteResult::refused(QStringLiteral("作息表名不能为空及\\/:*?<>|等字符!"));

    // Everything is read before anything is written. A leftover file of the name is
    // refused: the undo below must only ever remove what this call made.
    QList<QByteArray> bytes(paths.size());
    for (const QString& path : paths) {
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            return WriteResult::refused(
                QStringLiteral("文件“%1”已经存在，请换一个作息表名!").arg(QFileInfo(path).fileName()));
    }
    if (source) {
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const std::optional<QByteArray> read = SourceBytes(from[i]);
            if (!read)
                return WriteResult::failed(QStringLiteral("cannot read ") + from[i]);
            bytes[i] = *read;
        }
    }

    if (!QDir().mkpath(QFileInfo(DayFile::path(name, 0)).absolutePath()))
        return WriteResult::failed(QStringLiteral("cannot make the table folders"));
    QStringList made;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const WriteResult written = AtomicFileWriter::write(paths[i], bytes[i], files);
        if (!written) {
            for (const QString& path : made)
                QFile::remove(path);
            return written;
        }
        made.append(paths[i]);
    }
    return WriteResult::saved();
}

QStringList TableFiles::remove(const QString& name)
{
    QStringList left;
    for (const QString& path : TablePaths(name)) {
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

WriteResult TableFiles::writeCurrent(const QString& name, FileWritePort& files)
{
    PlainLine file;
    file.line(name + QStringLiteral(".dat"));
    return file.save(CurrentPath(), files);
}

QString TableFiles::readCurrent()
{
    FieldRead defb(LineForm::Quoted);
    QString field;
    if (!defb.open(CurrentPath()) || !defb.read(field))
        return {};
    const qsizetype dot = field.indexOf(u'.');
    return dot < 0 ? field : field.left(dot);
}

} // namespace halvista
