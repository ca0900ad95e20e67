/*
 * Converts a programme between its one-line stored value and its items, and keeps such values as
 * sections of a profile file. Reading goes from readValue through storedTexts, which only splits
 * the text, to parse, which also cuts the items. Writing runs check first and hands text() to
 * ProfileFile only when nothing is refused. Whether a second item counts is decided in one place,
 * HasSecondary, so text, parsing and checking agree on it.
 */
#include "formats/CommonProgramme.h"

#include "formats/AppPaths.h"
#include "formats/NumericText.h"
#include "formats/ProfileFile.h"

#include <cstdint>

namespace halvista {

namespace {

constexpr char16_t kValueKey[] = u"keyval";

// With any other order the secondary item is neither written, parsed nor checked.
bool HasSecondary(PlayOrder order)
{
    return order == PlayOrder::SecondaryFirst || order == PlayOrder::MainFirst;
}

} // namespace

QString CommonProgramme::text() const
{
    QString value = QString::number(int(playOrder)) + mainItem.text();
    if (HasSecondary(playOrder))
        value += u'*' + secondaryItem.text();
    return value;
}

std::optional<CommonProgramme::StoredTexts> CommonProgramme::storedTexts(QStringView value)
{
    // The emptiness test must come first, as front() needs at least one character.
    if (value.isEmpty() || !QStringView(u"012").contains(value.front()))
        return std::nullopt;
    StoredTexts texts;
    // The digit's distance from '0' is the enum's value, so PlayOrder's numbers are part of the
    // file format.
    texts.playOrder = PlayOrder(value.front().unicode() - u'0');
    texts.mainText = value.sliced(1);
    if (HasSecondary(texts.playOrder)) {
        // Only the first "*" splits: "2a*b*c" gives main "a" and secondary "b*c". For order 0 a
        // "*" stays in the main text.
        const qsizetype star = texts.mainText.indexOf(u'*');
        if (star >= 0) {
            texts.secondaryText = texts.mainText.sliced(star + 1);
            texts.mainText = texts.mainText.first(star);
        }
    }
    // Both texts are views into the caller's value, which must outlive them.
    return texts;
}

std::optional<CommonProgramme> CommonProgramme::parse(QStringView value)
{
    const std::optional<StoredTexts> texts = storedTexts(value);
    if (!texts)
        return std::nullopt;
    CommonProgramme programme;
    programme.playOrder = texts->playOrder;
    const auto mainItem = ProgrammeItem::parse(texts->mainText);
    if (!mainItem)
        return std::nullopt;
    programme.mainItem = *mainItem;
    if (HasSecondary(programme.playOrder)) {
        // The fallback applies only when there was no "*": "1a" uses "a" for both items, while
        // "1a*" passes an empty text to the item parser.
        const auto secondaryItem = ProgrammeItem::parse(texts->secondaryText.value_or(texts->mainText));
        if (!secondaryItem)
            return std::nullopt;
        programme.secondaryItem = *secondaryItem;
    }
    return programme;
}

QList<ProgrammeItem> CommonProgramme::itemsInPlayOrder() const
{
    switch (playOrder) {
    case PlayOrder::SecondaryFirst:
        return {secondaryItem, mainItem};
    case PlayOrder::MainFirst:
        return {mainItem, secondaryItem};
    case PlayOrder::MainOnly:
        break;
    }
    return {mainItem};
}

QList<PlayItem> CommonProgramme::playItems() const
{
    QList<PlayItem> entries;
    for (const ProgrammeItem& item : itemsInPlayOrder())
        entries.append(PlayItem::fromItem(item));
    return entries;
}

std::int32_t CommonProgramme::playSeconds() const
{
    // The sum is kept in 64 bits and clamped at the end, so two long items cannot overflow the
    // 32-bit result.
    std::int64_t total = 0;
    for (const ProgrammeItem& item : itemsInPlayOrder())
        total += item.playSeconds();
    return SaturatedInt<std::int32_t>(total);
}

QString CommonProgramme::check() const
{
    // The main item comes first, so its refusal is the one reported when both items have one.
    for (const ProgrammeItem* item : {&mainItem, &secondaryItem}) {
        if (item == &secondaryItem && !HasSecondary(playOrder))
            break;
        const QString refusal = item->check();
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

QString CommonProgramme::path()
{
    return DataPath(QStringLiteral("cyjm.dat"));
}

QStringList CommonProgramme::names(const QString& path, int namesBuffer)
{
    // A repeated section is never reached by its name, so it is not listed again.
    return ProfileFile::firstOfEachName(ProfileFile(path).sectionNames(namesBuffer));
}

QList<ProfileFile::RepeatedSection> CommonProgramme::repeatedNames(const QString& path)
{
    return ProfileFile(path).repeatedSections();
}

QString CommonProgramme::readValue(const QString& path, const QString& name, int valueBuffer)
{
    return ProfileFile(path).readString(name, QStringView(kValueKey), valueBuffer);
}

QStringList CommonProgramme::readValues(const QString& path, const QStringList& names, int valueBuffer)
{
    // One held ProfileFile serves all the names, where calling readValue for each would build a
    // new one every time.
    ProfileFile file(path);
    file.hold();
    QStringList values;
    values.reserve(names.size());
    for (const QString& name : names)
        values.append(file.readString(name, QStringView(kValueKey), valueBuffer));
    return values;
}

std::optional<CommonProgramme> CommonProgramme::read(const QString& path, const QString& name, int valueBuffer)
{
    return parse(readValue(path, name, valueBuffer));
}

WriteResult CommonProgramme::write(const QString& path, const QString& name, const CommonProgramme& programme,
                                   FileWritePort& files)
{
    // The name is judged before the programme, so a bad name hides any fault in the items.
    QString refusal = ProfileFile::checkName(name);
    if (refusal.isEmpty())
        refusal = programme.check();
    if (!refusal.isEmpty())
        return WriteResult::refused(refusal);
    return ProfileFile(path, files).replaceSection(name, {{QString::fromUtf16(kValueKey), programme.text()}});
}

WriteResult CommonProgramme::writeAll(const QString& path, const QList<NamedCommonProgramme>& programmes,
                                      const QStringList& removed, FileWritePort& files)
{
    // Removals are queued ahead of the programmes, so a name in both lists is deleted and then
    // added again at the end.
    QList<ProfileFile::SectionChange> changes;
    for (const QString& name : removed)
        changes.append({name, {}, true});
    for (const NamedCommonProgramme& named : programmes) {
        QString refusal = ProfileFile::checkName(named.name);
        if (refusal.isEmpty())
            refusal = named.programme.check();
        // Changes are only collected in this loop, so a refusal at any programme leaves the file
        // as it was, removals included.
        if (!refusal.isEmpty())
            return WriteResult::refused(named.name + QStringLiteral("：") + refusal);
        changes.append({named.name, {{QString::fromUtf16(kValueKey), named.programme.text()}}, false});
    }
    return ProfileFile(path, files).changeSections(changes);
}

WriteResult CommonProgramme::remove(const QString& path, const QString& name, FileWritePort& files)
{
    return ProfileFile(path, files).deleteSection(name);
}

} // namespace halvista
