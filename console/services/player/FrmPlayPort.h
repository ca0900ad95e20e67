#pragma once

#include "services/PlayerPort.h"

namespace halvista {

// The player window behind PlayerPort, loaded at its first reference as every window is;
// player 0 is taken through Ports().playerZero and measured with TrackMeasure over
// Ports().audio.
class FrmPlayPort final : public PlayerPort
{
public:
    void ToPlay(const PlayItem& item) override;
    void stopPlayer0() override;
    void stopFollower() override;
    bool followerBusy() const override;
    void endInsert() override;
    void showFrmPlay() override;
    void hideFrmPlay() override;
    void setPlayerName(const QString& name) override;
    void setPlayFrom(std::int16_t who) override;
    void takePlayer0() override;
    std::int32_t measureSeconds(const QString& path) override;
};

// The player port windows use: at each call Ports().player when the wiring (or a test) set
// it, else the player window itself.
PlayerPort& ConsolePlayer();

} // namespace halvista
