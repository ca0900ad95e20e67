#pragma once

#include "formats/FileWritePort.h"
#include "formats/WriteResult.h"

#include <QByteArray>
#include <QString>

namespace halvista {

// Replaces a file whole: the bytes go to a hidden temporary file in the same folder,
// which is synced and then renamed over the old file. A crash or a full disk leaves
// either the old file or the new one, never half of either. The folder is not created.
class AtomicFileWriter
{
public:
    static WriteResult write(const QString& path, const QByteArray& bytes, FileWritePort& files = SystemFileWrites());
};

} // namespace halvista
