#pragma once

#include "programmes/QueuePlayer.h"

namespace halvista {

// The queues' player: the process-wide player window, loaded at its first use.
class FrmPlayQueuePlayer final : public QueuePlayer
{
public:
    void ToPlay(const PlayItem& item) override;
    void stopPlayer0() override;
    void stopFollower() override;
    void endInsert() override;
    void showPlayer() override;
    void hidePlayer() override;
};

} // namespace halvista
