#include "services/PlayerZero.h"

#include <cstdio>
#include <vector>

namespace halvista {

bool PlayerZero::enrol(std::int16_t playFrom, PlayerZeroHolder* holder, std::function<void()> resume)
{
    if (playFrom < 0 || playFrom == kNobody)
        return false;
    m_lists[playFrom] = List{holder, std::move(resume)};
    return true;
}

PlayerZeroHolder* PlayerZero::holder(std::int16_t playFrom) const
{
    const auto it = m_lists.find(playFrom);
    return it == m_lists.end() ? nullptr : it->second.holder;
}

void PlayerZero::resume(std::int16_t playFrom) const
{
    const auto it = m_lists.find(playFrom);
    if (it != m_lists.end() && it->second.resume) {
        // A copy: loading the list's window may enrol again.
        const std::function<void()> resume = it->second.resume;
        resume();
        return;
    }
    // A list enrolled without its driver's timer cannot go on.
    std::fprintf(stderr, "halvista: no list resumes under PlayFrom %d; the hand-back goes nowhere\n", playFrom);
}

bool PlayerZero::take()
{
    // A list that ends may enrol or withdraw one: walk a copy, in PlayFrom order.
    std::vector<PlayerZeroHolder*> holders;
    for (const auto& entry : m_lists)
        holders.push_back(entry.second.holder);
    bool ended = false;
    for (PlayerZeroHolder* h : holders) {
        if (h && h->holdsPlayerZero()) {
            h->releasePlayerZero();
            ended = true;
        }
    }
    return ended;
}

} // namespace halvista
