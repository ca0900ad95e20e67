#include "services/player/FrmPlayControllerLink.h"

#include "services/FrameSender.h"
#include "services/StateImage.h"

namespace halvista {

std::uint8_t FrmPlayControllerLink::ImageByte(int k) const
{
    return StateImage().at(static_cast<std::size_t>(k));
}

void FrmPlayControllerLink::SetImageByte(int k, std::uint8_t value)
{
    StateImage().at(static_cast<std::size_t>(k)) = value;
}

void FrmPlayControllerLink::SendImage()
{
    FrameSender::instance().sendStateFrame();
}

} // namespace halvista
