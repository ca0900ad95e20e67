#pragma once

#include "formats/PlayItem.h"

#include <QList>
#include <vector>

namespace halvista {

// A play queue of player 0 (the scheduled playlist, manual control's queue, the preview): the
// five texts of each entry the player window takes (file path or "^" and title, mode,
// whole-track flag, seconds, volume) and the count of entries to play. A new fill writes from
// entry 0; entries past its count keep what they held and are never played.
class PlayQueue
{
public:
    explicit PlayQueue(int capacity);

    int capacity() const { return int(m_entries.size()); }
    int count() const { return m_count; }

    // Takes the entries in order; only the first `capacity` fit.
    void fill(const QList<PlayItem>& entries);
    // A queue of nothing: its driver's first tick finds it done.
    void clear() { m_count = 0; }

    // Whether the driver plays entry `index`.
    bool holds(int index) const { return index >= 0 && index < m_count; }
    const PlayItem& entry(int index) const { return m_entries.at(std::size_t(index)); }

private:
    std::vector<PlayItem> m_entries;
    int m_count = 0;
};

} // namespace halvista
