#pragma once

#include "formats/PlayItem.h"

namespace halvista {

// The player window as the scheduled playlist drives it.
class PlayerPort
{
public:
    virtual ~PlayerPort() = default;
    virtual void ToPlay(const PlayItem& item) = 0;
    // Shows player 0 stopped and stops it (ImageStopC 0).
    virtual void stopPlayer0() = 0;
    // The follower that ends an item and hands back (FrmPlay.Timer1).
    virtual void stopFollower() = 0;
    virtual bool followerBusy() const = 0;
};

} // namespace halvista
