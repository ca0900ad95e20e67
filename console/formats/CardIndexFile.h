#pragma once

#include "formats/FileWritePort.h"
#include "formats/WriteResult.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace halvista {

// data/whichone.txt: one quoted line holding the chosen device's position.
QString CardIndexPath(const QString& appDir);
// Nothing when the file is missing or holds no item; an item that is no number reads 0.
std::optional<std::int32_t> ReadCardIndex(const QString& path);
// Rewrites the file whole and atomically.
WriteResult WriteCardIndex(const QString& path, std::int32_t index, FileWritePort& files = SystemFileWrites());

} // namespace halvista
