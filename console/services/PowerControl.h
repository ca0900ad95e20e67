#pragma once

#include <QString>

namespace halvista {

// Asks the system to power the computer off.
class PowerControl
{
public:
    virtual ~PowerControl() = default;
    // True when the request was accepted; a refusal leaves the console running.
    virtual bool powerOff(QString* error) = 0;
};

// logind's PowerOff on the system bus, not interactive and not forced.
class LogindPowerControl final : public PowerControl
{
public:
    bool powerOff(QString* error) override;
};

} // namespace halvista
