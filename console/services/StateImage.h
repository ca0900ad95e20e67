#pragma once

#include "formats/TargetMask.h"

#include <QByteArray>
#include <cstdint>

namespace halvista {

// StateBytes, the controller's active-low bytes, are what TargetMask::pack makes.
inline constexpr int kFrameSize = kStateImageSize + 1;
inline constexpr std::uint8_t kFrameStart = 0x89;

// Every output off.
StateBytes AllOffImage();

// The state the controller was last told to take, held by the console core. It starts all off, so
// a resend before the first packing cannot switch everything on.
StateBytes& StateImage();

// 0x89 and the 35 bytes, as the controller takes them.
QByteArray StateFrame(const StateBytes& image);
// The frame of the current StateImage.
QByteArray StateFrame();
// 0x89 and 35 bytes 0xFF; leaves StateImage alone.
QByteArray AllOffFrame();

} // namespace halvista
