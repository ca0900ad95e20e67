#include "services/PlayerZero.h"

namespace halvista {

void PlayerZero::setHolder(int playFrom, PlayerZeroHolder* holder)
{
    if (playFrom >= 0 && playFrom < kSlots)
        m_holders[playFrom] = holder;
}

PlayerZeroHolder* PlayerZero::holder(int playFrom) const
{
    return playFrom >= 0 && playFrom < kSlots ? m_holders[playFrom] : nullptr;
}

bool PlayerZero::take()
{
    bool ended = false;
    for (PlayerZeroHolder* h : m_holders) {
        if (h && h->holdsPlayerZero()) {
            h->releasePlayerZero();
            ended = true;
        }
    }
    return ended;
}

} // namespace halvista
