/*
 * Reads and writes lists of names, one per line, for three data files that differ only in path and
 * length. All of them share read and write.
 */
#include "formats/NameLists.h"

#include "formats/AppPaths.h"
#include "formats/FieldRead.h"
#include "formats/PlainLine.h"

namespace halvista {

QString NameLists::terminalNamesPath()
{
    return DataPath(QStringLiteral("fenji.dat"));
}

QString NameLists::deviceNamesPath()
{
    return DataPath(QStringLiteral("dianyuan.dat"));
}

QString NameLists::insertDeviceNamesPath()
{
    return DataPath(QStringLiteral("cbsb.dat"));
}

QStringList NameLists::read(const QString& path, int count)
{
    QStringList names;
    FieldRead reader(LineForm::Plain);
    const bool open = reader.open(path);
    // The loop runs even when the file did not open, so callers can index up to count - 1 without
    // checking the size.
    for (int i = 0; i < count; ++i) {
        QString name;
        if (open)
            reader.read(name);
        names.append(name);
    }
    return names;
}

WriteResult NameLists::write(const QString& path, const QStringList& names, FileWritePort& files)
{
    PlainLine file;
    for (const QString& name : names) {
        // Lines are gathered in memory first, so a refused name returns before save and leaves the
        // file as it was.
        const QString refusal = file.line(name);
        if (!refusal.isEmpty())
            return WriteResult::refused(refusal);
    }
    return file.save(path, files);
}

} // namespace halvista
