/*
 * Gathers the lines as GBK bytes in memory for one write; a refused line adds no bytes but blocks
 * every later save().
 */
#include "formats/PlainLine.h"

#include "formats/AtomicFileWriter.h"
#include "formats/GbkCodec.h"
#include "formats/TextChecks.h"

namespace halvista {

QString PlainLine::line(QStringView text)
{
    const QString refusal = CheckLineItemText(text);
    if (!refusal.isEmpty()) {
        // Keeps the first refusal, so save() reports the earliest bad line, not the latest.
        if (m_refusal.isEmpty())
            m_refusal = refusal;
        return refusal;
    }
    m_bytes += GbkCodec::encode(text);
    m_bytes += "\r\n";
    return {};
}

WriteResult PlainLine::save(const QString& path, FileWritePort& files) const
{
    if (!m_refusal.isEmpty())
        return WriteResult::refused(m_refusal);
    return AtomicFileWriter::write(path, m_bytes, files);
}

} // namespace halvista
