#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace halvista {

// A list that plays on player 0: the scheduled playlist, the common-programme preview queue, the
// manual queue, or a new window's queue.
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

// Player 0 is shared. Every list that plays on it enrols here once, under the PlayFrom value it
// sets while its item plays; the player window hands each ended item back through this, and
// whoever needs player 0 outside these lists (a preview, a length measurement, an editor's stop)
// takes it first, so the list that held it ends instead of hanging.
class PlayerZero
{
public:
    // PlayFrom while no list waits for the hand-back: idle, or a single preview.
    static constexpr std::int16_t kNobody = 1;
    // The scheduled playlist. It counts its entries in SchedIndex; every other list in QueueIndex.
    static constexpr std::int16_t kScheduled = 0;

    // Enrols the list that plays under `playFrom`, one value per list (enrolling a value again
    // replaces what it held). `holder` ends the list when another takes player 0; `resume` switches
    // its driver's timer on after an item ended, loading its window when it is not loaded. Either
    // may be empty. kNobody and negative values are refused.
    bool enrol(std::int16_t playFrom, PlayerZeroHolder* holder, std::function<void()> resume);
    void withdraw(std::int16_t playFrom) { m_lists.erase(playFrom); }
    void clear() { m_lists.clear(); }

    bool enrolled(std::int16_t playFrom) const { return m_lists.contains(playFrom); }
    PlayerZeroHolder* holder(std::int16_t playFrom) const;
    // The hand-back of an ended item, after the player window advanced the list's index.
    void resume(std::int16_t playFrom) const;

    // Ends every list that runs on player 0 now; true when one was ended.
    bool take();

private:
    struct List
    {
        PlayerZeroHolder* holder = nullptr;
        std::function<void()> resume;
    };
    std::map<std::int16_t, List> m_lists;
};

} // namespace halvista
