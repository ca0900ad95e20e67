#pragma once

#include "formats/FileWritePort.h"
#include "formats/WriteResult.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace halvista {

// data/xtsz.dat: one quoted line of three bare integers, AutoOff (1 or 0), OffMinutes and
// LeadSeconds, e.g. 1,10,30.
struct SystemSettings
{
    bool AutoOff = false;
    std::int16_t OffMinutes = 0;
    std::int16_t LeadSeconds = 0;

    static QString path();

    // The values in the file; a missing item reads as 0, any AutoOff other than 0 as on.
    // Nothing when the file is missing or unreadable.
    static std::optional<SystemSettings> read(const QString& path);
    WriteResult save(const QString& path, FileWritePort& files = SystemFileWrites()) const;
};

} // namespace halvista
