/*
 * Checks the song's text as one plain line, then saves it to a fixed data file; a refused text
 * returns before anything is saved.
 */
#include "formats/DefaultSongFile.h"

#include "formats/AppPaths.h"
#include "formats/PlainLine.h"

namespace halvista {

QString DefaultSongFile::path()
{
    return DataPath(QStringLiteral("defaltM.dat"));
}

WriteResult DefaultSongFile::write(const QString& song, FileWritePort& files)
{
    PlainLine file;
    const QString refusal = file.line(song);
    if (!refusal.isEmpty())
        return WriteResult::refused(refusal);
    return file.save(path(), files);
}

} // namespace halvista
