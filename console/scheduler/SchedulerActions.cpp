/*
 * Turns the rows still on into one zone mask and sends it, and tracks or cuts the scheduled
 * playlist. State is shared through the wiring: ActiveMask, PlainRow and PlayFrom are read and
 * changed here as well as by the tick and the driver.
 */
#include "scheduler/SchedulerActions.h"

#include "scheduler/ZonePacking.h"

namespace halvista {

SchedulerActions::SchedulerActions(const SchedulerWiring& wiring) : m_w(wiring)
{
}

bool SchedulerActions::sendState()
{
    return m_w.sender.sendStateFrame().outcome == FrameOutcome::Acknowledged;
}

bool SchedulerActions::sendAllOff()
{
    return m_w.sender.sendAllOff().outcome == FrameOutcome::Acknowledged;
}

void SchedulerActions::assertZonesOf(const QList<int>& rowsStillOn)
{
    TargetMask mask;
    for (int k : rowsStillOn)
        mask |= m_w.rows.Rows[std::size_t(k)].Item.targetMask;
    // A row that ran on past midnight keeps its zones until its own end.
    for (const CarriedRow& carried : m_w.rows.Carried)
        mask |= carried.TargetMask;
    m_w.shared.ActiveMask = mask;
    // Packing comes before the send, because sendState() takes no mask and sends the image as it
    // stands.
    FenLi(mask, m_w.sender.image());
    sendState();
}

bool SchedulerActions::zonesStayOn(const QList<int>& rowsStillOn) const
{
    return !rowsStillOn.isEmpty() || !m_w.rows.Carried.isEmpty();
}

bool SchedulerActions::keepZonesStillOn(const QList<int>& rowsStillOn)
{
    if (!zonesStayOn(rowsStillOn)) {
        sendAllOff();
        return false;
    }
    assertZonesOf(rowsStillOn);
    return true;
}

bool SchedulerActions::scheduledPlaylistRunning() const
{
    // PlayFrom is 0 once an entry has gone to the player; the armed timer covers the wait before
    // an entry is handed out.
    return m_w.shared.PlayFrom == 0 || m_w.TimerPlay.isActive();
}

int SchedulerActions::livePlainRow(int except, int nowSecs) const
{
    const RowModel& rows = m_w.rows;
    const int plain = m_w.shared.PlainRow;
    if (plain < 0 || plain >= rows.rowCount() || plain == except || !rows.RowActive[plain]
        || rows.Rows[std::size_t(plain)].HasEndTime != HasEndTime::No)
        return -1;
    const auto start = rows.startSecs(plain);
    // With a start at 28800, the row waits at 28790; from 28800 on only a running playlist keeps
    // it live.
    const bool waiting = start && *start > nowSecs;
    const bool playing = m_w.rows.PlayRow == plain && scheduledPlaylistRunning();
    return waiting || playing ? plain : -1;
}

void SchedulerActions::endScheduledPlaylist()
{
    m_w.TimerPlay.stop();
    // The follower is stopped only while the scheduled list has the player.
    if (m_w.shared.PlayFrom == 0) {
        m_w.player.stopFollower();
        m_w.shared.PlayFrom = 1;
    }
    m_w.playlist.clear();
    m_w.shared.SchedIndex = 0;
    // A plain row whose list is cut here would otherwise hold the power-off and the day change forever.
    if (m_w.shared.PlainRow >= 0 && m_w.shared.PlainRow < RowModel::kSlots)
        m_w.rows.RowActive[m_w.shared.PlainRow] = false;
    // Reset last, since the lines above still need the row number.
    m_w.shared.PlainRow = -1;
}

} // namespace halvista
