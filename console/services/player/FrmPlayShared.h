#pragma once

#include <cstdint>

namespace halvista {

// Where the shared values that the player window reads and writes live. The window
// holds no copy: the drivers read the same variables.
struct FrmPlayShared
{
    std::int16_t* playFrom = nullptr;
    std::int16_t* schedIndex = nullptr;
    std::int16_t* queueIndex = nullptr;
    bool* insertOn = nullptr;
    float* insertStart = nullptr; // seconds since midnight
    std::int32_t* playLimit = nullptr;
};

} // namespace halvista
