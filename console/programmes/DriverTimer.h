#pragma once

namespace halvista {

// A queue driver's one-shot window timer: start() fires it once, an interval from now; its
// handler switches it off, and the player window's hand-back switches it on again.
class DriverTimer
{
public:
    virtual ~DriverTimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

} // namespace halvista
