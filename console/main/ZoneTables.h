#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace halvista {

// The main window's copy of the zones: names and member lists from the zone files (ZoneFiles).
// Only the day loading's zone merge uses them.
struct ZoneTables
{
    static constexpr int kZones = 101;
    // A member list is read into 1255 bytes: 1254 and the terminator.
    static constexpr int kMemberBufferBytes = 1255;

    std::int16_t GroupCount = 0;
    std::array<QString, kZones> GroupName;
    // ",", then each member terminal's 0-based index and ",".
    std::array<QString, kZones> GroupMembers;

    // Reads both files afresh: nothing of an earlier read is kept. Members are read per zone by
    // name; a zone whose key is missing has none.
    void read();
};

} // namespace halvista
