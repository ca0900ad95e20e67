#include "scheduler/ZonePacking.h"

namespace halvista {

namespace {

bool IsOn(const QString& mask, int position) // position 1-based
{
    return position <= mask.size() && mask.at(position - 1) == QLatin1Char('1');
}

constexpr int kRadioTuner = 273;
constexpr int kCassetteDeck = 274;
constexpr int kCd = 275;
constexpr std::uint8_t kSourceBase = 0xF0; // bits 7-4 set, main power (bit 3) on

} // namespace

StateBytes PackZoneString(const QString& st0)
{
    StateBytes bytes{};
    for (int k = 0; k < 34; ++k) {
        std::uint8_t byte = 0;
        for (int b = 0; b < 8; ++b) {
            if (!IsOn(st0, 8 * k + b + 1))
                byte |= std::uint8_t(1u << b);
        }
        bytes[std::size_t(k)] = byte;
    }
    std::uint8_t source = kSourceBase;
    if (!IsOn(st0, kCd))
        source |= 0x04;
    if (!IsOn(st0, kCassetteDeck))
        source |= 0x02;
    if (!IsOn(st0, kRadioTuner))
        source |= 0x01;
    bytes[kSourceByteIndex] = source;
    return bytes;
}

void FenLi(const QString& st0)
{
    StateImage() = PackZoneString(st0);
}

QString MergeZoneMasks(const QString& activeMask, const QString& rowMask)
{
    QString merged;
    merged.reserve(kZoneStringLength);
    for (int n = 1; n <= kZoneStringLength; ++n) {
        if (IsOn(activeMask, n))
            merged.append(QLatin1Char('1'));
        else if (n <= rowMask.size())
            merged.append(rowMask.at(n - 1));
        else
            merged.append(QLatin1Char('0')); // a short row must not shift the later zones
    }
    return merged;
}

} // namespace halvista
