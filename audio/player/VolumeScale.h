#pragma once
#include <cstdint>
#include <optional>

namespace ambrel {

// Volume 0..100 to hundredths of a decibel (0 full, -10000 silent).
int32_t VolumeToAttenuation(int32_t volume);
// Hundredths of a decibel to the linear gain the volume element takes.
double AttenuationToGain(int32_t attenuation);
// Pan 0 left only, 1 right only, 2 both, as a balance of -10000..10000; other values have none.
std::optional<int32_t> PanToBalance(uint32_t pan);
// A balance to audiopanorama's -1..1.
double BalanceToPanorama(int32_t balance);

} // namespace ambrel
