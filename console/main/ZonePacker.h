#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace halvista {

// Zone strings to controller bytes, and the merge of a row's zones into those in force.
class ZonePacker
{
public:
    virtual ~ZonePacker() = default;
    virtual std::array<std::uint8_t, 35> FenLi(const QString& zoneString) = 0;
    // Character-wise OR of two zone strings, 275 characters.
    virtual QString orMerge(const QString& active, const QString& rowMask) = 0;
};

} // namespace halvista
