/*
 * Reads and writes single bytes of the shared state image; SetImageByte sends nothing itself, so a
 * caller follows its changes with SendImage.
 */
#include "services/player/PlayerWindowControllerLink.h"

#include "services/FrameSender.h"
#include "services/StateImage.h"

namespace halvista {

std::uint8_t PlayerWindowControllerLink::ImageByte(int k) const
{
    return StateImage().at(static_cast<std::size_t>(k));
}

void PlayerWindowControllerLink::SetImageByte(int k, std::uint8_t value)
{
    StateImage().at(static_cast<std::size_t>(k)) = value;
}

void PlayerWindowControllerLink::SendImage()
{
    FrameSender::instance().sendStateFrame();
}

} // namespace halvista
