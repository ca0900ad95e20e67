/*
 * Checks that text survives the way to GBK and back, that both directions report what they cannot
 * convert, and that a cut to a byte limit leaves whole characters.
 */
#include "formats/GbkCodec.h"

#include <gtest/gtest.h>

namespace halvista {
namespace {

TEST(GbkCodec, EncodesAndDecodesChineseAsDoubleBytes)
{
    bool ok = false;
    const QByteArray bytes = GbkCodec::encode(QStringLiteral("星期日 a€"), &ok);
    EXPECT_TRUE(ok);
    // The euro sign is the single byte 0x80, unlike the two bytes of each Chinese character.
    EXPECT_EQ(bytes, QByteArray::fromHex("d0c7c6dac8d52061") + QByteArray("\x80"));
    EXPECT_EQ(GbkCodec::decode(bytes), QStringLiteral("星期日 a€"));
}

TEST(GbkCodec, ReportsTheFirstCharacterGbkCannotHold)
{
    bool ok = true;
    QString bad;
    // Nothing is returned, not even the two characters before the bad one.
    EXPECT_TRUE(GbkCodec::encode(QStringLiteral("铃声😀x"), &ok, &bad).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(bad, QStringLiteral("😀"));
    EXPECT_EQ(GbkCodec::unencodable(QStringLiteral("铃声")), QString());
}

TEST(GbkCodec, DecodingMarksBadBytesAndGoesOn)
{
    bool ok = true;
    // 0xFF is never GBK; a lone lead byte at the end is half a character.
    const QString text = GbkCodec::decode(QByteArray("a\xFF") + QByteArray::fromHex("d6d0") + "b\xD6", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, QStringLiteral("a\uFFFD中b\uFFFD"));
}

TEST(GbkCodec, CutsNeverInHalfACharacter)
{
    // "a中b文" = 61 d6d0 62 cec4
    const QByteArray bytes = QByteArray::fromHex("61d6d062cec4");
    const struct
    {
        qsizetype limit;
        const char* hex;
    } cases[] = {{0, ""},         {1, "61"},       {2, "61"},           {3, "61d6d0"},
                 {4, "61d6d062"}, {5, "61d6d062"}, {6, "61d6d062cec4"}, {99, "61d6d062cec4"}};
    // A limit of 2 falls inside d6d0, so only 61 stays; a limit beyond the end keeps everything.
    for (const auto& c : cases)
        EXPECT_EQ(GbkCodec::cut(bytes, c.limit).toHex(), QByteArray(c.hex)) << c.limit;
}

} // namespace
} // namespace halvista
