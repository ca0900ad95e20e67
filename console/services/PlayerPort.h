#pragma once

#include "formats/PlayItem.h"

#include <QString>
#include <cstdint>

namespace halvista {

// The player window and player 0 as the scheduled playlist, the programme queues and the
// editors drive them. Player 0 is shared: a preview, a length measurement or an editor's
// stop takes it first (takePlayer0), so a list playing there ends cleanly instead of waiting
// for a hand-back that cannot come.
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
    // While an insert runs: its end frame, so the controller leaves the insert's source.
    virtual void endInsert() = 0;
    virtual void showFrmPlay() = 0;
    // Hides the player window if it is loaded.
    virtual void hideFrmPlay() = 0;
    // The player window's name label.
    virtual void setPlayerName(const QString& name) = 0;
    // Who plays on player 0 (PlayFrom).
    virtual void setPlayFrom(std::int16_t who) = 0;

    // Ends a list that holds player 0 (PlayerZero::take).
    virtual void takePlayer0() = 0;
    // Takes player 0, closes it, opens `path` on it and returns its length in whole seconds
    // (TrackMeasure: 0 for a file that cannot be opened or is longer than a play length can be).
    virtual std::int32_t measureSeconds(const QString& path) = 0;
};

} // namespace halvista
