#pragma once

#include "formats/LineForm.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace halvista {

// Reads a console text file one item at a time, from the start, as the console's
// readers always have. The whole file is read into memory at open and released with
// the object.
//
// Quoted form: each read takes the next item, walking through the items of a line and
// on to the next line. Spaces before an item are skipped; a quoted item runs to its
// closing quote (commas and spaces included) and anything after that quote up to the
// next "," or line end is skipped; a bare item runs to the next "," or line end and
// loses its trailing spaces; the "," or line end is consumed. An empty line gives one
// empty item. A quote left open ends at the line end.
//
// Plain form: each read takes the whole next line, without its line end.
//
// An item longer than itemBytes GBK bytes is cut there at a whole character; the rest of it
// is passed over, so a huge line costs a scan, never a copy or a conversion.
//
// A read that fails leaves its target unchanged and returns false; error() says why.
// Reading past the last item is such a failure, as is a number too large for the
// target. An item that is not a number reads as 0.
class FieldRead
{
public:
    enum class Error {
        None,
        Missing,
        EndOfFile,
        OutOfRange
    };

    // The files read this way hold names that a list box or a caption shows, a table's file
    // name and small numbers: 255 bytes hold any of them that the console writes.
    static constexpr qsizetype kItemBytes = 255;

    explicit FieldRead(LineForm form, qsizetype itemBytes = kItemBytes);

    // False when the file is missing or unreadable.
    bool open(const QString& path);
    // Reads from bytes in place of a file.
    void openBytes(const QByteArray& bytes);

    bool read(QString& text);
    bool read(std::int16_t& value);
    bool read(std::int32_t& value);

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    Error error() const { return m_error; }
    // True once any item read so far held bytes that are not GBK (shown as U+FFFD).
    bool sawUndecodable() const { return m_undecodable; }

private:
    bool nextItem(QByteArray& item);
    bool nextQuotedItem(QByteArray& item);
    bool nextPlainLine(QByteArray& item);
    bool atLineEnd() const;
    void consumeLineEnd();
    QString decode(const QByteArray& bytes);

    LineForm m_form;
    qsizetype m_itemBytes;
    QByteArray m_bytes;
    qsizetype m_pos = 0;
    Error m_error = Error::None;
    bool m_undecodable = false;
};

} // namespace halvista
