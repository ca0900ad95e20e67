#pragma once

#include "services/ConsolePorts.h"

#include <QString>

namespace halvista::test {

// The main window as the other parts reach it (Ports().mainWindow): what they asked of it.
class FakeMainWindow final : public MainWindowPort
{
public:
    void restegrid() override { ++restegrids; }
    void setTmain(bool on) override { tmain = on; }
    void setStatusPanel1(const QString& text) override { panel1 = text; }

    int restegrids = 0;
    bool tmain = false;
    QString panel1;
};

} // namespace halvista::test
