#include "services/StateImage.h"

namespace halvista {

StateBytes AllOffImage()
{
    StateBytes image;
    image.fill(0xFF);
    return image;
}

StateBytes& StateImage()
{
    static StateBytes image = AllOffImage();
    return image;
}

QByteArray StateFrame(const StateBytes& image)
{
    QByteArray frame;
    frame.reserve(kFrameSize);
    frame.append(char(kFrameStart));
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
