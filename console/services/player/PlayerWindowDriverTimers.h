#pragma once

#include "services/player/PlayerWindowDrivers.h"

#include <functional>

namespace halvista {

// Reaches the drivers' timers through the hooks their windows' owners install at start-up,
// so that switching one on loads its window through the registry when it is not loaded.
class PlayerWindowDriverTimers final : public PlayerWindowDrivers
{
public:
    // The way to switch `driver`'s timer on; an empty function removes it.
    static void install(Driver driver, std::function<void()> resume);

    void Resume(Driver driver) override;
};

} // namespace halvista
