/*
 * Holds a text file's bytes in memory and hands them out item by item, as text or as integers. The
 * typed reads share nextItem, which checks the state and picks the quoted or plain scanner; the
 * scanner cuts the item and moves the position past its separator. Decoding from GBK happens only
 * after the cut. Open or openBytes must come first, and either one restarts the reading.
 */
#include "formats/FieldRead.h"

#include "formats/GbkCodec.h"
#include "formats/NumericText.h"

#include <QFile>

namespace halvista {

FieldRead::FieldRead(LineForm form, qsizetype itemBytes) : m_form(form), m_itemBytes(itemBytes)
{
}

// After a failed open, the Missing state makes every read fail until a later open or openBytes
// succeeds.
bool FieldRead::open(const QString& path)
{
    m_bytes.clear();
    m_pos = 0;
    m_undecodable = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = Error::Missing;
        return false;
    }
    m_bytes = file.readAll();
    m_error = Error::None;
    return true;
}

void FieldRead::openBytes(const QByteArray& bytes)
{
    m_bytes = bytes;
    m_pos = 0;
    m_error = Error::None;
    m_undecodable = false;
}

bool FieldRead::read(QString& text)
{
    QByteArray item;
    if (!nextItem(item))
        return false;
    text = decode(item);
    return true;
}

bool FieldRead::read(std::int16_t& value)
{
    QByteArray item;
    if (!nextItem(item))
        return false;
    // The item is already consumed when its number proves too large, so the next read goes on with
    // the following item rather than trying this one again.
    const auto number = LeadingInt<std::int16_t>(decode(item));
    if (!number) {
        m_error = Error::OutOfRange;
        return false;
    }
    value = *number;
    return true;
}

bool FieldRead::read(std::int32_t& value)
{
    QByteArray item;
    if (!nextItem(item))
        return false;
    const auto number = LeadingInt<std::int32_t>(decode(item));
    if (!number) {
        m_error = Error::OutOfRange;
        return false;
    }
    value = *number;
    return true;
}

bool FieldRead::nextItem(QByteArray& item)
{
    if (m_error == Error::Missing)
        return false;
    if (atEnd()) {
        m_error = Error::EndOfFile;
        return false;
    }
    // Clears an earlier OutOfRange, so error() speaks only of the latest read.
    m_error = Error::None;
    return m_form == LineForm::Quoted ? nextQuotedItem(item) : nextPlainLine(item);
}

bool FieldRead::atLineEnd() const
{
    return m_pos >= m_bytes.size() || m_bytes[m_pos] == '\r' || m_bytes[m_pos] == '\n';
}

// Takes "\r\n", a lone "\r" or a lone "\n" as one line end.
void FieldRead::consumeLineEnd()
{
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\r')
        ++m_pos;
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
        ++m_pos;
}

bool FieldRead::nextQuotedItem(QByteArray& item)
{
    while (m_pos < m_bytes.size() && m_bytes[m_pos] == ' ')
        ++m_pos;

    // Neither '"' nor ',' nor a line end can be the second byte of a GBK character,
    // so the bytes can be scanned as they are.
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '"') {
        const qsizetype start = ++m_pos;
        while (!atLineEnd() && m_bytes[m_pos] != '"')
            ++m_pos;
        item = GbkCodec::cut(QByteArrayView(m_bytes).sliced(start, m_pos - start), m_itemBytes);
        // Text between the closing quote and the comma is dropped: "a,b" x, c gives a,b and then
        // c.
        while (!atLineEnd() && m_bytes[m_pos] != ',')
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (!atLineEnd() && m_bytes[m_pos] != ',')
            ++m_pos;
        qsizetype end = m_pos;
        while (end > start && m_bytes[end - 1] == ' ')
            --end;
        item = GbkCodec::cut(QByteArrayView(m_bytes).sliced(start, end - start), m_itemBytes);
    }

    // Only one separator is consumed. For "a," followed by a line end, the next read therefore
    // gives an empty item; with nothing after the comma, it reports EndOfFile.
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == ',')
        ++m_pos;
    else
        consumeLineEnd();
    return true;
}

bool FieldRead::nextPlainLine(QByteArray& item)
{
    const qsizetype start = m_pos;
    while (!atLineEnd())
        ++m_pos;
    item = GbkCodec::cut(QByteArrayView(m_bytes).sliced(start, m_pos - start), m_itemBytes);
    consumeLineEnd();
    return true;
}

QString FieldRead::decode(const QByteArray& bytes)
{
    bool ok = true;
    QString text = GbkCodec::decode(bytes, &ok);
    // The flag is only ever set here, so a later clean item does not hide an earlier bad one.
    if (!ok)
        m_undecodable = true;
    return text;
}

} // namespace halvista
