/*
 * Gathers GBK bytes item by item for one atomic write; a refused text is recorded in m_refusal,
 * which nothing here clears, so no later save of the object goes through.
 */
#include "formats/QuotedLine.h"

#include "formats/AtomicFileWriter.h"
#include "formats/GbkCodec.h"
#include "formats/TextChecks.h"

namespace halvista {

QString QuotedLine::text(QStringView value, bool endsLine)
{
    const QString refusal = CheckQuotedText(value);
    if (!refusal.isEmpty()) {
        // Later refusals do not replace the first, so save reports the item that failed first.
        if (m_refusal.isEmpty())
            m_refusal = refusal;
        return refusal;
    }
    m_bytes += '"';
    m_bytes += GbkCodec::encode(value);
    m_bytes += '"';
    finishItem(endsLine);
    return {};
}

void QuotedLine::integer(std::int32_t value, bool endsLine)
{
    m_bytes += QByteArray::number(value);
    finishItem(endsLine);
}

void QuotedLine::finishItem(bool endsLine)
{
    m_bytes += endsLine ? QByteArrayView("\r\n") : QByteArrayView(",");
}

WriteResult QuotedLine::save(const QString& path, FileWritePort& files) const
{
    if (!m_refusal.isEmpty())
        return WriteResult::refused(m_refusal);
    return AtomicFileWriter::write(path, m_bytes, files);
}

} // namespace halvista
