#pragma once

#include "formats/FileWritePort.h"
#include "formats/WriteResult.h"

#include <QString>
#include <array>

namespace halvista {

// data/name.dat: one quoted line of three texts: the system name (header box P2), the
// signature (status panel 4) and the main window's caption.
struct TitleNames
{
    static constexpr int kItems = 3;
    std::array<QString, kItems> items;

    static QString path();

    // A missing file, a missing item or an empty file leaves those items empty.
    static TitleNames read(const QString& path);
    // Writes the whole line; a text with a double quote is refused (the line has no escape).
    WriteResult save(const QString& path, FileWritePort& files = SystemFileWrites()) const;
};

} // namespace halvista
