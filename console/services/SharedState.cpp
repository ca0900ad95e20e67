/*
 * Sets the start values of the state held by the current console core, and hands that state out.
 */
#include "services/SharedState.h"

#include "services/ConsoleCore.h"

namespace halvista {

void SharedState::setStartValues()
{
    DefaultSong.clear();
    OffCountdown = 60;
    SpanRow = -1;
    PlainRow = -1;
    PickDone = true;
    InsertOn = false;
    // This is PlayerZero::kNobody; the field's default 0 would name the scheduled playlist.
    PlayFrom = 1;
}

SharedState& Module1()
{
    return ConsoleCore::current().module1;
}

} // namespace halvista
