#include "tables/TableCreation.h"

#include "formats/AtomicFileWriter.h"
#include "services/ConsolePorts.h"
#include "tables/TableFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace halvista {

namespace {

struct Planned
{
    QString path;
    QByteArray bytes;
};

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

} // namespace

WriteResult TableCreation::create(const QString& name, const std::optional<QString>& source)
{
    const QString refusal = TableFolder::checkNewName(name);
    if (!refusal.isEmpty())
        return WriteResult::refused(refusal);
    if (source && !TableFolder::isPathSafe(*source))
        return WriteResult::refused(QStringLiteral("作息表名不能为空及\\/:*?<>|等字符!"));

    // Everything is read before anything is written.
    QList<Planned> plan{{TableFolder::markerPath(name), {}}};
    for (int d = 0; d < TableFolder::kDays; ++d)
        plan.append({TableFolder::dayPath(name, d), {}});
    // A leftover file of the name (a day file without its marker) is neither overwritten nor,
    // on a failure, removed: the undo below must only ever remove what this call made.
    for (const Planned& file : plan) {
        if (QFileInfo(file.path).exists() || QFileInfo(file.path).isSymLink())
            return WriteResult::refused(
                QStringLiteral("文件“%1”已经存在，请换一个作息表名!").arg(QFileInfo(file.path).fileName()));
    }
    if (source) {
        QStringList from{TableFolder::markerPath(*source)};
        for (int d = 0; d < TableFolder::kDays; ++d)
            from.append(TableFolder::dayPath(*source, d));
        for (qsizetype i = 0; i < plan.size(); ++i) {
            const std::optional<QByteArray> bytes = SourceBytes(from[i]);
            if (!bytes)
                return WriteResult::failed(QStringLiteral("cannot read ") + from[i]);
            plan[i].bytes = *bytes;
        }
    }

    if (!QDir().mkpath(QFileInfo(TableFolder::dayPath(name, 0)).absolutePath()))
        return WriteResult::failed(QStringLiteral("cannot make the table folders"));
    QStringList made;
    for (const Planned& file : plan) {
        const WriteResult written = AtomicFileWriter::write(file.path, file.bytes, ConsoleFileWrites());
        if (!written) {
            for (const QString& path : made)
                QFile::remove(path);
            return written;
        }
        made.append(file.path);
    }
    return WriteResult::saved();
}

} // namespace halvista
