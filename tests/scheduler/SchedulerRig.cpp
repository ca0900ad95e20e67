/*
 * Runs the scheduler on fake timers and a fake controller line, stands in for its player, grid and
 * programme source, and records what it does as timed events. Frames reach frame() through the
 * port's onWrite; it logs them as zone lists, then answers or stays silent. ToPlay starts Timer1
 * in place of real sound, and when that fires the list index moves on and TimerPlay runs the
 * driver again. The free functions at the end build rows from readable times and zone numbers.
 */
#include "SchedulerRig.h"

#include "services/StateImage.h"

#include <algorithm>

namespace halvista::test {

Rig::Rig(const QDateTime& start, int leadSeconds)
    : clock(start)
    , queue(clock)
    , Tmain(queue.make(750))
    , TimerPlay(queue.make(PlaylistDriver::kIntervalMs))
    , Trec(queue.make(LinkStatusPoll::kIntervalMs))
    , Timer1(queue.make(0))
    , wiring{rows, shared, playlist, Tmain, TimerPlay, Trec, sender, *this, *this, *this, *this, *this}
    , tick(wiring)
    , driver(wiring)
    , poll(wiring)
    , m_start(start)
{
    clock.install();
    shared.setStartValues();
    // Set after the start values, so that they cannot replace the lead the test asked for.
    shared.LeadSeconds = std::int16_t(leadSeconds);
    port.onWrite = [this](const QByteArray& bytes, int) { frame(bytes); };
    sender.setPort(&port);
    sender.setLinkOn(true);
    // The state image is shared beyond this rig. Without the reset, zones left on by an earlier
    // test would still count as on here.
    StateImage() = AllOffImage();
    Tmain.handler = [this] { tick.Tmain_Timer(); };
    TimerPlay.handler = [this] { driver.TimerPlay_Timer(); };
    Trec.handler = [this] { poll.Trec_Timer(); };
    // The player window's hand-back at the end of an item.
    Timer1.handler = [this] {
        // TimerPlay is only started here, so the driver takes the next entry, or closes the list,
        // one interval after the sound ends.
        if (shared.PlayFrom == 0) {
            ++shared.SchedIndex;
            TimerPlay.start();
        }
    };
    tick.switchOn();
}

Rig::~Rig() = default;

void Rig::note(const QString& what)
{
    events.push_back({queue.nowMs(), what});
}

void Rig::frame(const QByteArray& bytes)
{
    const QByteArray payload = bytes.mid(1);
    if (bytes == AllOffFrame()) {
        note(QStringLiteral("off"));
    } else {
        QStringList on;
        for (int n = 0; n < 272; ++n) {
            // A cleared bit means the zone is on. Zone 10 is n = 9: byte 1, bit 1.
            if (!(std::uint8_t(payload.at(n / 8)) & (1u << (n % 8))))
                on << QString::number(n + 1);
        }
        note(QStringLiteral("on:") + on.join(u','));
    }
    // The frame is already logged at this point, so a send that gets no answer still shows up, and
    // repeats of it appear as further entries.
    if (failNextSends > 0) {
        --failNextSends;
        return;
    }
    port.arrive(0, statusAfterAck.isEmpty() ? QByteArray("#") : "#" + statusAfterAck.takeFirst());
}

void Rig::ToPlay(const PlayItem& item)
{
    note(QStringLiteral("play:") + item.mfilename);
    // An entry in soundMs wins over the item's own seconds: 3 seconds give 3000 ms, and an item
    // without seconds gives 0.
    Timer1.setInterval(soundMs.value(item.mfilename, item.t.value_or(0) * 1000));
    Timer1.start();
}

void Rig::stopPlayer0()
{
    note(QStringLiteral("stop0"));
}

void Rig::stopFollower()
{
    Timer1.stop();
}

bool Rig::followerBusy() const
{
    return Timer1.isActive();
}

void Rig::lightRow(int row)
{
    lit << row;
}

void Rig::setPanelText(int panel, const QString& text)
{
    panels[panel] = text;
}

QList<PlayItem> Rig::commonProgramme(const QString& name)
{
    return common.value(name);
}

QList<PlayItem> Rig::generalProgramme(const QString& name)
{
    return general.value(name);
}

void Rig::loadDay(const QDate& date)
{
    note(QStringLiteral("load:") + date.toString(Qt::ISODate));
    // A date missing from days gives an empty list, so that day is loaded without rows.
    rows.fill(days.value(date), date);
}

void Rig::setRows(const QList<ScheduleItem>& records)
{
    rows.fill(records, m_start.date());
}

// Counts from the rig's start, so an earlier time gives a negative result. With a start of
// 10:00:00, "10:00:05.900" gives 5900.
qint64 Rig::msAt(const QString& timeOfDay, int dayOffset) const
{
    QTime t = QTime::fromString(timeOfDay, QStringLiteral("hh:mm:ss.zzz"));
    if (!t.isValid())
        t = QTime::fromString(timeOfDay, QStringLiteral("hh:mm:ss"));
    const QDateTime at(m_start.date().addDays(dayOffset), t, m_start.timeSpec());
    return m_start.msecsTo(at);
}

void Rig::runUntil(const QString& timeOfDay, int dayOffset)
{
    queue.runUntil(msAt(timeOfDay, dayOffset));
}

qint64 Rig::firstTickFrom(qint64 ms)
{
    // Rounds up to a multiple of 750: 5000 gives 7 * 750 = 5250, while 30000 stays as it is. The
    // first tick comes at 750, so 0 gives 750.
    return std::max<qint64>(750, (ms + 749) / 750 * 750);
}

QStringList Rig::log() const
{
    return logSince(-1);
}

QStringList Rig::logSince(qint64 ms) const
{
    QStringList out;
    for (const Event& e : events) {
        if (e.ms >= ms)
            out << e.what;
    }
    return out;
}

QList<qint64> Rig::timesOf(const QString& what) const
{
    QList<qint64> out;
    for (const Event& e : events) {
        if (e.what == what)
            out << e.ms;
    }
    return out;
}

QList<int> Rig::activeRows() const
{
    QList<int> out;
    // Goes through every slot, not just the day's rows, so that a flag left set further down is
    // seen.
    for (int k = 0; k < RowModel::kSlots; ++k) {
        if (rows.RowActive[k])
            out << k;
    }
    return out;
}

QString Rig::maskZones(const TargetMask& zones) const
{
    const QString& mask = zones.text();
    QStringList on;
    // The mask keeps the length it was read with, so a short one must not be read past its end,
    // and positions beyond kLength are ignored.
    for (int k = 0; k < std::min<int>(TargetMask::kLength, mask.size()); ++k) {
        if (mask[k] == u'1')
            on << QString::number(k + 1);
    }
    return on.join(u',');
}

QString Zones(std::initializer_list<int> on)
{
    QString mask(275, u'0');
    // Positions count from 1 and must lie within 1 to 275.
    for (int z : on)
        mask[z - 1] = u'1';
    return mask;
}

static QString Digits(const QString& time)
{
    return QString(time).remove(u':');
}

ScheduleItem Programme(const QString& kind, const QString& name, const QString& start, const QString& end,
                       std::initializer_list<int> zones)
{
    ScheduleItem r;
    r.sourceSel = QStringLiteral("0");
    // A missing end is written as six zeros, the same digits as midnight, and only hasEndTime
    // tells them apart: "10:00:30" without an end gives "100030000000" and "0".
    r.timeSpan = TimeSpan::fromText(Digits(start) + (end.isEmpty() ? QStringLiteral("000000") : Digits(end))).value();
    r.itemName = name;
    r.progName = name;
    r.progKind = kind;
    r.targetMask = TargetMask::fromText(Zones(zones));
    r.hasEndTime = end.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    r.groupList = GroupList::fromText(u",");
    r.itemVolume = QStringLiteral("80");
    return r;
}

ScheduleItem Track(const QString& name, const QString& start, const QString& end, std::initializer_list<int> zones,
                   int secs)
{
    ScheduleItem r = Programme(QStringLiteral("0"), name, start, end, zones);
    r.progName.clear();
    r.trackPath = name;
    r.playMode = QStringLiteral("A");
    r.wholeTrack = QStringLiteral("0");
    r.playSecs = QString::number(secs);
    return r;
}

PlayItem Item(const QString& name, int secs)
{
    return PlayItem::fromItem(
        {name, QStringLiteral("A"), QStringLiteral("0"), QString::number(secs), QStringLiteral("80")});
}

ScheduleItem Aux(const QString& start, const QString& end, std::initializer_list<int> zones)
{
    ScheduleItem r = Track(QStringLiteral("aux"), start, end, zones);
    r.sourceSel = QStringLiteral("1");
    return r;
}

} // namespace halvista::test
