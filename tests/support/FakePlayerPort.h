#pragma once

#include "services/PlayerPort.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace halvista::test {

// The player window and player 0 as a log of what was asked of them: `calls` in order
// ("ToPlay <path>,<mode>,<whole>,<secs>,<volume>": mode "A", "M" or "?", whole "1", "0" or "?",
// secs and volume "-" when they did not fit; "stopPlayer0", "showFrmPlay",
// "take", "measure <path>", "PlayFrom <n>", "name <text>", ...), the items played, the paths
// measured with lengths in seconds from `lengths`, and whether the window shows.
class FakePlayerPort final : public PlayerPort
{
public:
    void ToPlay(const PlayItem& item) override
    {
        played.append(item);
        const auto number = [](const auto& value) { return value ? QString::number(*value) : QStringLiteral("-"); };
        const QString mode = item.mode == PlayMode::AtOnce     ? QStringLiteral("A")
                             : item.mode == PlayMode::LoadOnly ? QStringLiteral("M")
                                                               : QStringLiteral("?");
        const QString whole = item.quan == WholeTrack::Whole  ? QStringLiteral("1")
                              : item.quan == WholeTrack::Part ? QStringLiteral("0")
                                                              : QStringLiteral("?");
        calls.append(QStringLiteral("ToPlay ")
                     + QStringList{item.mfilename, mode, whole, number(item.t), number(item.vv)}.join(u','));
    }
    void stopPlayer0() override { calls.append(QStringLiteral("stopPlayer0")); }
    void stopFollower() override
    {
        calls.append(QStringLiteral("stopFollower"));
        follower = false;
    }
    bool followerBusy() const override { return follower; }
    void endInsert() override { calls.append(QStringLiteral("endInsert")); }
    void showFrmPlay() override
    {
        calls.append(QStringLiteral("showFrmPlay"));
        windowShown = true;
    }
    void hideFrmPlay() override
    {
        calls.append(QStringLiteral("hideFrmPlay"));
        windowShown = false;
    }
    void setPlayerName(const QString& name) override { calls.append(QStringLiteral("name ") + name); }
    void setPlayFrom(std::int16_t who) override { calls.append(QStringLiteral("PlayFrom %1").arg(who)); }
    void takePlayer0() override { calls.append(QStringLiteral("take")); }
    std::int32_t measureSeconds(const QString& path) override
    {
        calls.append(QStringLiteral("measure ") + path);
        measured.append(path);
        return lengths.value(path, 0);
    }

    QHash<QString, std::int32_t> lengths;
    QStringList calls;
    QList<PlayItem> played;
    QStringList measured;
    bool windowShown = true;
    bool follower = false;
};

} // namespace halvista::test
