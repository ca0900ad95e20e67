#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

namespace halvista {

inline constexpr int kStateImageSize = 35;
inline constexpr int kFrameSize = kStateImageSize + 1;
inline constexpr std::uint8_t kFrameStart = 0x89;
inline constexpr int kSourceByteIndex = 34;

// Active-low outputs: a 0 bit switches its output on. Bytes 0-31 are the terminals, 32-33 the
// external devices, 34 the source byte.
using StateBytes = std::array<std::uint8_t, kStateImageSize>;

// Every output off.
StateBytes AllOffImage();

// The process-wide state the controller was last told to take. It starts all off, so a resend
// before the first packing cannot switch everything on.
StateBytes& StateImage();

// 0x89 and the 35 bytes, as the controller takes them.
QByteArray StateFrame(const StateBytes& image);
// The frame of the current StateImage.
QByteArray StateFrame();
// 0x89 and 35 bytes 0xFF; leaves StateImage alone.
QByteArray AllOffFrame();

} // namespace halvista
