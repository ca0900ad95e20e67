#pragma once

#include <cstdint>

namespace halvista {

// The controller link as the player window uses it: the shared state image and the
// senders' convention (frames only while the link is on, up to ten tries, then the
// status poll is armed).
class FrmPlayLink
{
public:
    virtual ~FrmPlayLink() = default;

    virtual std::uint8_t ImageByte(int k) const = 0;
    virtual void SetImageByte(int k, std::uint8_t value) = 0;
    // Sends the state frame of the current image and arms the status poll.
    virtual void SendImage() = 0;
};

} // namespace halvista
