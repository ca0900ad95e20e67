#include "formats/GbkCodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace halvista {

namespace {

// One descriptor per direction and thread, opened at first use: opening one costs far
// more than a short conversion, and the profile reader converts many short names.
class Iconv
{
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at an input sequence it cannot convert
    // (in, inLeft then point at it).
    bool convert(char*& in, size_t& inLeft, QByteArray& out)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, qsizetype(outPtr - buffer));
            if (rc == size_t(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

constexpr const char kGbk[] = "GBK";
constexpr const char kUtf8[] = "UTF-8";

} // namespace

QByteArray GbkCodec::encode(QStringView text, bool* ok, QString* firstBad)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        if (ok)
            *ok = true;
        return text.toLatin1();
    }
    QByteArray utf8 = text.toUtf8();
    QByteArray out;
    thread_local Iconv cd(kGbk, kUtf8);
    char* in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    const bool converted = cd.valid() && cd.convert(in, inLeft, out);
    if (ok)
        *ok = converted;
    if (converted)
        return out;
    if (firstBad) {
        // The rest of the input starts with the offending character.
        const QString rest = QString::fromUtf8(in, qsizetype(inLeft));
        *firstBad = rest.isEmpty() ? QString() : rest.left(rest.at(0).isHighSurrogate() ? 2 : 1);
    }
    return {};
}

QString GbkCodec::unencodable(QStringView text)
{
    bool ok = true;
    QString bad;
    encode(text, &ok, &bad);
    return ok ? QString() : (bad.isEmpty() ? QStringLiteral("?") : bad);
}

QString GbkCodec::decode(QByteArrayView bytes, bool* ok)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        if (ok)
            *ok = true;
        return QString::fromLatin1(bytes);
    }
    QByteArray copy = bytes.toByteArray();
    QByteArray utf8;
    thread_local Iconv cd(kUtf8, kGbk);
    char* in = copy.data();
    size_t inLeft = size_t(copy.size());
    bool clean = cd.valid();
    while (cd.valid() && !cd.convert(in, inLeft, utf8)) {
        // Not GBK here: mark one byte and go on with the next.
        clean = false;
        utf8.append("\xEF\xBF\xBD");
        ++in;
        --inLeft;
    }
    if (ok)
        *ok = clean;
    return QString::fromUtf8(utf8);
}

qsizetype GbkCodec::charLength(QByteArrayView bytes, qsizetype pos)
{
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead >= 0x81 && lead <= 0xFE && pos + 1 < bytes.size())
        return 2;
    return 1;
}

qsizetype GbkCodec::wholeCharPrefix(QByteArrayView bytes, qsizetype limit)
{
    if (limit >= bytes.size())
        return bytes.size();
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype next = pos + charLength(bytes, pos);
        if (next > limit)
            break;
        pos = next;
    }
    return pos;
}

QByteArray GbkCodec::cut(QByteArrayView bytes, qsizetype limit)
{
    return bytes.first(wholeCharPrefix(bytes, std::max<qsizetype>(limit, 0))).toByteArray();
}

} // namespace halvista
