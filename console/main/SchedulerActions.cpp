/*
 * Builds and sends the state frames and keeps the shared playlist state in step for the scheduler,
 * the playlist driver and the status poll. Both kinds of frame go through send(), which is silent
 * while the link is off and tells the operator when its tries run out.
 */
#include "main/SchedulerActions.h"

namespace halvista {

namespace {
constexpr char kFrameHead = char(0x89);
}

SchedulerActions::SchedulerActions(const SchedulerWiring& wiring)
    : m_w(wiring)
{
}

// One head byte and the 35 bytes of the image make a frame of 36 bytes.
QByteArray SchedulerActions::StateFrame(const std::array<std::uint8_t, 35>& image)
{
    QByteArray frame(1, kFrameHead);
    frame.append(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
    return frame;
}

QByteArray SchedulerActions::AllOffFrame()
{
    return QByteArray(1, kFrameHead) + QByteArray(35, char(0xFF));
}

bool SchedulerActions::sendState()
{
    return send(StateFrame(m_w.shared.StateImage));
}

bool SchedulerActions::sendAllOff()
{
    return send(AllOffFrame());
}

bool SchedulerActions::send(const QByteArray& frame)
{
    if (!m_w.shared.LinkOn)
        return false;
    for (int n = 0; n < kSendTries; ++n) {
        if (m_w.port.SendFrame(frame))
            return true;
    }
    // The status poll may see nothing after a dead link, so the operator hears of it here.
    m_w.panels.setPanelText(kLinkPanel, QStringLiteral("通讯失败"));
    return false;
}

void SchedulerActions::assertZonesOf(const QList<int>& rowsStillOn)
{
    QString mask;
    for (int k : rowsStillOn)
        mask = m_w.packer.orMerge(mask, m_w.rows.TargetMask[k]);
    // Mask and image are stored before sending, so a later sendState(), such as the poll's after a
    // failure, repeats these zones.
    m_w.shared.ActiveMask = mask;
    m_w.shared.StateImage = m_w.packer.FenLi(mask);
    sendState();
}

bool SchedulerActions::scheduledPlaylistRunning() const
{
    return m_w.shared.PlayFrom == 0 || m_w.TimerPlay.isActive();
}

// Gives the plain row if it is active, has no end time, and either starts later or is playing;
// otherwise -1. With a start of 28800 it is waiting at 28799, but from 28800 on only a running
// playlist keeps it live.
int SchedulerActions::livePlainRow(int except, int nowSecs) const
{
    const RowModel& rows = m_w.rows;
    const int plain = m_w.shared.PlainRow;
    if (plain < 0 || plain >= rows.rowCount() || plain == except || !rows.RowActive[plain]
        || rows.HasEndTime[plain] != u"0")
        return -1;
    const auto start = rows.startSecs(plain);
    const bool waiting = start && *start > nowSecs;
    const bool playing = m_w.playlist.PlayRow == plain && scheduledPlaylistRunning();
    return waiting || playing ? plain : -1;
}

void SchedulerActions::endScheduledPlaylist()
{
    // A late tick would find the emptied list and run PlaylistDriver::closeRow, so the timer stops
    // first. No frame is sent here, so the zones stay as they were.
    m_w.TimerPlay.stop();
    if (m_w.shared.PlayFrom == 0) {
        m_w.player.stopFollower();
        m_w.shared.PlayFrom = 1;
    }
    m_w.playlist.PlayCount = 0;
    m_w.shared.SchedIndex = 0;
    // A plain row whose list is cut here would otherwise hold the power-off and the day change forever.
    if (m_w.shared.PlainRow >= 0 && m_w.shared.PlainRow < RowModel::kSlots)
        m_w.rows.RowActive[m_w.shared.PlainRow] = false;
    m_w.shared.PlainRow = -1;
}

} // namespace halvista
