#pragma once

#include "formats/PlayItem.h"

#include <QString>
#include <cstdint>

namespace halvista {

// Player 0 and the player window as the programme editors use them. Player 0 is shared
// with the scheduled playlist and the manual queue: an editor takes it (takePlayer0)
// before it measures, previews or stops, so an interrupted queue ends cleanly instead of
// waiting for a hand-back that cannot come.
class EditorPlayer
{
public:
    virtual ~EditorPlayer() = default;

    // Ends a scheduled playlist or a manual queue that holds player 0.
    virtual void takePlayer0() = 0;
    // Takes player 0, closes it, opens `path` on it and returns its length in whole seconds
    // (0 for a file that cannot be opened or is longer than a play length can be).
    virtual std::int32_t measureSeconds(const QString& path) = 0;

    virtual void showPlayerWindow() = 0;
    virtual void hidePlayerWindow() = 0;
    virtual void setPlayFrom(std::int16_t who) = 0;
    virtual void toPlay(const PlayItem& item) = 0;
    // Player 0 stopped, with the player window's stop state (ImageStopC 0).
    virtual void stopPlayer0() = 0;
    // The player window's name label.
    virtual void setPlayerName(const QString& name) = 0;
};

} // namespace halvista
