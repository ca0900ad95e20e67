#pragma once

#include "services/player/FrmPlayLink.h"

namespace halvista {

// The player window's frames through the console's one frame sender and state image.
class FrameSender;

class FrmPlayControllerLink final : public FrmPlayLink
{
public:
    explicit FrmPlayControllerLink(FrameSender& sender) : m_sender(sender) {}
    std::uint8_t ImageByte(int k) const override;
    void SetImageByte(int k, std::uint8_t value) override;
    void SendImage() override;

private:
    FrameSender& m_sender;
};

} // namespace halvista
