#pragma once

#include <QStringView>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace halvista {

// The number at the start of a text, read the way the console has always read numbers
// typed by operators or stored in files: blanks are skipped, then an optional sign,
// digits with one optional decimal point and an optional exponent; the number ends at
// the first character that cannot continue it. No number at all gives 0.
double LeadingNumber(QStringView text);
// Whether that number is a finite one. It is not when it lies past the largest double ("1e400") or
// the text spells an infinity or a NaN ("inf", "-Infinity", "nan"): LeadingNumber reads those as 0,
// which a box that stores what is typed must refuse rather than take.
bool LeadingNumberIsFinite(QStringView text);

// Rounds to the nearest integer, halves to even ("2.5" → 2, "3.5" → 4).
double RoundHalfEven(double value);

// A number that came from a file or an operator, or was computed from one, reaches an integer
// type only through these: a plain conversion is undefined outside the type's range. FittingInt
// refuses such a value, for places that can turn it away; SaturatedInt holds it at the nearest
// limit (NaN: 0), for places that show or use it as a number. A double's fraction is dropped as
// a conversion drops it, so round before where rounding is wanted.

namespace detail {

constexpr double PowerOfTwo(int n)
{
    double v = 1.0;
    for (; n > 0; --n)
        v *= 2.0;
    return v;
}

// A double truncated to a whole number fits T when it lies in [kIntStart, kIntEnd); both are
// exact doubles for every T, which T's own limits are not (2^63 - 1 is no double).
template <std::integral T>
inline constexpr double kIntEnd = PowerOfTwo(std::numeric_limits<T>::digits);
template <std::integral T>
inline constexpr double kIntStart = std::is_signed_v<T> ? -kIntEnd<T> : 0.0;

} // namespace detail

template <std::integral T>
std::optional<T> FittingInt(double value)
{
    const double whole = std::trunc(value);
    if (!(whole >= detail::kIntStart<T> && whole < detail::kIntEnd<T>))
        return std::nullopt;
    return static_cast<T>(whole);
}

template <std::integral T>
T SaturatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole < detail::kIntStart<T>)
        return std::numeric_limits<T>::min();
    if (whole >= detail::kIntEnd<T>)
        return std::numeric_limits<T>::max();
    return static_cast<T>(whole);
}

// The same for a wider integer narrowed.
template <std::integral T, std::integral From>
constexpr std::optional<T> FittingInt(From value)
{
    if (!std::in_range<T>(value))
        return std::nullopt;
    return static_cast<T>(value);
}

template <std::integral T, std::integral From>
constexpr T SaturatedInt(From value)
{
    if (std::cmp_less(value, std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (std::cmp_greater(value, std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// LeadingNumber rounded half to even, when it fits in T.
template <std::integral T>
std::optional<T> LeadingInt(QStringView text)
{
    return FittingInt<T>(RoundHalfEven(LeadingNumber(text)));
}

} // namespace halvista
