#pragma once

#include "FakeControllerPort.h"
#include "FakeTimers.h"
#include "TestClock.h"
#include "scheduler/LinkStatusPoll.h"
#include "scheduler/PlaylistDriver.h"
#include "scheduler/SchedulerTick.h"
#include "services/Clock.h"
#include "services/SharedState.h"
#include "services/StateImage.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable gtest output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "[" << l.join(QStringLiteral(" | ")).toStdString() << "]";
}

namespace halvista::test {

struct Event
{
    qint64 ms;
    QString what;
};

// Everything the scheduler does to the world, as one timed log of short texts:
// "on:1,2" a state frame, "off" the all-off frame, "play:x" ToPlay, "stop0", "load:yyyy-MM-dd".
class Rig final : public PlayerPort, public GridPort, public StatusPanels, public ProgrammeSource, public DayLoader
{
public:
    explicit Rig(const QDateTime& start, int leadSeconds = 0);
    ~Rig() override;

    void ToPlay(const PlayItem& item) override;
    void stopPlayer0() override;
    void stopFollower() override;
    bool followerBusy() const override;
    // The scheduler never asks these of the player; a call shows up in the log.
    void endInsert() override { note(QStringLiteral("endInsert")); }
    void showFrmPlay() override { note(QStringLiteral("show")); }
    void hideFrmPlay() override { note(QStringLiteral("hide")); }
    void setPlayerName(const QString& name) override { note(QStringLiteral("name:") + name); }
    void setPlayFrom(std::int16_t who) override { note(QStringLiteral("PlayFrom:%1").arg(who)); }
    void takePlayer0() override { note(QStringLiteral("take")); }
    std::int32_t measureSeconds(const QString& path) override
    {
        note(QStringLiteral("measure:") + path);
        return 0;
    }
    void lightRow(int row) override;
    void setPanelText(int panel, const QString& text) override;
    QList<PlayItem> commonProgramme(const QString& name) override;
    QList<PlayItem> generalProgramme(const QString& name) override;
    void loadDay(const QDate& date) override;

    void setRows(const QList<ScheduleItem>& rows);
    // Runs timers until `ms` after the start; "hh:mm:ss.zzz" of the start's date (or the next day).
    void runUntil(qint64 ms) { queue.runUntil(ms); }
    void runUntil(const QString& timeOfDay, int dayOffset = 0);
    qint64 msAt(const QString& timeOfDay, int dayOffset = 0) const;
    // The first Tmain tick at or after ms, for ticks every 750 ms from the start that take no time.
    static qint64 firstTickFrom(qint64 ms);

    QStringList log() const;
    QStringList logSince(qint64 ms) const;
    QList<qint64> timesOf(const QString& what) const;
    QList<int> activeRows() const;
    QString maskZones(const TargetMask& mask) const;

    // Time that only moves when the test (or a fake busy wait) moves it; starts at tick 0.
    TestClock clock;
    // The controller's line: frames are logged and acknowledged with "#" at once unless the
    // controller is silent.
    FakeControllerPort port{clock};
    TimerQueue queue;
    FakeTimer& Tmain;
    FakeTimer& TimerPlay;
    FakeTimer& Trec;
    FakeTimer& Timer1;
    RowModel rows;
    SharedState shared;
    FrameSender sender{Module1(), StateImage()};
    PlayQueue playlist{PlaylistDriver::kEntries};
    SchedulerWiring wiring;
    SchedulerTick tick;
    PlaylistDriver driver;
    LinkStatusPoll poll;

    std::vector<Event> events;
    QMap<int, QString> panels;
    QList<int> lit;
    int failNextSends = 0;
    // Status bytes the controller sends after the next acknowledged frames, one entry per frame.
    QList<QByteArray> statusAfterAck;
    QMap<QString, QList<PlayItem>> common;
    QMap<QString, QList<PlayItem>> general;
    // How long an item plays before it hands back, by its name, where that is not its seconds.
    QMap<QString, int> soundMs;
    QMap<QDate, QList<ScheduleItem>> days;

private:
    void frame(const QByteArray& bytes);
    void note(const QString& what);
    QDateTime m_start;
};

// Zone string of 275 characters with "1" at the given 1-based zone positions (1 to 34).
QString Zones(std::initializer_list<int> on);
// A row: start and optional end "hh:mm:ss", its zones, and a single track `name` that plays `secs`.
ScheduleItem Track(const QString& name, const QString& start, const QString& end, std::initializer_list<int> zones,
                   int secs = 3);
ScheduleItem Programme(const QString& kind, const QString& name, const QString& start, const QString& end,
                       std::initializer_list<int> zones);
PlayItem Item(const QString& name, int secs);
// A row whose sound comes from the auxiliary source: zones only.
ScheduleItem Aux(const QString& start, const QString& end, std::initializer_list<int> zones);

} // namespace halvista::test
