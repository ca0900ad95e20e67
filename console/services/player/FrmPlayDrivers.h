#pragma once

namespace halvista {

// The queue drivers' timers that the player window switches on again when an item ends.
// Switching one on loads its window when it is not loaded.
class FrmPlayDrivers
{
public:
    enum class Driver {
        TimerPlay, // FrmMain.TimerPlay, the scheduled playlist
        CyTimer2,  // Frmcy.Timer2, the common-programme preview queue
        SdTimer1,  // FrmSD.Timer1, the manual queue
    };

    virtual ~FrmPlayDrivers() = default;
    virtual void Resume(Driver driver) = 0;
};

} // namespace halvista
