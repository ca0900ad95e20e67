#pragma once

#include "services/PlayerPort.h"

namespace halvista {

// The player window behind PlayerPort, loaded at its first reference as every window is.
class FrmPlayPort final : public PlayerPort
{
public:
    void ToPlay(const PlayItem& item) override;
    void stopPlayer0() override;
    void stopFollower() override;
    bool followerBusy() const override;
};

} // namespace halvista
