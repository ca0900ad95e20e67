// Numbers as texts hold them, and their way into integers: refused or held at the limit, never
// converted out of range.
#include "formats/NumericText.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

using namespace halvista;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// 1 and 142 zeros, as a hostile file holds it.
const QString k143Digits = QStringLiteral("1") + QString(142, u'0');

} // namespace

// FittingInt gives no value for a number outside the target type, while SaturatedInt gives the
// nearest limit. NaN has no nearest limit and is held as 0.
TEST(NumericText, DoublesFitOrAreHeldAtTheLimit)
{
    // The largest double below 2^63; 2^63 itself is one past the 64-bit limit.
    const double below63 = std::nextafter(9223372036854775808.0, 0.0);
    // -2^63 is exactly the 64-bit minimum and still fits. The next double below it is 2048 further
    // down, so no value lies closer outside the range.
    const double past64Min = std::nextafter(-9223372036854775808.0, -kInf);
    const struct
    {
        const char* what;
        double value;
        std::optional<std::int32_t> fit32;
        std::int32_t held32;
        std::optional<std::int64_t> fit64;
        std::int64_t held64;
    } cases[] = {
        {"NaN", kNaN, std::nullopt, 0, std::nullopt, 0},
        {"+inf", kInf, std::nullopt, kMax32, std::nullopt, kMax64},
        {"-inf", -kInf, std::nullopt, kMin32, std::nullopt, kMin64},
        {"1e19", 1e19, std::nullopt, kMax32, std::nullopt, kMax64},
        {"-1e19", -1e19, std::nullopt, kMin32, std::nullopt, kMin64},
        {"143 digits", 1e142, std::nullopt, kMax32, std::nullopt, kMax64},
        {"32-bit top", 2147483647.0, kMax32, kMax32, kMax32, kMax32},
        {"32-bit top and a fraction", 2147483647.75, kMax32, kMax32, kMax32, kMax32},
        {"one past the 32-bit top", 2147483648.0, std::nullopt, kMax32, 2147483648LL, 2147483648LL},
        {"32-bit bottom", -2147483648.0, kMin32, kMin32, kMin32, kMin32},
        {"32-bit bottom and a fraction", -2147483648.75, kMin32, kMin32, kMin32, kMin32},
        {"one past the 32-bit bottom", -2147483649.0, std::nullopt, kMin32, -2147483649LL, -2147483649LL},
        {"the largest double under 2^63", below63, std::nullopt, kMax32, 9223372036854774784LL, 9223372036854774784LL},
        {"2^63", 9223372036854775808.0, std::nullopt, kMax32, std::nullopt, kMax64},
        {"-2^63", -9223372036854775808.0, std::nullopt, kMin32, kMin64, kMin64},
        {"the next double under -2^63", past64Min, std::nullopt, kMin32, std::nullopt, kMin64},
        {"a fraction is dropped, not rounded", -2.9, -2, -2, -2, -2},
        {"minus a half", -0.5, 0, 0, 0, 0},
    };
    // The fraction is dropped before the range is judged: 2147483647.75 becomes 2147483647 and
    // fits, while 2147483648.0 does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FittingInt<std::int32_t>(c.value), c.fit32);
        EXPECT_EQ(SaturatedInt<std::int32_t>(c.value), c.held32);
        // The 64-bit maximum, 2^63 - 1, is no exact double and rounds up to 2^63. A plain "value
        // <= max" in doubles would therefore let 2^63 through, and converting it is undefined
        // behaviour.
        EXPECT_EQ(FittingInt<std::int64_t>(c.value), c.fit64);
        EXPECT_EQ(SaturatedInt<std::int64_t>(c.value), c.held64);
    }

    // Narrow and unsigned types take the same bounds.
    EXPECT_EQ(FittingInt<std::int16_t>(32767.9), 32767);
    EXPECT_EQ(FittingInt<std::int16_t>(32768.0), std::nullopt);
    EXPECT_EQ(FittingInt<std::int16_t>(-32769.0), std::nullopt);
    EXPECT_EQ(SaturatedInt<std::uint32_t>(-1.0), 0u);
    // -0.5 drops to 0 and so fits an unsigned type, whereas -1.0 is truly below its range.
    EXPECT_EQ(FittingInt<std::uint32_t>(-0.5), 0u);
    EXPECT_EQ(FittingInt<std::uint32_t>(-1.0), std::nullopt);
    EXPECT_EQ(FittingInt<std::uint32_t>(4294967295.0), 4294967295u);
    // 4294967296 is 2^32, one past the top, and is held at 4294967295 instead of wrapping to 0.
    EXPECT_EQ(SaturatedInt<std::uint32_t>(4294967296.0), 4294967295u);
}

TEST(NumericText, WiderIntegersFitOrAreHeldAtTheLimit)
{
    EXPECT_EQ(FittingInt<std::int16_t>(std::int32_t{32767}), 32767);
    EXPECT_EQ(FittingInt<std::int16_t>(std::int32_t{32768}), std::nullopt);
    EXPECT_EQ(FittingInt<std::int16_t>(std::int32_t{-32768}), -32768);
    EXPECT_EQ(FittingInt<std::int16_t>(std::int32_t{-32769}), std::nullopt);
    // A plain conversion would turn -1 into 255, so the sign has to be checked before narrowing.
    EXPECT_EQ(FittingInt<std::uint8_t>(-1), std::nullopt);
    EXPECT_EQ(SaturatedInt<std::int32_t>(kMax64), kMax32);
    EXPECT_EQ(SaturatedInt<std::int32_t>(kMin64), kMin32);
    EXPECT_EQ(SaturatedInt<std::int32_t>(std::int64_t{-7}), -7);
    EXPECT_EQ(SaturatedInt<std::uint16_t>(-5), 0);
    // Source and target differ in signedness here. Were the largest unsigned value first taken as
    // signed it would be -1, and the result would be -1 instead of the upper limit.
    EXPECT_EQ(SaturatedInt<std::int32_t>(std::numeric_limits<std::uint64_t>::max()), kMax32);
}

// Unlike FittingInt, which drops the fraction, LeadingInt rounds to the nearest integer, halves to
// the even one, and only then checks the range. So "32767.5" becomes 32768, which fits 32 bits but
// not 16, while "-32768.5" becomes -32768 and fits both.
TEST(NumericText, LeadingNumbersRoundHalfToEvenAndFitOrAreRefused)
{
    const struct
    {
        // Reading takes the number at the front and ignores the rest. Blanks are skipped even
        // between digits, so " 1 2.5x" is 12.5, and D marks an exponent as E does.
        QString text;
        double number;
        std::optional<std::int32_t> int32;
        std::optional<std::int16_t> int16;
        // Defaults to true, so only the rows for infinity, NaN and overflow have to name it.
        bool finite = true;
    } cases[] = {
        {"2.5", 2.5, 2, 2},
        {"3.5", 3.5, 4, 4},
        {"-2.5", -2.5, -2, -2},
        {"-3.5", -3.5, -4, -4},
        {"0.5", 0.5, 0, 0},
        {" 1 2.5x", 12.5, 12, 12},
        {"32767.5", 32767.5, 32768, std::nullopt},
        {"-32768.5", -32768.5, -32768, -32768},
        {"2147483646.5", 2147483646.5, 2147483646, std::nullopt},
        {"2147483647.5", 2147483647.5, std::nullopt, std::nullopt},
        {"-2147483648.5", -2147483648.5, kMin32, std::nullopt},
        {"-2147483649", -2147483649.0, std::nullopt, std::nullopt},
        {"1e19", 1e19, std::nullopt, std::nullopt},
        {"-1D19", -1e19, std::nullopt, std::nullopt},
        {k143Digits, 1e142, std::nullopt, std::nullopt},
        // What the reader does not take as a number is none: no infinity, no NaN, nothing
        // past the largest double; but none of those is a finite number either, while what
        // lies below the smallest double is 0.
        {"inf", 0, 0, 0, false},
        {" - INFINITY", 0, 0, 0, false},
        {"nan", 0, 0, 0, false},
        {"1e400", 0, 0, 0, false},
        {"-1e400", 0, 0, 0, false},
        {"1e-400", 0, 0, 0},
        {".inf", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(LeadingNumber(c.text), c.number);
        // A text without a number gives 0 and not an empty result; empty is kept for numbers that
        // exceed the type.
        EXPECT_EQ(LeadingInt<std::int32_t>(c.text), c.int32);
        EXPECT_EQ(LeadingInt<std::int16_t>(c.text), c.int16);
        // LeadingNumber returns 0 for both "inf" and "abc", so a caller who must tell them apart
        // needs this second question: false for the first, true for the second.
        EXPECT_EQ(LeadingNumberIsFinite(c.text), c.finite);
    }
}
