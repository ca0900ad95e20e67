#include "scheduler/SchedulerTick.h"

#include "scheduler/ZonePacking.h"
#include "services/Clock.h"

#include <algorithm>

namespace halvista {

SchedulerTick::SchedulerTick(const SchedulerWiring& wiring) : m_w(wiring), m_actions(wiring)
{
}

void SchedulerTick::switchOn()
{
    m_lastEvaluated = QDateTime();
    m_w.Tmain.start();
}

void SchedulerTick::switchOff()
{
    m_w.Tmain.stop();
}

void SchedulerTick::Tmain_Timer()
{
    m_w.Tmain.stop();
    QDateTime reading = CurrentClock().now();
    reading = reading.addMSecs(-reading.time().msec());

    const QList<QDateTime> seconds = secondsToEvaluate(reading);
    for (const QDateTime& second : seconds) {
        // A row that is on across midnight ends at its second even while the new day waits to load.
        m_w.rows.carryOver(second.date());
        endCarriedRows(second);
        if (!takeDay(second.date()))
            break; // waited seconds are taken up by a later tick
        evaluate(second);
        m_lastEvaluated = second;
    }
    m_w.Tmain.start();
}

QList<QDateTime> SchedulerTick::secondsToEvaluate(const QDateTime& reading) const
{
    if (!m_lastEvaluated.isValid())
        return {reading};
    const qint64 gap = m_lastEvaluated.secsTo(reading);
    if (gap == 0)
        return {};
    if (gap < 0 || gap > kMakeUpLimitSecs)
        return {reading};
    QList<QDateTime> seconds;
    for (qint64 k = 1; k <= gap; ++k)
        seconds.append(m_lastEvaluated.addSecs(k));
    return seconds;
}

bool SchedulerTick::playlistBusy() const
{
    return m_w.shared.PlainRow != -1 || m_w.TimerPlay.isActive() || m_w.player.followerBusy();
}

bool SchedulerTick::takeDay(const QDate& date)
{
    RowModel& rows = m_w.rows;
    if (!rows.LoadedDate.isValid())
        rows.LoadedDate = date;
    if (rows.LoadedDate == date)
        return true;
    // A playlist still reads the old day's rows when it closes.
    if (playlistBusy())
        return false;
    const QList<CarriedRow> carried = rows.Carried;
    m_w.days.loadDay(date);
    rows.LoadedDate = date;
    rows.clearRowActive();
    rows.Carried = carried;
    // A row carried over is still registered, so leads join its zones and the power-off waits.
    m_w.shared.SpanRow = spanStillOn({});
    m_w.shared.PlainRow = -1;
    m_startedAt.fill(QDateTime());
    return true;
}

void SchedulerTick::evaluate(const QDateTime& second)
{
    const int now = second.time().msecsSinceStartOfDay() / 1000;
    const int count = m_w.rows.rowCount();
    for (int i = 0; i < count; ++i) {
        endTest(i, now);
        leadTest(i, now);
        startTest(i, now, second);
    }
}

std::int16_t SchedulerTick::spanStillOn(const QList<int>& spans) const
{
    if (!spans.isEmpty())
        return std::int16_t(spans.last());
    const QList<CarriedRow>& carried = m_w.rows.Carried;
    return carried.isEmpty() ? std::int16_t(-1) : std::int16_t(carried.last().Row);
}

void SchedulerTick::endCarriedRows(const QDateTime& second)
{
    RowModel& rows = m_w.rows;
    SharedState& s = m_w.shared;
    const QDate date = second.date();
    const int now = second.time().msecsSinceStartOfDay() / 1000;
    for (qsizetype c = 0; c < rows.Carried.size();) {
        const CarriedRow& carried = rows.Carried.at(c);
        // At its second or, when that second was never seen, at the first one after it.
        if (date < carried.EndDate || (date == carried.EndDate && now < carried.EndSecs)) {
            ++c;
            continue;
        }
        const int row = carried.Row;
        rows.Carried.removeAt(c);

        // While the new day waits to load, the held rows are the old day's: only a plain row's
        // playlist that still plays keeps its zones.
        const bool dayHeld = rows.LoadedDate == date;
        const QList<int> spans = dayHeld ? rows.runningSpanRows(-1, now) : QList<int>{};
        QList<int> stillOn = spans;
        if (dayHeld) {
            const int plain = m_actions.livePlainRow(-1, now);
            if (plain >= 0)
                stillOn.append(plain);
        } else if (s.PlainRow >= 0 && m_w.rows.PlayRow == s.PlainRow && m_actions.scheduledPlaylistRunning()) {
            stillOn.append(s.PlainRow);
        }

        if (!m_actions.keepZonesStillOn(stillOn)) {
            s.InsertOn = false;
            m_w.player.stopPlayer0();
            s.SpanRow = -1;
            if (m_actions.scheduledPlaylistRunning())
                m_actions.endScheduledPlaylist();
        } else {
            s.SpanRow = spanStillOn(spans);
            if (!dayHeld && m_w.rows.PlayRow == row && m_actions.scheduledPlaylistRunning()) {
                s.InsertOn = false;
                m_w.player.stopPlayer0();
                m_actions.endScheduledPlaylist();
            }
        }
    }
}

void SchedulerTick::endTest(int i, int now)
{
    RowModel& rows = m_w.rows;
    SharedState& s = m_w.shared;
    // A row across midnight ends on the next date, as a carried row.
    if (rows.Rows[std::size_t(i)].HasEndTime != HasEndTime::Yes || !rows.RowActive[i] || rows.endSecs(i) != now
        || rows.crossesMidnight(i))
        return;

    // Rows that overlap this one keep their zones; only when none is left does everything go off.
    QList<int> stillOn = rows.runningSpanRows(i, now);
    const int plain = m_actions.livePlainRow(i, now);
    if (plain >= 0)
        stillOn.append(plain);

    if (!m_actions.zonesStayOn(stillOn) && s.SpanRow == -1) {
        // No row with an end time is registered: the state in force goes out again instead of all off.
        s.InsertOn = false;
        m_w.player.stopPlayer0();
        FenLi(s.ActiveMask, m_w.sender.image());
        m_actions.sendState();
        if (m_actions.scheduledPlaylistRunning())
            m_actions.endScheduledPlaylist();
    } else if (!m_actions.keepZonesStillOn(stillOn)) {
        s.InsertOn = false;
        m_w.player.stopPlayer0();
        s.SpanRow = -1;
        if (m_actions.scheduledPlaylistRunning())
            m_actions.endScheduledPlaylist();
    } else {
        s.SpanRow = spanStillOn(rows.runningSpanRows(i, now));
        if (m_w.rows.PlayRow == i && m_actions.scheduledPlaylistRunning()) {
            s.InsertOn = false;
            m_w.player.stopPlayer0();
            m_actions.endScheduledPlaylist();
        }
    }
    rows.RowActive[i] = false;
}

void SchedulerTick::leadTest(int i, int now)
{
    RowModel& rows = m_w.rows;
    SharedState& s = m_w.shared;
    const auto start = rows.startSecs(i);
    if (!start)
        return;
    const int lead = s.LeadSeconds;
    // A row starting within the lead after midnight is switched at midnight: yesterday cannot do it.
    const bool atLead = *start - now == lead || (now == 0 && *start < lead);
    if (!atLead)
        return;

    const ScheduledRow& row = rows.Rows[std::size_t(i)];
    if (s.SpanRow == -1)
        s.ActiveMask = row.Item.targetMask;
    else
        s.ActiveMask |= row.Item.targetMask;
    FenLi(s.ActiveMask, m_w.sender.image());
    m_actions.sendState();

    if (row.HasEndTime == HasEndTime::Yes)
        s.SpanRow = i;
    else if (row.HasEndTime == HasEndTime::No)
        s.PlainRow = i;

    rows.RowActive[i] = true;
    for (int k = 0; k < i; ++k) {
        // An earlier row with an end time still ahead keeps running, so its end still switches off.
        if (rows.Rows[std::size_t(k)].HasEndTime == HasEndTime::Yes && rows.endAhead(k, now))
            continue;
        rows.RowActive[k] = false;
    }
    m_w.grid.lightRow(i);
}

void SchedulerTick::startTest(int i, int now, const QDateTime& second)
{
    RowModel& rows = m_w.rows;
    const ScheduledRow& row = rows.Rows[std::size_t(i)];
    if (row.SourceSel == SourceSel::Auxiliary || row.StartSecs != now || m_startedAt[i] == second)
        return;
    m_startedAt[i] = second;
    // No frame goes out here, so the sender's hook does not switch the poll on: it is done here.
    m_w.Trec.start();

    const ScheduleItem& item = row.Item;
    switch (row.ProgKind) {
    case ProgKind::SingleTrack:
        startPlaylist(i, {PlayItem::fromRow(item)});
        break;
    case ProgKind::Common:
        startPlaylist(i, m_w.programmes.commonProgramme(item.progName));
        break;
    case ProgKind::General:
        startPlaylist(i, m_w.programmes.generalProgramme(item.progName));
        break;
    case ProgKind::Other:
        break;
    }
}

void SchedulerTick::startPlaylist(int i, const QList<PlayItem>& items)
{
    // The item of a replaced list must not hand back into the new one and skip its first entry.
    if (m_w.shared.PlayFrom == 0)
        m_w.player.stopFollower();
    m_w.playlist.fill(items);
    m_w.shared.SchedIndex = 0;
    m_w.TimerPlay.start();
    m_w.rows.PlayRow = i;
}

} // namespace halvista
