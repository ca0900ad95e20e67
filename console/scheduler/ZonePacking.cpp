/*
 * Turns a zone mask into a fresh state image, replacing the caller's image whole.
 */
#include "scheduler/ZonePacking.h"

namespace halvista {

void FenLi(const TargetMask& st0, StateBytes& image)
{
    image = st0.pack();
}

} // namespace halvista
