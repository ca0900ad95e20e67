#pragma once

namespace halvista {

// The main window as manual control hands the schedule back to it.
class ManualControlHost
{
public:
    virtual ~ManualControlHost() = default;
    // Closing manual control: the scheduler runs again from the current second (nothing
    // missed meanwhile is made up) and panel 1 reads "自动状态".
    virtual void manualControlClosed() = 0;
};

} // namespace halvista
