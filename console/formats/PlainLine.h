#pragma once

#include "formats/FileWritePort.h"
#include "formats/WriteResult.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace halvista {

// Builds a text file of plain lines (each text as it stands, then CR LF) and saves it
// whole. A text with a line break, a character GBK cannot hold or more bytes than the
// line reader keeps is refused: line()
// returns the notice, and save() refuses too.
class PlainLine
{
public:
    QString line(QStringView text);

    const QByteArray& bytes() const { return m_bytes; }
    WriteResult save(const QString& path, FileWritePort& files = SystemFileWrites()) const;

private:
    QByteArray m_bytes;
    QString m_refusal;
};

} // namespace halvista
