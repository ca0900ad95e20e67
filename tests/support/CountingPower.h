#pragma once

#include "services/PowerControl.h"

namespace halvista::test {

// A power control that counts the requests and accepts each, leaving the computer on.
class CountingPower final : public PowerControl
{
public:
    bool powerOff(QString*) override
    {
        ++requests;
        return true;
    }
    int requests = 0;
};

} // namespace halvista::test
