#pragma once

#include "services/PlayerPort.h"

namespace halvista {

// The player window behind PlayerPort: each call goes straight to the window's logic
// (FrmPlayLogic), the window loading at its first reference as every window does; player 0 is
// taken through Ports().playerZero and measured with TrackMeasure over Ports().audio. A stand-in
// that a test puts in Ports().player takes the calls instead, read at each call, so a window or
// a kept queue made before it was set reaches it too.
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

private:
    PlayerPort* standIn() const;
};

// The player port that windows and drivers use: the console core's FrmPlayPort.
PlayerPort& ConsolePlayer();

} // namespace halvista
