#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

namespace halvista {

// The number at the start of a text, read the way the console has always read numbers
// typed by operators or stored in files: blanks are skipped, then an optional sign,
// digits with one optional decimal point and an optional exponent; the number ends at
// the first character that cannot continue it. No number at all gives 0.
double LeadingNumber(QStringView text);

// Rounds to the nearest integer, halves to even ("2.5" → 2, "3.5" → 4).
double RoundHalfEven(double value);

// The value held at the nearest 32-bit integer (NaN: 0), instead of a conversion that is
// undefined outside the range.
std::int32_t SaturatedInt32(double value);

// LeadingNumber rounded half to even, when it fits in 32 (or 16) bits.
std::optional<std::int32_t> LeadingInt32(QStringView text);
std::optional<std::int16_t> LeadingInt16(QStringView text);

} // namespace halvista
