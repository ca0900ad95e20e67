#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace halvista {

// The console-wide values the scheduler, its playlist driver and its status poll share.
struct SchedulerShared
{
    int SpanRow = -1;
    int PlainRow = -1;
    QString ActiveMask;
    int SchedIndex = 0;
    int PlayFrom = 1;
    int LeadSeconds = 0;
    bool InsertOn = false;
    bool LinkOn = false;
    // Active-low: all 0xFF is everything off, so a resend before any packing switches nothing on.
    std::array<std::uint8_t, 35> StateImage = MakeAllOff();

    static constexpr std::array<std::uint8_t, 35> MakeAllOff()
    {
        std::array<std::uint8_t, 35> image{};
        image.fill(0xFF);
        return image;
    }
};

} // namespace halvista
