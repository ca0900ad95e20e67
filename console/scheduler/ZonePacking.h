#pragma once

#include "services/StateImage.h"

#include <QString>

namespace halvista {

inline constexpr int kZoneStringLength = 275;

// Packs a zone string ("1" = on at characters 1-256 terminals, 257-272 external devices,
// 273 radio tuner, 274 cassette deck, 275 CD) into the controller's active-low bytes. Any
// character but "1", or a missing one, is off. The source byte keeps main power on and bits
// 7-4 set.
StateBytes PackZoneString(const QString& st0);

// Packs a zone string into the process-wide StateImage.
void FenLi(const QString& st0);

// The per-character OR of the zones in force and a row's zones, over 275 characters: "1" where
// the active mask has "1", else the row's character as it stands ("0" past its end).
QString MergeZoneMasks(const QString& activeMask, const QString& rowMask);

} // namespace halvista
