#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace halvista {

// The console's data files hold GBK bytes (the code page of the machines the files come
// from). All conversion between file bytes and text goes through here; limits on values
// are counted in these bytes, never in characters.
class GbkCodec
{
public:
    // The GBK bytes of text. When GBK cannot hold a character, ok is false, the result
    // is empty and firstBad (when given) receives that character.
    static QByteArray encode(QStringView text, bool* ok = nullptr, QString* firstBad = nullptr);

    // The first character of text that GBK cannot hold, or an empty text.
    static QString unencodable(QStringView text);

    // The text of GBK bytes. A byte sequence that is not GBK becomes U+FFFD and ok is
    // false; decoding never stops early.
    static QString decode(QByteArrayView bytes, bool* ok = nullptr);

    // The longest start of bytes of at most limit bytes that does not end in the middle
    // of a double-byte character.
    static qsizetype wholeCharPrefix(QByteArrayView bytes, qsizetype limit);
    static QByteArray cut(QByteArrayView bytes, qsizetype limit);

    // The length of the character that starts at bytes[pos] (1 or 2).
    static qsizetype charLength(QByteArrayView bytes, qsizetype pos);
};

} // namespace halvista
