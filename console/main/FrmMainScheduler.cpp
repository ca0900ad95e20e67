// Deliberately free of the services' port header: the scheduler has a port interface of its own.
#include "main/FrmMainScheduler.h"

#include "main/FrmMainLink.h"
#include "main/LinkStatusPoll.h"
#include "main/PlaylistDriver.h"
#include "main/QtTimerPort.h"
#include "main/SchedulerTick.h"
#include "main/SchedulerWiring.h"
#include "main/ZonePacking.h"

#include <cstdio>

namespace halvista {

namespace {

class LinkAdapter final : public ControllerPort
{
public:
    bool SendFrame(const QByteArray& frame) override { return MainLinkSendOnce(frame); }
    QByteArray takeInput() override { return MainLinkTakeInput(); }
};

class PackerAdapter final : public ZonePacker
{
public:
    std::array<std::uint8_t, 35> FenLi(const QString& zoneString) override { return PackZoneString(zoneString); }
    QString orMerge(const QString& active, const QString& rowMask) override { return MergeZoneMasks(active, rowMask); }
};

// Seam: the player window is not part of this build yet, so scheduled items are announced on
// standard error instead of played; nothing is followed, so every list closes at once.
class PlayerSeam final : public PlayerPort
{
public:
    void ToPlay(const PlayItem& item) override
    {
        std::fprintf(stderr, "halvista: no player window in this build; not playing %s\n", qPrintable(item.Mfilename));
    }
    void stopPlayer0() override {}
    void stopFollower() override {}
    bool followerBusy() const override { return false; }
};

// Seam: the programme readers come with the programme files' codecs; until then a programme
// row closes as an empty playlist does.
class ProgrammeSeam final : public ProgrammeSource
{
public:
    QList<PlayItem> commonProgramme(const QString&) override { return {}; }
    QList<PlayItem> generalProgramme(const QString&) override { return {}; }
};

class GridHook final : public GridPort
{
public:
    explicit GridHook(const FrmMainScheduler::Hooks& hooks) : m_hooks(hooks) {}
    void lightRow(const QString& startTime) override
    {
        if (m_hooks.lightRow)
            m_hooks.lightRow(startTime);
    }

private:
    const FrmMainScheduler::Hooks& m_hooks;
};

class PanelHook final : public StatusPanels
{
public:
    explicit PanelHook(const FrmMainScheduler::Hooks& hooks) : m_hooks(hooks) {}
    void setPanelText(int panel, const QString& text) override
    {
        if (m_hooks.setPanelText)
            m_hooks.setPanelText(panel, text);
    }

private:
    const FrmMainScheduler::Hooks& m_hooks;
};

class DayHook final : public DayLoader
{
public:
    explicit DayHook(const FrmMainScheduler::Hooks& hooks) : m_hooks(hooks) {}
    void loadDay(const QDate& date) override
    {
        if (m_hooks.loadDay)
            m_hooks.loadDay(date);
    }

private:
    const FrmMainScheduler::Hooks& m_hooks;
};

} // namespace

struct FrmMainScheduler::Parts
{
    Parts(QObject* owner, Hooks h)
        : hooks(std::move(h))
        , grid(hooks)
        , panels(hooks)
        , days(hooks)
        , tmain(750, [this] { tick->Tmain_Timer(); }, owner)
        , timerPlay(PlaylistDriver::kIntervalMs, [this] { driver->TimerPlay_Timer(); }, owner)
        , trec(LinkStatusPoll::kIntervalMs, [this] { poll->Trec_Timer(); }, owner)
        , wiring{rows, shared, playlist, tmain, timerPlay, trec, link, packer, player, grid, panels, programmes, days}
        , tick(std::make_unique<SchedulerTick>(wiring))
        , driver(std::make_unique<PlaylistDriver>(wiring))
        , poll(std::make_unique<LinkStatusPoll>(wiring))
    {
        tmain.timer().setObjectName(QStringLiteral("Tmain"));
        timerPlay.timer().setObjectName(QStringLiteral("TimerPlay"));
        trec.timer().setObjectName(QStringLiteral("Trec"));
    }

    Hooks hooks;
    RowModel rows;
    SchedulerShared shared;
    Playlist playlist;
    LinkAdapter link;
    PackerAdapter packer;
    PlayerSeam player;
    ProgrammeSeam programmes;
    GridHook grid;
    PanelHook panels;
    DayHook days;
    QtTimerPort tmain;
    QtTimerPort timerPlay;
    QtTimerPort trec;
    SchedulerWiring wiring;
    std::unique_ptr<SchedulerTick> tick;
    std::unique_ptr<PlaylistDriver> driver;
    std::unique_ptr<LinkStatusPoll> poll;
};

FrmMainScheduler::FrmMainScheduler(QObject* owner, Hooks hooks)
    : m_parts(std::make_unique<Parts>(owner, std::move(hooks)))
{
}

FrmMainScheduler::~FrmMainScheduler() = default;

RowModel& FrmMainScheduler::rows() { return m_parts->rows; }
SchedulerShared& FrmMainScheduler::shared() { return m_parts->shared; }
Playlist& FrmMainScheduler::playlist() { return m_parts->playlist; }
QTimer& FrmMainScheduler::Tmain() { return m_parts->tmain.timer(); }
QTimer& FrmMainScheduler::TimerPlay() { return m_parts->timerPlay.timer(); }
QTimer& FrmMainScheduler::Trec() { return m_parts->trec.timer(); }

void FrmMainScheduler::switchOn() { m_parts->tick->switchOn(); }
void FrmMainScheduler::switchOff() { m_parts->tick->switchOff(); }
void FrmMainScheduler::armStatusPoll() { m_parts->trec.start(); }

} // namespace halvista
