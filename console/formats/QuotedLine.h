#pragma once

#include "formats/FileWritePort.h"
#include "formats/WriteResult.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace halvista {

// Builds a text file of quoted lines and saves it whole. Items are added in order;
// an item that does not end its line is followed by ",", one that ends it by CR LF.
// Texts are written between double quotes with nothing escaped, integers as bare
// decimal digits:   "name",1,-30 CR LF
//
// A text the form cannot carry (a double quote, a line break, a character GBK cannot
// hold, more bytes than the line reader keeps) is refused: text() returns the notice, nothing of the item is added, and
// save() then refuses too, so a file with a missing item is never written.
class QuotedLine
{
public:
    QString text(QStringView value, bool endsLine = false);
    void integer(std::int32_t value, bool endsLine = false);

    const QByteArray& bytes() const { return m_bytes; }
    WriteResult save(const QString& path, FileWritePort& files = SystemFileWrites()) const;

private:
    void finishItem(bool endsLine);

    QByteArray m_bytes;
    QString m_refusal;
};

} // namespace halvista
