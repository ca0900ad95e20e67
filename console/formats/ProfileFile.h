#pragma once

#include "formats/FileWritePort.h"
#include "formats/ProfileEntry.h"
#include "formats/WriteResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>

namespace halvista {

// A private-profile (INI) file: "[section]" lines, each followed by key=value lines,
// GBK text, CR LF line ends. It behaves as the classic profile functions did, because
// files written by older installations are read as they stand:
//  - section and key names match without regard to case (and to blanks around them);
//  - the first section of a name and its first key of a name count;
//  - a value loses the blanks around it, and a pair of like quotes around it;
//  - a missing file, section or key reads as an empty text (or the default number) and
//    reading never creates anything.
// Every change rewrites the file whole and atomically; lines that the change does not
// touch keep their bytes, and the order of sections and keys is kept. A change that
// leaves the bytes as they were writes nothing.
class ProfileFile
{
public:
    // A buffer size that reads values and name lists whole, each value and name up to
    // kWholeBytes. That holds anything the console writes: a row of two texts typed in a
    // line box (32767 characters, two bytes each), a path and its short fields, or a
    // programme of two items; a longer value is cut there, at a whole character. It bounds
    // what is stored as well: every change refuses a name or value longer than that, and a
    // longer name found in a file is listed cut but never matched, by reads or by changes.
    static constexpr int kWhole = -1;
    static constexpr int kWholeBytes = 256 * 1024;

    // Changes write through `files`.
    explicit ProfileFile(QString path, FileWritePort& files = SystemFileWrites());

    const QString& path() const { return m_path; }

    // Reads the file once now and answers this object's later reads (values and section names)
    // from that copy, until its next change. Every reader that looks up more than a few values in
    // one go holds the file first: a programme's items, a day's rows, a fill of the schedule grid.
    void hold();

    // The value, cut to bufferBytes - 1 GBK bytes at a whole character, as a reader
    // with a buffer of that size gets it; kWhole reads it whole (up to kWholeBytes).
    QString readString(QStringView section, QStringView key, int bufferBytes) const;
    // The whole value (up to kWholeBytes), for readers that must never act on a cut value.
    QString readWholeString(QStringView section, QStringView key) const;
    // Whether the value is there and not empty, without decoding it.
    bool hasValue(QStringView section, QStringView key) const;
    // The value as a decimal integer (blanks and a sign allowed, reading stops at the
    // first other character); defaultValue when the key is missing or empty.
    std::int32_t readInt(QStringView section, QStringView key, std::int32_t defaultValue = 0) const;

    // The section names in file order. Listed into a buffer of bufferBytes, each name
    // takes its GBK bytes and a NUL and the list one more NUL; a name that no longer
    // fits is cut at a whole character (the list ends there). kWhole lists them all, each
    // up to kWholeBytes.
    QStringList sectionNames(int bufferBytes) const;
    QStringList sectionNames() const;
    // Whether `name` is what sectionNames lists for a longer section name (cut at the bound) while
    // no section of its own carries it: the listed name then stands for a section no read reaches.
    bool isCutName(QStringView name) const;

    // A section name that stands more than once in the file (letter case aside), as first
    // spelled, with the number of sections that carry it. Readers only ever reach the first of
    // them; replacing or removing the section drops the others too.
    struct RepeatedSection
    {
        QString name;
        int count = 0;
    };
    QList<RepeatedSection> repeatedSections() const;
    // The names without those an earlier one matches (letter case aside), for lists of
    // sections that a reader opens by name and so always meets the first of.
    static QStringList firstOfEachName(const QStringList& names);

    // Sets one value; the file, the section and the key are created when missing. A new
    // key goes after the section's last entry, a new section at the end of the file.
    WriteResult writeString(QStringView section, QStringView key, QStringView value);
    WriteResult deleteKey(QStringView section, QStringView key);
    // Removes the section (every section of that name) with all its lines.
    WriteResult deleteSection(QStringView section);
    // The section then holds exactly these entries in this order; it keeps its place in
    // the file, or is added at the end when missing.
    WriteResult replaceSection(QStringView section, const QList<ProfileEntry>& entries);
    // Removes every section named `from` and writes `to` with these entries as
    // replaceSection does (a new section goes at the end), in one write: the file never
    // holds both names or neither.
    WriteResult renameSection(QStringView from, QStringView to, const QList<ProfileEntry>& entries);

    // One change of a batch: the section replaced by `entries` as replaceSection does, or
    // removed as deleteSection does.
    struct SectionChange
    {
        QString section;
        QList<ProfileEntry> entries;
        bool remove = false;
    };
    // Applies the changes in order and writes the file once, so they reach the disk all
    // together or not at all; refused whole when any name or value would be.
    WriteResult changeSections(const QList<SectionChange>& changes);

    // Checks of names and values about to be stored; an empty text when fine, else a
    // notice for the operator. A name may not be empty, hold "=", start with "[" or ";",
    // have blanks around it, break the line, hold a character GBK cannot hold or take more
    // than kWholeBytes; a value may not break the line, have blanks around it (they would be
    // lost), stand between a pair of like quotes (they would be lost too) or take more than
    // kWholeBytes.
    static QString checkName(QStringView name);
    static QString checkValue(QStringView value);

private:
    struct Held;
    std::shared_ptr<const Held> load() const;
    static std::optional<QByteArrayView> rawValue(const Held& held, QStringView section, QStringView key);
    QByteArray rawValue(QStringView section, QStringView key, bool* found) const;

    QString m_path;
    FileWritePort* m_files;
    std::shared_ptr<const Held> m_held;
};

} // namespace halvista
