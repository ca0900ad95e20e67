#pragma once

namespace halvista {

// A one-shot window timer that its handler re-arms: start() fires it once, an interval from now.
class TimerPort
{
public:
    virtual ~TimerPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

} // namespace halvista
