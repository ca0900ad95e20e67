#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace halvista {

// data/whichone.txt: one quoted line holding the chosen device's position.
// Nothing when the file is missing, empty, or holds no 32-bit number.
std::optional<std::int32_t> ReadCardIndex(const QString& path);
// Rewrites the file whole and atomically; false when it could not be written.
bool WriteCardIndex(const QString& path, std::int32_t index);

} // namespace halvista
