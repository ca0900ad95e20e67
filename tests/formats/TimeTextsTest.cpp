/*
 * Checks the conversions behind the time texts: seconds to minute and hour texts, strings of
 * binary digits to a byte value, and milliseconds to whole seconds. Each test walks a table of
 * inputs and expected results, and no state passes between them. In the time texts a leading blank
 * stands where a minus sign would be.
 */
#include "formats/TimeTexts.h"

#include <gtest/gtest.h>

namespace halvista {
namespace {

// Minutes are not carried into hours, so 86399 gives 1439:59. Quotient and remainder each keep
// their own sign: -65 splits into -1 and -5, while -5 leaves a minute part of 0 with the blank in
// front.
TEST(TimeTexts, MinutesAndSeconds)
{
    const struct
    {
        std::int32_t secs;
        const char* text;
    } cases[] = {
        {0, " 0:00"},        {65, " 1:05"}, {600, " 10:00"}, {32820, " 547:00"},
        {86399, " 1439:59"}, {-5, " 0:-5"}, {-65, "-1:-5"},
    };
    for (const auto& c : cases) {
        // Both functions must give the same text for the same seconds.
        EXPECT_EQ(SecsToMinSec(c.secs), QString::fromLatin1(c.text)) << c.secs;
        EXPECT_EQ(TimeS_To_MMSS(c.secs), QString::fromLatin1(c.text)) << c.secs;
    }
}

// Reading stops at the first character that is not part of the number, so " 183 s" counts as 183,
// and text with no number counts as 0. Hours run past 24: 90061 is 25 * 3600 + 61.
TEST(TimeTexts, HoursMinutesAndSecondsOfTheLeadingNumber)
{
    const struct
    {
        const char* secs;
        const char* text;
    } cases[] = {
        {"3725", " 1:02:05"}, {"0", " 0:00:00"},      {"", " 0:00:00"},    {"90061", " 25:01:01"}, {"2.5", " 0:00:02"},
        {"3.5", " 0:00:04"},  {" 183 s", " 0:03:03"}, {"abc", " 0:00:00"}, {"-3725", "-1:-2:-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecsToHms(QString::fromLatin1(c.secs)), QString::fromLatin1(c.text)) << c.secs;
}

TEST(TimeTexts, HoursMinutesAndSecondsOfANumber)
{
    const struct
    {
        double secs;
        const char* text;
    } cases[] = {
        {3725, " 1:02:05"},
        {2.5, " 0:00:02"},
        {3.5, " 0:00:04"},
        {-3725, "-1:-2:-5"},
        // Beyond 32 bits the number is held at the nearest 32-bit value.
        {1e20, " 596523:14:07"},
        {-1e20, "-596523:-14:-8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecsToHms(c.secs), QString::fromLatin1(c.text)) << c.secs;
}

TEST(TimeTexts, BitsToByte)
{
    // The last character is the lowest bit, so a short text such as "0111" is 7. A character other
    // than 1 counts as 0 but keeps its place: "1x1" is 4 + 1.
    const struct
    {
        const char* bits;
        int value;
    } cases[] = {{"00000001", 1}, {"10000000", 128}, {"11110111", 247}, {"", 0}, {"1x1", 5}, {"0111", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(BitsToByte(QString::fromLatin1(c.bits)), c.value) << c.bits;
}

// Two roundings follow each other: 2549 becomes 2.5 and then 2, while 2550 becomes 2.6 and then 3.
// Rounding once would turn 2549 into 3.
TEST(TimeTexts, MillisecondsToWholeSecondsRoundTenthsUpThenHalvesToEven)
{
    const struct
    {
        std::int32_t ms;
        std::int32_t secs;
    } cases[] = {
        {0, 0},    {549, 0},  {550, 1},  {1449, 1}, {1450, 2}, {2449, 2},
        {2450, 2}, {2549, 2}, {2550, 3}, {3450, 4}, {-1, 0},   {183049, 183},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MsToWholeSeconds(c.ms), c.secs) << c.ms;
}

} // namespace
} // namespace halvista
