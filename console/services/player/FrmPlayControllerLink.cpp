/*
 * Connects the player logic to the sender's state image: byte changes gather there, and one
 * SendImage call sends them together.
 */
#include "services/player/FrmPlayControllerLink.h"

#include "services/FrameSender.h"
#include "services/StateImage.h"

namespace halvista {

std::uint8_t FrmPlayControllerLink::ImageByte(int k) const
{
    return m_sender.image().at(static_cast<std::size_t>(k));
}

void FrmPlayControllerLink::SetImageByte(int k, std::uint8_t value)
{
    // Writes the whole byte; to change one bit, callers read it with ImageByte first.
    m_sender.image().at(static_cast<std::size_t>(k)) = value;
}

void FrmPlayControllerLink::SendImage()
{
    m_sender.sendStateFrame();
}

} // namespace halvista
