#pragma once

#include <QString>

namespace halvista {

class OperatorLock;

// What the settings dialog reaches of the main window: the operator lock, the power-off
// timer Td and status panel 1.
class FrmNewBHost
{
public:
    virtual ~FrmNewBHost() = default;
    virtual OperatorLock& operatorLock() = 0;
    virtual void setPowerOffTimer(bool on) = 0;
    virtual void setStatusPanel1(const QString& text) = 0;
};

} // namespace halvista
