#pragma once

#include "scheduler/SchedulerActions.h"
#include "scheduler/SchedulerWiring.h"

#include <QDateTime>
#include <QList>

#include <array>

namespace halvista {

// The handler of Tmain: tests every row of the day against each whole second since the last tick,
// switching zones at a row's lead second, starting its playlist at its start and ending it at its end.
class SchedulerTick
{
public:
    // Past this gap the tick takes only the second it reads: the seconds were not held up, they were off.
    static constexpr int kMakeUpLimitSecs = 60;

    explicit SchedulerTick(const SchedulerWiring& wiring);

    void Tmain_Timer();
    // For everyone but the tick itself (loading, reload, closing manual control): nothing is made up.
    void switchOn();
    void switchOff();

private:
    QList<QDateTime> secondsToEvaluate(const QDateTime& reading) const;
    bool takeDay(const QDate& date);
    bool playlistBusy() const;
    void evaluate(const QDateTime& second);
    void endCarriedRows(const QDateTime& second);
    // SpanRow after an end: the last of the rows with an end time still on, a carried one if none.
    std::int16_t spanStillOn(const QList<int>& spans) const;
    void endTest(int i, int now);
    void leadTest(int i, int now);
    void startTest(int i, int now, const QDateTime& second);
    void startPlaylist(int i, const QList<PlayItem>& items);

    SchedulerWiring m_w;
    SchedulerActions m_actions;
    QDateTime m_lastEvaluated;
    // The second each row last started in: a second seen again starts nothing.
    std::array<QDateTime, RowModel::kSlots> m_startedAt;
};

} // namespace halvista
