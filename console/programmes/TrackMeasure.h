#pragma once

#include <QString>
#include <cstdint>

namespace halvista {

// Measures a file on player 0 (closing whatever player 0 plays): its length in
// milliseconds, 0 for a file that cannot be opened.
class TrackMeasure
{
public:
    virtual ~TrackMeasure() = default;
    virtual std::int32_t measureMs(const QString& path) = 0;
};

} // namespace halvista
