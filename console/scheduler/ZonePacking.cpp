#include "scheduler/ZonePacking.h"

#include "services/StateImage.h"

namespace halvista {

void FenLi(const TargetMask& st0)
{
    StateImage() = st0.pack();
}

} // namespace halvista
