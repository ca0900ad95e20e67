#pragma once

#include "formats/PlayItem.h"

#include <array>

namespace halvista {

// The scheduled playlist: built by the scheduler tick at a row's start, handed out by the driver.
struct Playlist
{
    static constexpr int kEntries = 51;

    int PlayCount = 0;
    // A new list overwrites from entry 0; entries past its end keep what they held.
    std::array<PlayItem, kEntries> PlayList;
    int PlayRow = 0;
};

} // namespace halvista
