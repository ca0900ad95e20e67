#pragma once

#include "formats/FileWritePort.h"
#include "formats/WriteResult.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace halvista {

// data/xpw.999: the operator password's file. Only its first line counts; its forms are
// PasswordCode's.
class PasswordFile
{
public:
    static QString path();
    // The first line without its line end (LF, or CR LF); nothing when the file is missing,
    // cannot be read or is empty.
    static std::optional<QByteArray> readFirstLine(const QString& path);
    // Replaces the file whole with the line and a CR LF.
    static WriteResult write(const QString& path, const QByteArray& line, FileWritePort& files = SystemFileWrites());
};

} // namespace halvista
