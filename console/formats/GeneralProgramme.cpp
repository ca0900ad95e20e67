/*
 * Lists, reads, checks and rewrites programmes, each kept as one section of a profile file. Both
 * write and rename first pass the name and items through SectionEntries, which calls checkName and
 * checkItem, so a refusal returns before the file is touched; only then does ProfileFile change
 * the section. In the other direction, read collects the raw item texts and playItems cuts them
 * for the player. Nothing is kept between calls.
 */
#include "formats/GeneralProgramme.h"

#include "formats/AppPaths.h"
#include "formats/ProfileFile.h"
#include "formats/TextChecks.h"

#include <algorithm>
#include <variant>

namespace halvista {

namespace {

constexpr char16_t kCountKey[] = u"曲目数";

QString ItemKey(int i)
{
    return QStringLiteral("keyval") + QString::number(i);
}

} // namespace

QString GeneralProgramme::path()
{
    return DataPath(QStringLiteral("ListM.dat"));
}

QStringList GeneralProgramme::names(const QString& path, int namesBuffer)
{
    // A repeated section is never reached by its name, so it is not listed again.
    return ProfileFile::firstOfEachName(ProfileFile(path).sectionNames(namesBuffer));
}

QList<ProfileFile::RepeatedSection> GeneralProgramme::repeatedNames(const QString& path)
{
    return ProfileFile(path).repeatedSections();
}

int GeneralProgramme::storedCount(const QString& path, const QString& name)
{
    return ProfileFile(path).readInt(name, QStringView(kCountKey));
}

GeneralProgramme GeneralProgramme::read(const QString& path, const QString& name, int itemBuffer, bool* complete)
{
    GeneralProgramme programme;
    if (complete)
        *complete = true;
    ProfileFile file(path);
    // Holding the file makes the count and the items come from one copy of it, so they belong
    // together.
    file.hold();
    // A stored 60 reads as 51 and complete stays true, since the cap is not a missing item; a
    // count of 0 or less skips the loop.
    const int count = std::min(file.readInt(name, QStringView(kCountKey)), kMaxItems);
    for (int i = 1; i <= count; ++i) {
        const QString item = file.readString(name, ItemKey(i), itemBuffer);
        // With a count of 5 and no keyval3, items 1 and 2 are returned and complete is false.
        if (item.isEmpty()) {
            if (complete)
                *complete = false;
            break;
        }
        programme.items.append(item);
    }
    return programme;
}

std::optional<QList<PlayItem>> GeneralProgramme::playItems(const QString& path, const QString& name)
{
    bool complete = false;
    const GeneralProgramme programme = read(path, name, kWhole, &complete);
    if (!complete)
        return std::nullopt;
    QList<PlayItem> entries;
    for (const QString& text : programme.items) {
        // One item that cannot be cut drops the whole list, so the player never gets a programme
        // with a gap.
        auto entry = PlayItem::cut(text);
        if (!entry)
            return std::nullopt;
        entries.append(std::move(*entry));
    }
    return entries;
}

namespace {

// The section's entries, or the refusal.
std::variant<QList<ProfileEntry>, WriteResult> SectionEntries(const QString& name, const QStringList& items)
{
    if (items.size() > GeneralProgramme::kMaxItems)
        return WriteResult::refused(QStringLiteral("容量不够，不能加了!"));
    QString refusal = GeneralProgramme::checkName(name);
    if (!refusal.isEmpty())
        return WriteResult::refused(refusal);
    // The count comes from the list itself, so it always agrees with the keyval keys appended
    // after it.
    QList<ProfileEntry> entries{{QString::fromUtf16(kCountKey), QString::number(items.size())}};
    for (qsizetype i = 0; i < items.size(); ++i) {
        refusal = GeneralProgramme::checkItem(items[i]);
        // The notice counts from 1 as the keys do: a bad items[2] is reported as item 3. The
        // refusal is filled in last, so a "%" in it is not taken for a place marker.
        if (!refusal.isEmpty())
            return WriteResult::refused(QStringLiteral("第%1项：%2").arg(i + 1).arg(refusal));
        entries.append({ItemKey(int(i) + 1), items[i]});
    }
    return entries;
}

} // namespace

WriteResult GeneralProgramme::write(const QString& path, const QString& name, const QStringList& items,
                                    FileWritePort& files)
{
    auto entries = SectionEntries(name, items);
    if (auto* refused = std::get_if<WriteResult>(&entries))
        return *refused;
    return ProfileFile(path, files).replaceSection(name, std::get<QList<ProfileEntry>>(entries));
}

WriteResult GeneralProgramme::rename(const QString& path, const QString& oldName, const QString& newName,
                                     const QStringList& items, FileWritePort& files)
{
    // Only the new name is checked here; the old one serves just to find the section.
    auto entries = SectionEntries(newName, items);
    if (auto* refused = std::get_if<WriteResult>(&entries))
        return *refused;
    return ProfileFile(path, files).renameSection(oldName, newName, std::get<QList<ProfileEntry>>(entries));
}

QString GeneralProgramme::checkName(QStringView name)
{
    return CheckProgrammeName(name);
}

WriteResult GeneralProgramme::remove(const QString& path, const QString& name, FileWritePort& files)
{
    return ProfileFile(path, files).deleteSection(name);
}

QString GeneralProgramme::checkItem(QStringView itemText)
{
    // The leading "^" alone decides which form applies: "^Morning" has no "|", so it is refused as
    // a bad insert item and never tried as a ProgrammeItem.
    if (InsertItem::isInsert(itemText)) {
        const auto insert = InsertItem::parse(itemText);
        if (!insert || insert->text() != itemText)
            return QStringLiteral("插播项有误!");
        return insert->check();
    }
    const auto item = ProgrammeItem::parse(itemText);
    if (!item || item->text() != itemText)
        return QStringLiteral("节目项有误!");
    return item->check();
}

QString GeneralProgramme::listText(QStringView itemText)
{
    // "^Morning|0110300" gives "^Morning"; a text without "|" is returned whole.
    const qsizetype bar = itemText.indexOf(u'|');
    return (bar < 0 ? itemText : itemText.first(bar)).toString();
}

} // namespace halvista
