#pragma once

#include <cstdint>

namespace halvista {

// Waits at least `ms` milliseconds of the console clock's tick, counted to the microsecond, while
// timers and other handlers keep running. Handles waiting events at least once, also for ms <= 0.
void Delay(std::int32_t ms);

} // namespace halvista
