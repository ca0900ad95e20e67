#pragma once

namespace halvista {

class ControllerPort;

// Finds the zone controller on COM1 to COM16: two passes, each port opened and probed in
// turn. A port that does not exist or that another program holds costs no probe; a port
// whose reply holds no "#" is closed again. The port found is left open.
class ControllerSearch
{
public:
    static constexpr int kFirstPort = 1;
    static constexpr int kLastPort = 16;
    static constexpr int kPasses = 2;

    explicit ControllerSearch(ControllerPort& port);

    // The port number the controller answered on, or 0 when no port answered in either pass.
    int run();

private:
    int pass(bool closeFirst);

    ControllerPort& m_port;
};

} // namespace halvista
