#pragma once

#include <array>

namespace halvista {

// A list that plays on player 0: the scheduled playlist, the common-programme preview queue or
// the manual queue.
class PlayerZeroHolder
{
public:
    virtual ~PlayerZeroHolder() = default;
    // True while the list runs: an item plays or the next one is due.
    virtual bool holdsPlayerZero() const = 0;
    // Ends the list as a row's end ends it: its driver and FrmPlay.Timer1 stop, PlayFrom
    // becomes 1 and its close goes out by the usual rules, so zones, the day change and the
    // power-off never wait for a list that was cut.
    virtual void releasePlayerZero() = 0;
};

// Player 0 is shared. Whoever needs it outside these lists (a preview, a length measurement, an
// editor's stop) takes it first, and the list that held it ends instead of hanging.
class PlayerZero
{
public:
    // The holders by their PlayFrom: 0 the scheduled playlist, 2 the preview queue, 3 the manual queue.
    static constexpr int kScheduled = 0;
    static constexpr int kPreviewQueue = 2;
    static constexpr int kManualQueue = 3;

    // Installs the holder of a PlayFrom value; nullptr removes it. Other values are ignored.
    void setHolder(int playFrom, PlayerZeroHolder* holder);
    PlayerZeroHolder* holder(int playFrom) const;
    void clearHolders() { m_holders.fill(nullptr); }

    // Ends every list that runs on player 0 now; true when one was ended.
    bool take();

private:
    static constexpr int kSlots = 4;
    std::array<PlayerZeroHolder*, kSlots> m_holders{};
};

} // namespace halvista
