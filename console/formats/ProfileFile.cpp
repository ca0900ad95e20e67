#include "formats/ProfileFile.h"

#include "formats/AtomicFileWriter.h"
#include "formats/GbkCodec.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvista {

namespace {

bool IsBlankByte(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView TrimBytes(QByteArrayView bytes)
{
    qsizetype start = 0;
    qsizetype end = bytes.size();
    while (start < end && IsBlankByte(bytes[start]))
        ++start;
    while (end > start && IsBlankByte(bytes[end - 1]))
        --end;
    return bytes.sliced(start, end - start);
}

QStringView TrimText(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(start, end - start);
}

bool SameName(QStringView stored, QStringView wanted)
{
    return stored.compare(TrimText(wanted), Qt::CaseInsensitive) == 0;
}

// One line of the file as it stands on disk, with what it means.
struct Line
{
    enum class Kind {
        Other,
        Header,
        Entry
    };

    QByteArray text; // without its line end
    QByteArray end;  // "\r\n", "\n" or empty for a last line without one
    Kind kind = Kind::Other;
    QString name;         // section name (Header) or key (Entry), trimmed
    QByteArray nameBytes; // the same as stored
    QByteArray value;     // Entry: the value's bytes, trimmed
};

// Finds a byte at a character boundary; GBK second bytes include '[' ']' and '\'.
qsizetype FindByte(QByteArrayView bytes, char wanted, bool last)
{
    qsizetype found = -1;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const char c = bytes[i];
        if (c == wanted) {
            found = i;
            if (!last)
                break;
        }
        // GbkCodec::charLength, kept here in line: this runs for every byte of every line read.
        const auto lead = static_cast<unsigned char>(c);
        i += lead >= 0x81 && lead <= 0xFE && i + 1 < size ? 2 : 1;
    }
    return found;
}

// A name longer than any the console writes is cut before it is converted (to list it); such a
// name is never matched, since no writer takes a name past the bound.
QString DecodeName(QByteArrayView bytes)
{
    return GbkCodec::decode(GbkCodec::cut(bytes, ProfileFile::kWholeBytes));
}

bool Overlong(QByteArrayView stored)
{
    return stored.size() > ProfileFile::kWholeBytes;
}

// Whether the text's GBK bytes would be cut by a whole read. GBK takes at most two bytes for
// each UTF-16 unit, so short texts need no encoding.
bool Overlong(QStringView text)
{
    return text.size() * 2 > ProfileFile::kWholeBytes && Overlong(QByteArrayView(GbkCodec::encode(text)));
}

QString OverlongNameRefusal(QStringView name)
{
    return Overlong(name) ? QStringLiteral("名称太长，无法保存!") : QString();
}

// What a line means, as views into its text.
struct LineParts
{
    Line::Kind kind = Line::Kind::Other;
    QByteArrayView name;  // section name or key, trimmed
    QByteArrayView value; // Entry: the value, trimmed
};

LineParts Classify(QByteArrayView text)
{
    LineParts parts;
    const QByteArrayView content = TrimBytes(text);
    if (content.startsWith('[')) {
        const qsizetype close = FindByte(content, ']', true);
        if (close > 0) {
            parts.kind = Line::Kind::Header;
            parts.name = TrimBytes(content.sliced(1, close - 1));
            return parts;
        }
    }
    if (content.startsWith(';'))
        return parts;
    const qsizetype eq = FindByte(content, '=', false);
    if (eq >= 0) {
        parts.kind = Line::Kind::Entry;
        parts.name = TrimBytes(content.first(eq));
        parts.value = TrimBytes(content.sliced(eq + 1));
    }
    return parts;
}

Line ParseLine(QByteArray text, QByteArray end)
{
    Line line{std::move(text), std::move(end)};
    const LineParts parts = Classify(line.text);
    line.kind = parts.kind;
    if (parts.kind != Line::Kind::Other) {
        line.nameBytes = parts.name.toByteArray();
        line.name = DecodeName(line.nameBytes);
        line.value = parts.value.toByteArray();
    }
    return line;
}

// Calls visit(text, end) for each line of bytes as the file splits into lines: at LF, a CR before
// it belonging to the line end; a last line without LF keeps all its bytes.
template <typename Visit>
void ForEachLine(QByteArrayView bytes, Visit visit)
{
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', pos);
        if (nl < 0) {
            visit(bytes.sliced(pos), bytes.size());
            return;
        }
        qsizetype textEnd = nl;
        if (textEnd > pos && bytes[textEnd - 1] == '\r')
            --textEnd;
        visit(bytes.sliced(pos, textEnd - pos), nl + 1);
        pos = nl + 1;
    }
}

class Document
{
public:
    static Document load(const QString& path)
    {
        Document doc;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // Reads see an empty file either way, but a file that is there and cannot
            // be read must not be replaced by a write that only knows the new key.
            doc.m_unreadable = QFile::exists(path);
            return doc;
        }
        doc.m_exists = true;
        doc.m_original = file.readAll();
        doc.m_unreadable = file.error() != QFileDevice::NoError;
        const QByteArray& bytes = doc.m_original;
        ForEachLine(bytes, [&](QByteArrayView text, qsizetype next) {
            const qsizetype textEnd = (text.data() - bytes.data()) + text.size();
            doc.m_lines.append(ParseLine(text.toByteArray(), bytes.mid(textEnd, next - textEnd)));
        });
        return doc;
    }

    QList<Line>& lines() { return m_lines; }
    const QList<Line>& lines() const { return m_lines; }

    // Index of the header of the first section of that name, or -1.
    qsizetype findSection(QStringView name, qsizetype from = 0) const
    {
        for (qsizetype i = from; i < m_lines.size(); ++i) {
            if (m_lines[i].kind == Line::Kind::Header && !Overlong(m_lines[i].nameBytes)
                && SameName(m_lines[i].name, name))
                return i;
        }
        return -1;
    }

    // One past the last line of the section whose header is at header.
    qsizetype sectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        while (i < m_lines.size() && m_lines[i].kind != Line::Kind::Header)
            ++i;
        return i;
    }

    qsizetype findKey(qsizetype header, QStringView key) const
    {
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (m_lines[i].kind == Line::Kind::Entry && !Overlong(m_lines[i].nameBytes)
                && SameName(m_lines[i].name, key))
                return i;
        }
        return -1;
    }

    // Where a line added to the section goes: after its last line that is not blank.
    qsizetype insertionPoint(qsizetype header) const
    {
        qsizetype at = sectionEnd(header);
        while (at > header + 1 && TrimBytes(m_lines[at - 1].text).isEmpty())
            --at;
        return at;
    }

    void insert(qsizetype at, const QByteArray& text)
    {
        // A last line without its line end gets one before anything follows it.
        if (at > 0 && at == m_lines.size() && m_lines[at - 1].end.isEmpty())
            m_lines[at - 1].end = "\r\n";
        m_lines.insert(at, ParseLine(text, "\r\n"));
    }

    void append(const QByteArray& text) { insert(m_lines.size(), text); }

    // Writes the file unless nothing changed.
    WriteResult save(const QString& path, FileWritePort& files) const
    {
        if (m_unreadable)
            return WriteResult::failed(QStringLiteral("read %1: cannot read the file").arg(path));
        QByteArray bytes;
        for (const Line& line : m_lines) {
            bytes += line.text;
            bytes += line.end;
        }
        // Nothing changed (or nothing to create): no write, so a missing file stays missing.
        if (m_exists ? bytes == m_original : m_lines.isEmpty())
            return WriteResult::saved();
        return AtomicFileWriter::write(path, bytes, files);
    }

    bool exists() const { return m_exists; }

private:
    QList<Line> m_lines;
    QByteArray m_original;
    bool m_exists = false;
    bool m_unreadable = false;
};

QByteArray HeaderText(QStringView section)
{
    return '[' + GbkCodec::encode(section) + ']';
}

QByteArray EntryText(const QByteArray& key, QStringView value)
{
    return key + '=' + GbkCodec::encode(value);
}

// Drops a pair of like quotes around a value, as the profile readers always did.
QByteArrayView StripQuotes(QByteArrayView value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

void RemoveSection(Document& doc, QStringView section)
{
    for (qsizetype header; (header = doc.findSection(section)) >= 0;)
        doc.lines().remove(header, doc.sectionEnd(header) - header);
}

} // namespace

namespace {

// A name as reads compare it: its case-folded UTF-8. ASCII folds to its lower case, so the
// common names need no decoding.
std::string FoldedKey(QStringView name)
{
    name = TrimText(name);
    std::string key;
    key.reserve(std::size_t(name.size()));
    for (const QChar c : name) {
        if (c.unicode() >= 0x80)
            return name.toString().toCaseFolded().toStdString();
        key += char(c >= u'A' && c <= u'Z' ? c.unicode() + 32 : c.unicode());
    }
    return key;
}

std::string FoldedKey(QByteArrayView stored)
{
    std::string key;
    key.reserve(std::size_t(stored.size()));
    for (const char c : stored) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return DecodeName(stored).toCaseFolded().toStdString();
        key += c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
    return key;
}

// Whether GBK bytes hold only characters without case (Chinese characters, digits, signs), so
// that their folded text is their text. Letters, the symbol rows (Latin, Greek and Cyrillic
// among them), the user rows and bytes that are not GBK all say no.
bool Caseless(QByteArrayView gbk)
{
    for (qsizetype i = 0; i < gbk.size(); ++i) {
        const auto lead = static_cast<unsigned char>(gbk[i]);
        if (lead < 0x80) {
            if ((lead >= 'A' && lead <= 'Z') || (lead >= 'a' && lead <= 'z'))
                return false;
            continue;
        }
        if (lead < 0x81 || lead == 0xFF || (lead >= 0xA1 && lead <= 0xAF) || lead >= 0xF8 || i + 1 >= gbk.size())
            return false;
        const auto trail = static_cast<unsigned char>(gbk[++i]);
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF)
            return false;
    }
    return true;
}

} // namespace

// A held copy of the file's bytes. Its section headers are found at hold(); a section's keys are
// indexed the first time one of them is read, so a reader pays for the sections it reads and a
// quick scan of the rest. Not for use from two threads at once.
struct ProfileFile::Held
{
    // Folded keys in order, each with its value's bytes (trimmed); the first of a name counts.
    using Keys = std::vector<std::pair<std::string, QByteArrayView>>;

    struct Section
    {
        QByteArrayView name;
        bool caseless = false;
        qsizetype bodyStart = 0; // the bytes from the line after the header to the next header
        qsizetype bodyEnd = 0;
        mutable std::optional<std::string> folded;
        mutable std::optional<Keys> keys;
    };

    QByteArray bytes;
    std::vector<Section> sections; // every header, in file order
    // The last section looked up by the name a reader gave (-1: none of that name), since
    // readers ask for one section many times in a row.
    mutable QString lastName;
    mutable std::optional<std::ptrdiff_t> lastSection;

    // The first section of the name. Names of the same bytes match, and two caseless names
    // match only so; the others compare folded, so most files need no header decoded.
    const Section* find(QStringView name) const
    {
        if (lastSection && name == lastName)
            return *lastSection < 0 ? nullptr : &sections[std::size_t(*lastSection)];
        const QStringView trimmed = TrimText(name);
        bool encoded = false;
        const QByteArray wanted = GbkCodec::encode(trimmed, &encoded);
        const bool wantedCaseless = encoded && Caseless(wanted);
        std::optional<std::string> wantedFolded;
        lastName = name.toString();
        lastSection = -1;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const Section& section = sections[i];
            if (Overlong(section.name))
                continue;
            if (encoded && section.name == QByteArrayView(wanted)) {
                lastSection = std::ptrdiff_t(i);
                break;
            }
            if (wantedCaseless && section.caseless)
                continue;
            if (!section.folded)
                section.folded = FoldedKey(section.name);
            if (!wantedFolded)
                wantedFolded = FoldedKey(trimmed);
            if (*section.folded == *wantedFolded) {
                lastSection = std::ptrdiff_t(i);
                break;
            }
        }
        return *lastSection < 0 ? nullptr : &sections[std::size_t(*lastSection)];
    }

    std::optional<QByteArrayView> value(const Section& section, QStringView key) const
    {
        if (!section.keys) {
            Keys keys;
            ForEachLine(QByteArrayView(bytes).sliced(section.bodyStart, section.bodyEnd - section.bodyStart),
                        [&](QByteArrayView text, qsizetype) {
                            const LineParts parts = Classify(text);
                            if (parts.kind == Line::Kind::Entry && !Overlong(parts.name))
                                keys.emplace_back(FoldedKey(parts.name), parts.value);
                        });
            std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            keys.erase(
                std::unique(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                keys.end());
            section.keys = std::move(keys);
        }
        const std::string wanted = FoldedKey(key);
        const auto at = std::lower_bound(section.keys->begin(), section.keys->end(), wanted,
                                         [](const auto& entry, const std::string& k) { return entry.first < k; });
        if (at == section.keys->end() || at->first != wanted)
            return std::nullopt;
        return at->second;
    }
};

ProfileFile::ProfileFile(QString path, FileWritePort& files) : m_path(std::move(path)), m_files(&files)
{
}

std::shared_ptr<const ProfileFile::Held> ProfileFile::load() const
{
    auto held = std::make_shared<Held>();
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly))
        held->bytes = file.readAll();
    const QByteArray& bytes = held->bytes;
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    // A header is a line whose first byte after blanks is "["; the other lines wait for a read
    // of their section. ("[" as a GBK second byte follows its lead byte, never only blanks.)
    // Only the bytes before each "[" back to its line start are looked at, so a file of many
    // sections costs little more than finding its "[" bytes.
    for (qsizetype from = 0; from < size;) {
        const auto* open = static_cast<const char*>(std::memchr(data + from, '[', std::size_t(size - from)));
        if (!open)
            break;
        const qsizetype at = open - data;
        qsizetype lineStart = at;
        while (lineStart > 0 && IsBlankByte(data[lineStart - 1]))
            --lineStart;
        if (lineStart > 0 && data[lineStart - 1] != '\n') {
            from = at + 1;
            continue;
        }
        const auto* nl = static_cast<const char*>(std::memchr(open, '\n', std::size_t(size - at)));
        qsizetype textEnd = nl ? nl - data : size;
        if (nl && textEnd > at && data[textEnd - 1] == '\r')
            --textEnd;
        const qsizetype next = nl ? nl - data + 1 : size;
        const LineParts parts = Classify(QByteArrayView(data + at, textEnd - at));
        if (parts.kind == Line::Kind::Header) {
            if (!held->sections.empty())
                held->sections.back().bodyEnd = lineStart;
            held->sections.push_back({parts.name, Caseless(parts.name), next, size, {}, {}});
        }
        from = next;
    }
    return held;
}

void ProfileFile::hold()
{
    m_held = load();
}

std::optional<QByteArrayView> ProfileFile::rawValue(const Held& held, QStringView section, QStringView key)
{
    const Held::Section* found = held.find(section);
    if (!found)
        return std::nullopt;
    const std::optional<QByteArrayView> value = held.value(*found, key);
    if (!value)
        return std::nullopt;
    return StripQuotes(*value);
}

QByteArray ProfileFile::rawValue(QStringView section, QStringView key, bool* found) const
{
    const std::shared_ptr<const Held> held = m_held ? m_held : load();
    const std::optional<QByteArrayView> value = rawValue(*held, section, key);
    *found = value.has_value();
    return value ? value->toByteArray() : QByteArray();
}

QString ProfileFile::readString(QStringView section, QStringView key, int bufferBytes) const
{
    bool found = false;
    const QByteArray value = rawValue(section, key, &found);
    if (!found)
        return {};
    if (bufferBytes < 0)
        return GbkCodec::decode(GbkCodec::cut(value, kWholeBytes));
    if (bufferBytes <= 1)
        return {};
    return GbkCodec::decode(GbkCodec::cut(value, bufferBytes - 1));
}

QString ProfileFile::readWholeString(QStringView section, QStringView key) const
{
    bool found = false;
    return GbkCodec::decode(GbkCodec::cut(rawValue(section, key, &found), kWholeBytes));
}

bool ProfileFile::hasValue(QStringView section, QStringView key) const
{
    const std::shared_ptr<const Held> held = m_held ? m_held : load();
    const std::optional<QByteArrayView> value = rawValue(*held, section, key);
    return value && !value->isEmpty();
}

std::int32_t ProfileFile::readInt(QStringView section, QStringView key, std::int32_t defaultValue) const
{
    bool found = false;
    const QByteArray value = rawValue(section, key, &found);
    if (!found || value.isEmpty())
        return defaultValue;
    qsizetype i = 0;
    while (i < value.size() && IsBlankByte(value[i]))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    // 32-bit arithmetic that wraps, as the classic reader's did.
    std::uint32_t n = 0;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9')
        n = n * 10u + std::uint32_t(value[i++] - '0');
    if (negative)
        n = 0u - n;
    return static_cast<std::int32_t>(n);
}

QStringList ProfileFile::sectionNames() const
{
    return sectionNames(kWhole);
}

bool ProfileFile::isCutName(QStringView name) const
{
    const std::shared_ptr<const Held> held = m_held ? m_held : load();
    if (held->find(name))
        return false;
    for (const Held::Section& section : held->sections) {
        if (Overlong(section.name) && SameName(DecodeName(section.name), name))
            return true;
    }
    return false;
}

QList<ProfileFile::RepeatedSection> ProfileFile::repeatedSections() const
{
    QList<RepeatedSection> sections;
    QHash<QString, qsizetype> seen;
    const Document doc = Document::load(m_path);
    for (const Line& line : doc.lines()) {
        if (line.kind != Line::Kind::Header || line.nameBytes.isEmpty())
            continue;
        const QString folded = line.name.toCaseFolded();
        const auto at = seen.constFind(folded);
        if (at == seen.cend()) {
            seen.insert(folded, sections.size());
            sections.append({line.name, 1});
        } else {
            ++sections[*at].count;
        }
    }
    sections.removeIf([](const RepeatedSection& section) { return section.count < 2; });
    return sections;
}

QStringList ProfileFile::firstOfEachName(const QStringList& names)
{
    QStringList first;
    QSet<QString> seen;
    for (const QString& name : names) {
        const QString folded = name.toCaseFolded();
        if (!seen.contains(folded)) {
            seen.insert(folded);
            first.append(name);
        }
    }
    return first;
}

QStringList ProfileFile::sectionNames(int bufferBytes) const
{
    const std::shared_ptr<const Held> held = m_held ? m_held : load();
    QStringList names;
    // One byte stays for the NUL that closes the list.
    qsizetype room = qsizetype(bufferBytes) - 1;
    for (const Held::Section& section : held->sections) {
        const QByteArrayView name = section.name;
        if (name.isEmpty())
            continue;
        if (bufferBytes < 0 || name.size() + 1 <= room) {
            names.append(DecodeName(name));
            room -= name.size() + 1;
            continue;
        }
        const QByteArray part = GbkCodec::cut(name, room - 1);
        if (!part.isEmpty())
            names.append(GbkCodec::decode(part));
        break;
    }
    return names;
}

WriteResult ProfileFile::writeString(QStringView section, QStringView key, QStringView value)
{
    m_held.reset();
    for (const QString& refusal : {checkName(section), checkName(key), checkValue(value)}) {
        if (!refusal.isEmpty())
            return WriteResult::refused(refusal);
    }
    Document doc = Document::load(m_path);
    const qsizetype header = doc.findSection(section);
    if (header < 0) {
        doc.append(HeaderText(section));
        doc.append(EntryText(GbkCodec::encode(key), value));
        return doc.save(m_path, *m_files);
    }
    const qsizetype line = doc.findKey(header, key);
    if (line >= 0) {
        if (doc.lines()[line].value == GbkCodec::encode(value))
            return WriteResult::saved();
        // The key keeps the spelling it has in the file.
        const QByteArray text = EntryText(doc.lines()[line].nameBytes, value);
        const QByteArray end = doc.lines()[line].end;
        doc.lines()[line] = ParseLine(text, end);
    } else {
        doc.insert(doc.insertionPoint(header), EntryText(GbkCodec::encode(key), value));
    }
    return doc.save(m_path, *m_files);
}

WriteResult ProfileFile::deleteKey(QStringView section, QStringView key)
{
    m_held.reset();
    for (const QString& refusal : {OverlongNameRefusal(section), OverlongNameRefusal(key)}) {
        if (!refusal.isEmpty())
            return WriteResult::refused(refusal);
    }
    Document doc = Document::load(m_path);
    const qsizetype header = doc.findSection(section);
    if (header < 0)
        return WriteResult::saved();
    for (qsizetype line; (line = doc.findKey(header, key)) >= 0;)
        doc.lines().removeAt(line);
    return doc.save(m_path, *m_files);
}

WriteResult ProfileFile::deleteSection(QStringView section)
{
    m_held.reset();
    if (const QString refusal = OverlongNameRefusal(section); !refusal.isEmpty())
        return WriteResult::refused(refusal);
    Document doc = Document::load(m_path);
    RemoveSection(doc, section);
    return doc.save(m_path, *m_files);
}

namespace {

QString CheckEntries(QStringView section, const QList<ProfileEntry>& entries)
{
    QString refusal = ProfileFile::checkName(section);
    for (qsizetype i = 0; refusal.isEmpty() && i < entries.size(); ++i) {
        refusal = ProfileFile::checkName(entries[i].key);
        if (refusal.isEmpty())
            refusal = ProfileFile::checkValue(entries[i].value);
        for (qsizetype j = 0; refusal.isEmpty() && j < i; ++j) {
            if (SameName(entries[j].key, entries[i].key))
                refusal = QStringLiteral("名称“%1”重复!").arg(entries[i].key);
        }
    }
    return refusal;
}

void ReplaceSection(Document& doc, QStringView section, const QList<ProfileEntry>& entries)
{
    qsizetype header = doc.findSection(section);
    if (header < 0) {
        doc.append(HeaderText(section));
        header = doc.lines().size() - 1;
    } else {
        // Later sections of the same name would only hide behind this one.
        for (qsizetype later; (later = doc.findSection(section, header + 1)) >= 0;)
            doc.lines().remove(later, doc.sectionEnd(later) - later);
        // Blank lines before the next section stay, so the file keeps its spacing.
        const qsizetype keepFrom = doc.insertionPoint(header);
        doc.lines().remove(header + 1, keepFrom - (header + 1));
    }
    qsizetype at = header + 1;
    for (const ProfileEntry& entry : entries)
        doc.insert(at++, EntryText(GbkCodec::encode(entry.key), entry.value));
}

} // namespace

WriteResult ProfileFile::replaceSection(QStringView section, const QList<ProfileEntry>& entries)
{
    m_held.reset();
    const QString refusal = CheckEntries(section, entries);
    if (!refusal.isEmpty())
        return WriteResult::refused(refusal);
    Document doc = Document::load(m_path);
    ReplaceSection(doc, section, entries);
    return doc.save(m_path, *m_files);
}

WriteResult ProfileFile::renameSection(QStringView from, QStringView to, const QList<ProfileEntry>& entries)
{
    m_held.reset();
    QString refusal = OverlongNameRefusal(from);
    if (refusal.isEmpty())
        refusal = CheckEntries(to, entries);
    if (!refusal.isEmpty())
        return WriteResult::refused(refusal);
    Document doc = Document::load(m_path);
    for (qsizetype header; (header = doc.findSection(from)) >= 0;)
        doc.lines().remove(header, doc.sectionEnd(header) - header);
    ReplaceSection(doc, to, entries);
    return doc.save(m_path, *m_files);
}

WriteResult ProfileFile::changeSections(const QList<SectionChange>& changes)
{
    m_held.reset();
    for (const SectionChange& change : changes) {
        const QString refusal =
            change.remove ? OverlongNameRefusal(change.section) : CheckEntries(change.section, change.entries);
        if (!refusal.isEmpty())
            return WriteResult::refused(refusal);
    }
    Document doc = Document::load(m_path);
    for (const SectionChange& change : changes) {
        if (change.remove)
            RemoveSection(doc, change.section);
        else
            ReplaceSection(doc, change.section, change.entries);
    }
    return doc.save(m_path, *m_files);
}

QString ProfileFile::checkName(QStringView name)
{
    if (name.isEmpty())
        return QStringLiteral("名称不能为空!");
    if (name.contains(u'='))
        return QStringLiteral("名称中不能有“=”!");
    if (name.startsWith(u'[') || name.startsWith(u';'))
        return QStringLiteral("名称不能以“[”或“;”开头!");
    if (TrimText(name).size() != name.size())
        return QStringLiteral("名称前后不能有空格!");
    for (const QChar c : name) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return QStringLiteral("名称中不能有换行等控制字符!");
    }
    const QString bad = GbkCodec::unencodable(name);
    if (!bad.isEmpty())
        return QStringLiteral("名称中的字符“%1”无法保存，请改用其他字符!").arg(bad);
    return OverlongNameRefusal(name);
}

QString ProfileFile::checkValue(QStringView value)
{
    for (const QChar c : value) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return QStringLiteral("文字中不能有换行等控制字符!");
    }
    if (TrimText(value).size() != value.size())
        return QStringLiteral("文字前后不能有空格!");
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return QStringLiteral("文字不能以引号开头并以同样的引号结尾!");
    const QString bad = GbkCodec::unencodable(value);
    if (!bad.isEmpty())
        return QStringLiteral("文字中的字符“%1”无法保存，请改用其他字符!").arg(bad);
    if (Overlong(value))
        return QStringLiteral("文字太长，无法保存!");
    return {};
}

} // namespace halvista
