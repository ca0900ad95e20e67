#pragma once

#include "programmes/EditorPlayer.h"

namespace halvista {

// The programme editors' player 0 as the console wires it: the player window, the shared
// PlayFrom, the length measurement and the taking of player 0 (Ports()).
class EditorPlayerLink final : public EditorPlayer
{
public:
    void takePlayer0() override;
    std::int32_t measureSeconds(const QString& path) override;
    void showPlayerWindow() override;
    void hidePlayerWindow() override;
    void setPlayFrom(std::int16_t who) override;
    void toPlay(const PlayItem& item) override;
    void stopPlayer0() override;
    void setPlayerName(const QString& name) override;
};

} // namespace halvista
