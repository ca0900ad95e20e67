/*
 * Turns the first line of a password file into a PasswordCode and checks typed entries against it.
 * read classifies the line through fromLine; matches then either encodes the entry again with
 * Encode or hashes it with the stored setting, and compares the texts. save goes the other way:
 * hashedLine draws a salt and builds the tagged line that replaces the file.
 */
#include "services/PasswordCode.h"

#include "formats/GbkCodec.h"
#include "formats/PasswordFile.h"
#include "services/ConsolePorts.h"

#include <QRandomGenerator>

#include <crypt.h>

#include <array>
#include <cstring>
#include <memory>

namespace halvista {

namespace {

// The minus sign is allowed because Encode reads double-byte codes as signed numbers, which can
// come out negative.
bool IsLegacyLine(const QByteArray& line)
{
    for (const char c : line) {
        if (!(c >= '0' && c <= '9') && c != '-')
            return false;
    }
    return true;
}

// With "$y$" required after the tag, a tagged line of another crypt scheme becomes Unknown and
// matches nothing.
QByteArray TagPrefix()
{
    return QByteArray(PasswordCode::kSchemeTag) + "$y$";
}

// The password's bytes as the file has always taken them; nothing when they cannot be
// handed to crypt (not GBK, or a NUL that would cut the phrase short).
std::optional<QByteArray> PhraseBytes(const QString& password)
{
    bool ok = false;
    QByteArray bytes = GbkCodec::encode(password, &ok);
    if (!ok || bytes.contains('\0'))
        return std::nullopt;
    return bytes;
}

// crypt_rn over the phrase and a setting (or a whole stored hash); nothing on failure.
std::optional<QByteArray> Crypt(const QByteArray& phrase, const QByteArray& setting)
{
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* out = crypt_rn(phrase.constData(), setting.constData(), data.get(), sizeof(crypt_data));
    // On failure libxcrypt returns null or a token starting with "*".
    if (!out || out[0] == '*')
        return std::nullopt;
    // out points into data, so the text is copied before that memory is cleared and freed.
    QByteArray result(out);
    std::memset(data.get(), 0, sizeof(crypt_data));
    return result;
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are collected over the full length, so the loop does not stop at the first
    // mismatch and its time does not show where that lies.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

PasswordCode PasswordCode::read(const QString& path)
{
    const std::optional<QByteArray> line = PasswordFile::readFirstLine(path);
    return line ? fromLine(*line) : PasswordCode();
}

PasswordCode PasswordCode::fromLine(const QByteArray& line)
{
    PasswordCode code;
    code.m_line = line;
    if (IsLegacyLine(line))
        code.m_form = Form::Legacy;
    else if (line.startsWith(TagPrefix()))
        code.m_form = Form::Hashed;
    else
        code.m_form = Form::Unknown;
    return code;
}

bool PasswordCode::matches(const QString& entry) const
{
    switch (m_form) {
    case Form::Legacy: {
        const std::optional<QByteArray> encoded = Encode(entry);
        return encoded && *encoded == m_line;
    }
    case Form::Hashed: {
        const std::optional<QByteArray> phrase = PhraseBytes(entry);
        if (!phrase)
            return false;
        // Without the tag the line is a complete crypt string. It serves twice: as the setting,
        // from which crypt takes cost and salt, and as the result to expect.
        const QByteArray stored = m_line.mid(qsizetype(std::strlen(kSchemeTag)));
        const std::optional<QByteArray> digest = Crypt(*phrase, stored);
        return digest && SameBytes(*digest, stored);
    }
    case Form::None:
    case Form::Unknown:
        break;
    }
    return false;
}

std::optional<QByteArray> PasswordCode::hashedLine(const QString& password)
{
    const std::optional<QByteArray> phrase = PhraseBytes(password);
    if (!phrase)
        return std::nullopt;
    std::array<char, kSaltBytes> salt{};
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    std::array<char, CRYPT_GENSALT_OUTPUT_SIZE> setting{};
    if (!crypt_gensalt_rn("$y$", kHashCost, salt.data(), int(salt.size()), setting.data(), int(setting.size())))
        return std::nullopt;
    const std::optional<QByteArray> digest = Crypt(*phrase, QByteArray(setting.data()));
    if (!digest)
        return std::nullopt;
    return QByteArray(kSchemeTag) + *digest;
}

WriteResult PasswordCode::save(const QString& path, const QString& password)
{
    const std::optional<QByteArray> line = hashedLine(password);
    // A password that cannot be hashed is refused before the file is touched, so the old line
    // stays.
    if (!line)
        return WriteResult::refused(QStringLiteral("密码中有无法保存的字符!"));
    return PasswordFile::write(path, *line, ConsoleFileWrites());
}

std::optional<QByteArray> PasswordCode::Encode(const QString& password)
{
    bool ok = false;
    const QByteArray bytes = GbkCodec::encode(password, &ok);
    if (!ok)
        return std::nullopt;
    QByteArray text;
    int position = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = GbkCodec::charLength(bytes, i);
        int code = static_cast<unsigned char>(bytes[i]);
        // The bytes B0 A1 form 45217, which as a signed 16-bit number is -20319; at position 1
        // this is written as -20281.
        if (length == 2 && i + 1 < bytes.size())
            code = static_cast<std::int16_t>((code << 8) | static_cast<unsigned char>(bytes[i + 1]));
        ++position;
        // Position counts characters, not bytes, and the numbers are joined without a separator:
        // "A1" gives 65+1+37=103 and 49+2+37=88, so "10388".
        text += QByteArray::number(code + position + kLegacyAddend);
        i += length;
    }
    return text;
}

} // namespace halvista
