/*
 * Builds the controller's frames, a start byte followed by the state image, from a given image,
 * the shared one or a fresh all-off one.
 */
#include "services/StateImage.h"

#include "services/ConsoleCore.h"

namespace halvista {

StateBytes AllOffImage()
{
    StateBytes image;
    image.fill(0xFF);
    return image;
}

StateBytes& StateImage()
{
    return ConsoleCore::current().stateImage;
}

QByteArray StateFrame(const StateBytes& image)
{
    QByteArray frame;
    frame.reserve(kFrameSize);
    frame.append(char(kFrameStart));
    // The length is passed because the image may contain zero bytes.
    frame.append(reinterpret_cast<const char*>(image.data()), kStateImageSize);
    return frame;
}

QByteArray StateFrame()
{
    return StateFrame(StateImage());
}

QByteArray AllOffFrame()
{
    return StateFrame(AllOffImage());
}

} // namespace halvista
