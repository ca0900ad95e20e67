#include "scheduler/PlaylistDriver.h"

#include "services/Clock.h"

namespace halvista {

PlaylistDriver::PlaylistDriver(const SchedulerWiring& wiring) : m_w(wiring), m_actions(wiring)
{
}

void PlaylistDriver::TimerPlay_Timer()
{
    SharedState& s = m_w.shared;
    if (m_w.playlist.holds(s.SchedIndex)) {
        s.PlayFrom = 0;
        m_w.player.ToPlay(m_w.playlist.entry(s.SchedIndex));
    } else {
        closeRow();
    }
    m_w.TimerPlay.stop();
}

bool PlaylistDriver::holdsPlayerZero() const
{
    return m_actions.scheduledPlaylistRunning();
}

void PlaylistDriver::releasePlayerZero()
{
    if (!holdsPlayerZero())
        return;
    m_w.TimerPlay.stop();
    if (m_w.shared.PlayFrom == 0)
        m_w.player.stopFollower();
    m_w.playlist.clear();
    m_w.shared.SchedIndex = 0;
    closeRow();
}

void PlaylistDriver::closeRow()
{
    SharedState& s = m_w.shared;
    RowModel& rows = m_w.rows;
    const int row = m_w.rows.PlayRow;
    const QDateTime now = CurrentClock().now();
    const int nowSecs = now.time().msecsSinceStartOfDay() / 1000;
    // Rows switched on since this one started (a row still to start, a row with an end time still
    // ahead) keep their zones; the old day's rows have nothing ahead.
    const bool sameDay = !rows.LoadedDate.isValid() || now.date() == rows.LoadedDate;
    // A row with an end time that is on across midnight still is, whether or not the tick saw it yet.
    rows.carryOver(now.date());
    const int plain = sameDay ? m_actions.livePlainRow(row, nowSecs) : -1;
    s.PlainRow = plain;
    s.PlayFrom = 1;
    if (row < 0 || row >= RowModel::kSlots || rows.Rows[std::size_t(row)].HasEndTime != HasEndTime::No)
        return;

    QList<int> stillOn;
    if (sameDay)
        stillOn = rows.runningSpanRows(row, nowSecs);
    if (plain >= 0)
        stillOn.append(plain);
    if (m_actions.keepZonesStillOn(stillOn)) {
        const QList<int> spans = rows.runningSpanRows(row, nowSecs);
        if (!spans.isEmpty())
            s.SpanRow = spans.last();
    }
    rows.RowActive[row] = false;
}

} // namespace halvista
