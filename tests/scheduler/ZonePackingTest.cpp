// Packing zone strings into the controller's bytes, and merging a row's zones into those in force.
#include "scheduler/ZonePacking.h"

#include <gtest/gtest.h>

using namespace halvista;

namespace {

// A zone string of `length` characters `fill` with "1" at the given 1-based positions.
QString MaskWith(std::initializer_list<int> positions, int length = kZoneStringLength, QChar fill = QLatin1Char('0'))
{
    QString mask(length, fill);
    for (int p : positions)
        mask[p - 1] = QLatin1Char('1');
    return mask;
}

// The 35 bytes all off but main power, with the given bytes replaced.
StateBytes Expected(std::initializer_list<std::pair<int, int>> bytes)
{
    StateBytes image;
    image.fill(0xFF);
    image[34] = 0xF7;
    for (const auto& [index, value] : bytes)
        image[std::size_t(index)] = std::uint8_t(value);
    return image;
}

} // namespace

TEST(ZonePacking, WorkedExampleGivesTheFrameBytes)
{
    FenLi(MaskWith({1, 10, 262, 275}));
    QByteArray expected;
    expected.append(char(0x89)).append(char(0xFE)).append(char(0xFD));
    expected.append(QByteArray(30, char(0xFF)));
    expected.append(char(0xDF)).append(char(0xFF)).append(char(0xF3));
    EXPECT_EQ(StateFrame(), expected);
    StateImage() = AllOffImage();
}

TEST(ZonePacking, Table)
{
    struct Case
    {
        const char* name;
        QString mask;
        StateBytes bytes;
    };
    QString all = MaskWith({}, kZoneStringLength, QLatin1Char('1'));
    StateBytes allOn{};
    allOn[34] = 0xF0;
    const Case cases[] = {
        {"empty", QString(), Expected({})},
        {"first byte's edges", MaskWith({1, 8, 9}), Expected({{0, 0x7E}, {1, 0xFE}})},
        {"last terminal", MaskWith({256}), Expected({{31, 0x7F}})},
        {"device 0", MaskWith({257}), Expected({{32, 0xFE}})},
        {"device 5", MaskWith({262}), Expected({{32, 0xDF}})},
        {"device 15", MaskWith({272}), Expected({{33, 0x7F}})},
        {"radio tuner", MaskWith({273}), Expected({{34, 0xF6}})},
        {"cassette deck", MaskWith({274}), Expected({{34, 0xF5}})},
        {"cd", MaskWith({275}), Expected({{34, 0xF3}})},
        {"tuner and cd", MaskWith({273, 275}), Expected({{34, 0xF2}})},
        {"short string", QStringLiteral("01"), Expected({{0, 0xFD}})},
        {"other characters are off", QStringLiteral("2 a\u3000Y1"), Expected({{0, 0xDF}})},
        {"past 275 does not count", MaskWith({276}, 300), Expected({})},
        {"everything", all, allOn},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackZoneString(c.mask), c.bytes) << c.name;
}

TEST(ZonePacking, MergeIsAnOrThatKeepsTheRowsCharacters)
{
    QString row = MaskWith({5});
    row[6] = QLatin1Char('x');
    QString want = MaskWith({3, 5});
    want[6] = QLatin1Char('x');
    EXPECT_EQ(MergeZoneMasks(MaskWith({3}), row), want);

    // Before the first lead nothing is in force: the row's zones are taken as they are.
    EXPECT_EQ(MergeZoneMasks(QString(), MaskWith({7, 275})), MaskWith({7, 275}));

    // A row shorter than the mask must not move later zones to earlier positions.
    const QString merged = MergeZoneMasks(MaskWith({275}), QStringLiteral("01"));
    EXPECT_EQ(merged, MaskWith({2, 275}));
}
