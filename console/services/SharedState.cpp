#include "services/SharedState.h"

namespace halvista {

void SharedState::setStartValues()
{
    DefaultSong.clear();
    OffCountdown = 60;
    SpanRow = -1;
    PlainRow = -1;
    PickDone = true;
    InsertOn = false;
    PlayFrom = 1;
}

SharedState& Module1()
{
    static SharedState state;
    return state;
}

} // namespace halvista
