/*
 * Stateless conversions from player volume and pan settings to GStreamer element values, each in
 * two steps through an integer of hundredths of a decibel or balance.
 */
#include "player/VolumeScale.h"

#include <algorithm>
#include <cmath>

namespace ambrel {

namespace {
// Not 10000 / ln(10001): this factor makes volume 100 round to exactly 0.
constexpr double kAttenuationFactor = 1085.73;
} // namespace

int32_t VolumeToAttenuation(int32_t volume)
{
    const int32_t v = std::clamp(volume, 0, 100);
    // Adding 1 keeps the logarithm defined at volume 0, which gives exactly -10000; volume 50
    // gives 9248 - 10000 = -752.
    return static_cast<int32_t>(std::lround(std::log(100.0 * v + 1.0) * kAttenuationFactor)) - 10000;
}

double AttenuationToGain(int32_t attenuation)
{
    // The lowest attenuation, -10000, still gives 0.00001 rather than zero.
    return std::pow(10.0, attenuation / 2000.0);
}

std::optional<int32_t> PanToBalance(uint32_t pan)
{
    switch (pan) {
    case 0:
        return -10000;
    case 1:
        return 10000;
    case 2:
        return 0;
    default:
        return std::nullopt;
    }
}

double BalanceToPanorama(int32_t balance)
{
    // Out-of-range balances are limited to hard left or right.
    return std::clamp(balance / 10000.0, -1.0, 1.0);
}

} // namespace ambrel
