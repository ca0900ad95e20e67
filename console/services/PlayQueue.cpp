/*
 * Allocates its entries once, at construction; fill overwrites them from the front and cuts off
 * what exceeds the capacity.
 */
#include "services/PlayQueue.h"

#include <algorithm>

namespace halvista {

// A negative capacity becomes 0; cast to size_t it would be huge.
PlayQueue::PlayQueue(int capacity) : m_entries(std::size_t(std::max(capacity, 0)))
{
}

void PlayQueue::fill(const QList<PlayItem>& entries)
{
    m_count = int(std::min<qsizetype>(entries.size(), capacity()));
    for (int i = 0; i < m_count; ++i)
        m_entries[std::size_t(i)] = entries[i];
}

} // namespace halvista
