/*
 * Stores a single line of raw bytes and reads it back undecoded. write ends it with CR LF, which
 * readFirstLine takes off again.
 */
#include "formats/PasswordFile.h"

#include "formats/AppPaths.h"
#include "formats/AtomicFileWriter.h"

#include <QFile>

namespace halvista {

QString PasswordFile::path()
{
    return DataPath(QStringLiteral("xpw.999"));
}

std::optional<QByteArray> PasswordFile::readFirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // An empty file counts as no line at all, whereas one holding just a line break gives an empty
    // line.
    if (bytes.isEmpty())
        return std::nullopt;
    const qsizetype end = bytes.indexOf('\n');
    QByteArray line = end < 0 ? bytes : bytes.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

WriteResult PasswordFile::write(const QString& path, const QByteArray& line, FileWritePort& files)
{
    return AtomicFileWriter::write(path, line + "\r\n", files);
}

} // namespace halvista
