#pragma once

#include "programmes/QueuePlayer.h"
#include "services/TimerPort.h"

#include <QStringList>

namespace halvista::test {

// The player window as a log of what the queues asked of it.
class FakeQueuePlayer final : public QueuePlayer
{
public:
    void ToPlay(const PlayItem& item) override
    {
        played.append(item);
        calls << QStringLiteral("ToPlay ") + item.mfilename;
    }
    void stopPlayer0() override { calls << QStringLiteral("stopPlayer0"); }
    void stopFollower() override { calls << QStringLiteral("stopFollower"); }
    void endInsert() override { calls << QStringLiteral("endInsert"); }
    void showPlayer() override { calls << QStringLiteral("showPlayer"); }
    void hidePlayer() override { calls << QStringLiteral("hidePlayer"); }

    QList<PlayItem> played;
    QStringList calls;
};

class FakeDriverTimer final : public TimerPort
{
public:
    void start() override
    {
        active = true;
        ++starts;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }

    bool active = false;
    int starts = 0;
};

} // namespace halvista::test
