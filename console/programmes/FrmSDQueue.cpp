/*
 * Turns a stored programme into play entries and lets a driver work through them on timer ticks.
 * start() reads the programme before it touches player 0, so one that cannot be read leaves the
 * current playback alone. stop() ends the queue on the operator's request, releasePlayerZero()
 * when another list takes the player.
 */
#include "programmes/FrmSDQueue.h"

#include "formats/CommonProgramme.h"
#include "formats/GeneralProgramme.h"
#include "formats/ProfileFile.h"

namespace halvista {

FrmSDQueue::FrmSDQueue(SharedState& shared, PlayerPort& player, TimerPort& timer1, PlayerZero& playerZero)
    : m_player(player), m_playerZero(playerZero), m_driver(m_queue, shared, player, timer1, PlayQueueDriver::kManual)
{
}

QStringList FrmSDQueue::programmeNames(Kind kind)
{
    // Whole lists: a name cut at a reader's buffer would name no programme to play.
    switch (kind) {
    case Kind::Common:
        return CommonProgramme::names(CommonProgramme::path(), ProfileFile::kWhole);
    case Kind::General:
        return GeneralProgramme::names(GeneralProgramme::path(), ProfileFile::kWhole);
    case Kind::None:
        break;
    }
    return {};
}

bool FrmSDQueue::start(Kind kind, const QString& name)
{
    const QString programme = name.trimmed();
    QList<PlayItem> entries;
    switch (kind) {
    case Kind::None:
        return false;
    case Kind::Common: {
        // Read whole, as the scheduler plays it: a cut value would lose its volume.
        const auto common = CommonProgramme::read(CommonProgramme::path(), programme, CommonProgramme::kWhole);
        if (!common)
            return false;
        entries = common->playItems();
        break;
    }
    case Kind::General: {
        const auto items = GeneralProgramme::playItems(GeneralProgramme::path(), programme);
        if (!items)
            return false;
        entries = *items;
        break;
    }
    }
    // Taken before the queue is refilled, so the previous holder has ended by the time the driver
    // starts.
    m_playerZero.take();
    m_queue.fill(entries);
    m_driver.start();
    return true;
}

// Unlike stop(), this leaves player 0 itself running or not, as that is now up to the new holder.
void FrmSDQueue::releasePlayerZero()
{
    m_driver.abandon();
    m_player.stopFollower();
    m_player.endInsert();
}

void FrmSDQueue::stop()
{
    m_playerZero.take();
    m_driver.halt();
    m_player.stopFollower();
    m_player.endInsert();
    m_player.stopPlayer0();
}

} // namespace halvista
