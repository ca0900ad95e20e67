#pragma once

#include "formats/TargetMask.h"

namespace halvista {

// Packs a row's zones into the state image the frame sender sends, as the scheduler sends them
// (main power on, the source byte's high bits set).
void FenLi(const TargetMask& st0, StateBytes& image);

} // namespace halvista
