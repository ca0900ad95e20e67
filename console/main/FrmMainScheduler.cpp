/*
 * Builds the scheduler's working parts and ties them to the main window. Three adapters pass calls
 * on to the window's hooks, and four timers drive the tick, the playlist driver, the status poll
 * and the reopening of a lost port. The wiring gathers rows, queue, timers, adapters and shared
 * services, and each of the three workers is built from it. The outer class only forwards to these
 * parts.
 */
#include "main/FrmMainScheduler.h"

#include "scheduler/LinkStatusPoll.h"
#include "scheduler/PlaylistDriver.h"
#include "scheduler/SchedulerTick.h"
#include "scheduler/SchedulerWiring.h"
#include "scheduler/StoredProgrammes.h"
#include "services/PlayQueue.h"
#include "services/QtTimerPort.h"
#include "services/player/FrmPlayPort.h"

namespace halvista {

namespace {

// Like the two adapters below, keeps a reference to the hooks held in Parts, which must outlive
// it. A hook that was left empty is skipped.
class FrmMainGridPort final : public GridPort
{
public:
    explicit FrmMainGridPort(const FrmMainScheduler::Hooks& hooks) : m_hooks(hooks) {}
    void lightRow(int row) override
    {
        if (m_hooks.lightRow)
            m_hooks.lightRow(row);
    }

private:
    const FrmMainScheduler::Hooks& m_hooks;
};

class FrmMainStatusPanels final : public StatusPanels
{
public:
    explicit FrmMainStatusPanels(const FrmMainScheduler::Hooks& hooks) : m_hooks(hooks) {}
    void setPanelText(int panel, const QString& text) override
    {
        if (m_hooks.setPanelText)
            m_hooks.setPanelText(panel, text);
    }

private:
    const FrmMainScheduler::Hooks& m_hooks;
};

class FrmMainDayLoader final : public DayLoader
{
public:
    explicit FrmMainDayLoader(const FrmMainScheduler::Hooks& hooks) : m_hooks(hooks) {}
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
    // The timer callbacks look up tick, driver and poll when they fire, not here, so no timer may
    // fire before the constructor has finished.
    Parts(QObject* owner, Hooks h)
        : hooks(std::move(h))
        , grid(hooks)
        , panels(hooks)
        , days(hooks)
        , tmain(
              750, [this] { tick->Tmain_Timer(); }, owner)
        , timerPlay(
              PlaylistDriver::kIntervalMs, [this] { driver->TimerPlay_Timer(); }, owner)
        , trec(
              LinkStatusPoll::kIntervalMs, [this] { poll->Trec_Timer(); }, owner)
        , treopen(
              FrameSender::kReopenMs, [this] { wiring.sender.reopenLostPort(); }, owner)
        , wiring{rows, Module1(), playlist,   tmain, timerPlay, trec, FrameSender::instance(), ConsolePlayer(),
                 grid, panels,    programmes, days}
        , tick(std::make_unique<SchedulerTick>(wiring))
        , driver(std::make_unique<PlaylistDriver>(wiring))
        , poll(std::make_unique<LinkStatusPoll>(wiring))
    {
        tmain.timer().setObjectName(QStringLiteral("Tmain"));
        timerPlay.timer().setObjectName(QStringLiteral("TimerPlay"));
        trec.timer().setObjectName(QStringLiteral("Trec"));
        treopen.timer().setObjectName(QStringLiteral("Treopen"));
        wiring.sender.setReopenTimer(&treopen);
    }
    ~Parts()
    {
        // The sender outlives this object and must not keep a pointer to a destroyed timer. If
        // another timer has been set since, it stays.
        if (wiring.sender.reopenTimer() == &treopen)
            wiring.sender.setReopenTimer(nullptr);
    }

    // Members are built in this order, whatever the initialiser list says: hooks before the
    // adapters, all parts before the wiring, the wiring before the workers. Destruction runs
    // backwards, so the workers go first.
    Hooks hooks;
    RowModel rows;
    PlayQueue playlist{PlaylistDriver::kEntries};
    StoredProgrammes programmes;
    FrmMainGridPort grid;
    FrmMainStatusPanels panels;
    FrmMainDayLoader days;
    QtTimerPort tmain;
    QtTimerPort timerPlay;
    QtTimerPort trec;
    QtTimerPort treopen;
    SchedulerWiring wiring;
    std::unique_ptr<SchedulerTick> tick;
    std::unique_ptr<PlaylistDriver> driver;
    std::unique_ptr<LinkStatusPoll> poll;
};

FrmMainScheduler::FrmMainScheduler(QObject* owner, Hooks hooks)
    : m_parts(std::make_unique<Parts>(owner, std::move(hooks)))
{
}

// Defaulted here because the unique_ptr can destroy Parts only where its definition is known.
FrmMainScheduler::~FrmMainScheduler() = default;

RowModel& FrmMainScheduler::rows()
{
    return m_parts->rows;
}
QTimer& FrmMainScheduler::Tmain()
{
    return m_parts->tmain.timer();
}
QTimer& FrmMainScheduler::TimerPlay()
{
    return m_parts->timerPlay.timer();
}
QTimer& FrmMainScheduler::Trec()
{
    return m_parts->trec.timer();
}
QTimer& FrmMainScheduler::Treopen()
{
    return m_parts->treopen.timer();
}

void FrmMainScheduler::switchOn()
{
    m_parts->tick->switchOn();
}
void FrmMainScheduler::switchOff()
{
    m_parts->tick->switchOff();
}
void FrmMainScheduler::armStatusPoll()
{
    m_parts->trec.start();
}
PlayerZeroHolder& FrmMainScheduler::scheduledPlaylist()
{
    return *m_parts->driver;
}

} // namespace halvista
