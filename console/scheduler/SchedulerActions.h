#pragma once

#include "scheduler/SchedulerWiring.h"

#include <QList>

namespace halvista {

// Steps that the scheduler tick, the playlist driver and the status poll share.
class SchedulerActions
{
public:
    static constexpr int kLinkPanel = 5;

    explicit SchedulerActions(const SchedulerWiring& wiring);

    // Frame of the current StateImage; true when acknowledged. Nothing goes out while the link is off.
    bool sendState();
    // Frame with every output off; StateImage stays as it is.
    bool sendAllOff();
    // ActiveMask := the union of the rows' zones and those of rows carried past midnight, packed and sent.
    void assertZonesOf(const QList<int>& rowsStillOn);
    // Whether zones stay on after a row's end: those of `rowsStillOn`, or of a row carried past midnight.
    bool zonesStayOn(const QList<int>& rowsStillOn) const;
    // A row's end: the zones that stay on are sent (true) or, when none do, the all-off frame (false).
    bool keepZonesStillOn(const QList<int>& rowsStillOn);
    // Stops the scheduled playlist where it stands: nothing of it plays or closes afterwards.
    void endScheduledPlaylist();
    bool scheduledPlaylistRunning() const;
    // PlainRow when it names a row other than `except` whose zones are on and still wanted: switched on
    // ahead of a start that is still to come, or playing; else -1.
    int livePlainRow(int except, int nowSecs) const;

private:
    SchedulerWiring m_w;
};

} // namespace halvista
