// The password file's two line forms: our salted hash and the legacy Encode text.
#include "services/PasswordCode.h"
#include "formats/GbkCodec.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvista {
namespace {

// Checks how a password becomes a line of text, how such a line is recognised and compared, and
// how it is saved and read back. Legacy lines are compared with sums worked out here from the
// character codes. Hashed lines differ at every call, so they are judged by their shape and by
// which entries they match. The file tests work in their own temporary folder and go through the
// same matching.
QByteArray Number(int value)
{
    return QByteArray::number(value);
}

TEST(PasswordCodeTest, EncodeAddsPositionAndTheFixedAddendPerCharacter)
{
    const int k = PasswordCode::kLegacyAddend;
    // 中 is D6 D0 in GBK, read as one signed 16-bit code.
    const int zhong = static_cast<std::int16_t>(0xD6D0);
    struct Case
    {
        QString password;
        QByteArray encoded;
    };
    // Each number is the character's code plus its position, counted from 1, plus k, in decimal
    // with nothing between the numbers. The position counts characters, not GBK bytes: in "a中b"
    // the b is at 3 although 中 takes two bytes.
    const std::vector<Case> cases = {
        {"", ""},
        {"A", Number(65 + 1 + k)},
        {"ab", Number(97 + 1 + k) + Number(98 + 2 + k)},
        {"a中b", Number(97 + 1 + k) + Number(zhong + 2 + k) + Number(98 + 3 + k)},
    };
    for (const Case& c : cases) {
        const auto encoded = PasswordCode::Encode(c.password);
        ASSERT_TRUE(encoded.has_value()) << c.password.toStdString();
        EXPECT_EQ(*encoded, c.encoded) << c.password.toStdString();
    }
    // D6D0 is 54992 unsigned and -10544 as a signed 16-bit code, so at position 2 the number is
    // -10542 + k and the text carries a minus sign.
    ASSERT_LT(zhong + 2 + k, 0) << "a double-byte code stays negative";
    EXPECT_FALSE(PasswordCode::Encode(QStringLiteral("😀")).has_value()) << "not GBK: nothing to compare";
}

TEST(PasswordCodeTest, HashedLineIsSaltedAndHoldsNothingAQuotedReaderSplits)
{
    // The password itself holds a blank and a comma, so the character check below would also catch
    // a line that carried it in clear.
    const auto first = PasswordCode::hashedLine(QStringLiteral("管理 员,1"));
    const auto second = PasswordCode::hashedLine(QStringLiteral("管理 员,1"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second) << "a fresh salt at every write";
    for (const QByteArray& line : {*first, *second}) {
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(line.at(0)))) << line.constData();
        for (const char c : {',', '"', ' ', '\r', '\n'})
            EXPECT_FALSE(line.contains(c)) << line.constData();
        EXPECT_EQ(PasswordCode::fromLine(line).form(), PasswordCode::Form::Hashed);
    }
    // The salt of at least 16 bytes: yescrypt's salt field, base-64 of the random bytes.
    const QList<QByteArray> parts = first->split('$');
    // Split at '$', the line gives the tag, the method, its parameters, the salt and the hash,
    // which puts the salt at index 3.
    ASSERT_EQ(parts.size(), 5) << first->constData();
    // Sixteen bytes are 128 bits; at 6 bits a character, rounded up, (128 + 5) / 6 gives 22
    // characters.
    EXPECT_GE(parts[3].size(), (16 * 8 + 5) / 6);
}

TEST(PasswordCodeTest, EachFormMatchesOnlyItsOwnPassword)
{
    const QByteArray hashed = *PasswordCode::hashedLine(QStringLiteral("Secret中"));
    const QByteArray hashedEmpty = *PasswordCode::hashedLine(QString());
    const QByteArray legacy = *PasswordCode::Encode(QStringLiteral("Secret中"));
    struct Case
    {
        const char* what;
        QByteArray line;
        QString entry;
        bool matches;
    };
    // The garbled hash has the tag but lacks the last field. "abc" is refused although the entry
    // equals it, so an unknown line is not compared as plain text. mid(8) cuts off the eight
    // letters of "yescrypt" and leaves the rest of a good hash, which must not match without its
    // tag.
    const std::vector<Case> cases = {
        {"hashed, right", hashed, "Secret中", true},
        {"hashed, letter case counts", hashed, "secret中", false},
        {"hashed, one more character", hashed, "Secret中 ", false},
        {"hashed, empty entry", hashed, "", false},
        {"hashed empty password", hashedEmpty, "", true},
        {"hashed empty password, any text", hashedEmpty, "x", false},
        {"legacy, right", legacy, "Secret中", true},
        {"legacy, wrong", legacy, "Secret", false},
        {"legacy empty line is the empty password", "", "", true},
        {"legacy empty line, any text", "", "0", false},
        {"garbled hash", "yescrypt$y$j8T$abc", "", false},
        {"neither form", "abc", "abc", false},
        {"a hash under another tag", hashed.mid(8), "Secret中", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordCode::fromLine(c.line).matches(c.entry), c.matches) << c.what;
}

TEST(PasswordCodeTest, ReadsTheFirstLineAndKnowsAFileWithoutOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("xpw.999");
    const QByteArray legacy = *PasswordCode::Encode(QStringLiteral("ab"));
    struct Case
    {
        const char* what;
        std::optional<QByteArray> bytes; // nothing: no file
        PasswordCode::Form form;
        // A null string means that no entry may match; "" is not null and stands for the empty
        // password.
        QString rightEntry;
    };
    const std::vector<Case> cases = {
        {"no file", std::nullopt, PasswordCode::Form::None, {}},
        {"empty file", QByteArray(), PasswordCode::Form::None, {}},
        {"empty first line", "\r\n", PasswordCode::Form::Legacy, ""},
        {"legacy line and more", legacy + "\r\nrest\r\n", PasswordCode::Form::Legacy, "ab"},
        {"legacy line without line end", legacy, PasswordCode::Form::Legacy, "ab"},
        {"blank in the line", "12 34\r\n", PasswordCode::Form::Unknown, {}},
    };
    for (const Case& c : cases) {
        // Removed first, so that the case without a file does not depend on its place in the list.
        QFile::remove(path);
        if (c.bytes) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.bytes);
        }
        const PasswordCode code = PasswordCode::read(path);
        EXPECT_EQ(code.form(), c.form) << c.what;
        // isNull, not isEmpty: the empty first line has "" as its right entry and must take the
        // matching branch.
        if (!c.rightEntry.isNull()) {
            EXPECT_TRUE(code.matches(c.rightEntry)) << c.what;
        } else {
            for (const QString& entry : {QString(), QStringLiteral("ab")})
                EXPECT_FALSE(code.matches(entry)) << c.what << " refuses every entry";
        }
    }
}

TEST(PasswordCodeTest, SaveWritesTheHashedLineWithItsLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("xpw.999");
    ASSERT_TRUE(PasswordCode::save(path, QStringLiteral("新密码")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // A single line feed shows that the file holds one line and nothing after it.
    EXPECT_EQ(bytes.count('\n'), 1);
    EXPECT_TRUE(PasswordCode::read(path).matches(QStringLiteral("新密码")));
    // The text cannot be encoded, so save fails, and the password saved before must still match.
    EXPECT_FALSE(PasswordCode::save(path, QStringLiteral("😀")).ok()) << "a password GBK cannot hold";
    EXPECT_TRUE(PasswordCode::read(path).matches(QStringLiteral("新密码"))) << "the refused save left the file";
}

} // namespace
} // namespace halvista
