/*
 * Plays the scheduled list one entry per tick: a SchedIndex inside the list starts that entry, and
 * one outside it closes the row. The index is only read here, not advanced.
 */
#include "main/PlaylistDriver.h"

#include "services/Clock.h"

namespace halvista {

PlaylistDriver::PlaylistDriver(const SchedulerWiring& wiring)
    : m_w(wiring)
    , m_actions(wiring)
{
}

void PlaylistDriver::TimerPlay_Timer()
{
    SchedulerShared& s = m_w.shared;
    const Playlist& list = m_w.playlist;
    if (s.SchedIndex >= 0 && s.SchedIndex < list.PlayCount && s.SchedIndex < Playlist::kEntries) {
        s.PlayFrom = 0;
        m_w.player.ToPlay(list.PlayList[s.SchedIndex]);
    } else {
        closeRow();
    }
    // Stopped last, so a start of this timer from within ToPlay would be undone here.
    m_w.TimerPlay.stop();
}

void PlaylistDriver::closeRow()
{
    SchedulerShared& s = m_w.shared;
    RowModel& rows = m_w.rows;
    // Reset ahead of the checks, so the playlist counts as ended even when the row is invalid or
    // has an end time of its own.
    s.PlainRow = -1;
    s.PlayFrom = 1;
    const int row = m_w.playlist.PlayRow;
    if (row < 0 || row >= RowModel::kSlots || rows.HasEndTime[row] != u"0")
        return;

    // A row with an end time that is still on keeps its zones; its own end switches them off.
    QList<int> stillOn;
    const QDateTime now = CurrentClock().now();
    // Row times are seconds of the loaded day, so they can be compared with the clock only on that
    // date; otherwise everything is switched off.
    if (now.date() == rows.LoadedDate)
        stillOn = rows.runningSpanRows(row, now.time().msecsSinceStartOfDay() / 1000);
    if (stillOn.isEmpty()) {
        m_actions.sendAllOff();
    } else {
        m_actions.assertZonesOf(stillOn);
        s.SpanRow = stillOn.last();
    }
    m_w.Trec.start();
    rows.RowActive[row] = false;
}

} // namespace halvista
