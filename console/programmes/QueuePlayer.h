#pragma once

#include "formats/PlayItem.h"

namespace halvista {

// The player window as the programme queues and previews drive it.
class QueuePlayer
{
public:
    virtual ~QueuePlayer() = default;
    virtual void ToPlay(const PlayItem& item) = 0;
    // Shows player 0 stopped and stops it (ImageStopC 0).
    virtual void stopPlayer0() = 0;
    // The follower that ends an item and hands back (FrmPlay.Timer1).
    virtual void stopFollower() = 0;
    // While an insert runs: its end frame, so the controller leaves the insert's source.
    virtual void endInsert() = 0;
    virtual void showPlayer() = 0;
    virtual void hidePlayer() = 0;
};

// Plays on whatever player `*target` names at the moment of each call, so a kept queue
// follows a player that tests replace after the queue was made.
class ForwardingQueuePlayer final : public QueuePlayer
{
public:
    explicit ForwardingQueuePlayer(QueuePlayer** target) : m_target(target) {}
    void ToPlay(const PlayItem& item) override { (*m_target)->ToPlay(item); }
    void stopPlayer0() override { (*m_target)->stopPlayer0(); }
    void stopFollower() override { (*m_target)->stopFollower(); }
    void endInsert() override { (*m_target)->endInsert(); }
    void showPlayer() override { (*m_target)->showPlayer(); }
    void hidePlayer() override { (*m_target)->hidePlayer(); }

private:
    QueuePlayer** m_target;
};

} // namespace halvista
