#pragma once

#include "formats/FileWritePort.h"
#include "formats/WriteResult.h"

#include <QString>

namespace halvista {

// data/defaltM.dat: the default song's path, one plain line.
class DefaultSongFile
{
public:
    static QString path();
    // Replaces the file whole with the song's line; refused (nothing written) for a text
    // the line cannot hold (PlainLine).
    static WriteResult write(const QString& song, FileWritePort& files = SystemFileWrites());
};

} // namespace halvista
