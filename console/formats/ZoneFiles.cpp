/*
 * Reads and saves the zone names and, in a second file, the terminals belonging to each name. The
 * two files are joined by the zone name, which is a list entry in one and a key in the other.
 * save() checks every name and member list while it builds both contents in memory, and writes
 * only after all have passed, so a refusal leaves both files as they were.
 */
#include "formats/ZoneFiles.h"

#include "formats/AppPaths.h"
#include "formats/FieldRead.h"
#include "formats/ProfileFile.h"
#include "formats/QuotedLine.h"
#include "formats/TargetMask.h"

#include <algorithm>

namespace halvista {

namespace {

const QString kSection = QStringLiteral("group");
const QString kCountKey = QStringLiteral("组数");

} // namespace

QString ZoneFiles::zoneListPath()
{
    return DataPath(QStringLiteral("fzmc.dat"));
}

QString ZoneFiles::zoneMembersPath()
{
    return DataPath(QStringLiteral("fz.dat"));
}

QStringList ZoneFiles::readZoneList(const QString& path)
{
    QStringList names;
    FieldRead reader(LineForm::Quoted);
    if (!reader.open(path))
        return names;
    std::int32_t count = 0;
    if (!reader.read(count))
        return names;
    // A zero or negative count gives an empty list, and one larger than the file holds ends at the
    // first failed read.
    for (std::int32_t i = 0; i < count; ++i) {
        QString name;
        if (!reader.read(name))
            break;
        names.append(name);
    }
    return names;
}

QString ZoneFiles::readMemberList(const QString& path, const QString& zoneName)
{
    return ProfileFile(path).readString(kSection, zoneName, kMemberListBytes + 1);
}

QList<int> ZoneFiles::members(QStringView memberList)
{
    QList<int> members;
    // ",3,17," loses its first character and splits into "3", "17" and an empty last piece.
    const QList<QStringView> pieces = memberList.mid(std::min<qsizetype>(1, memberList.size())).split(u',');
    // The last piece is skipped because no comma closes it. A list cut at the read limit could end
    // in "17" from "172", which would name another terminal.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        bool ok = false;
        const int t = pieces[i].toInt(&ok);
        // A failed toInt() returns 0, so without ok an empty piece would add terminal 0.
        // Duplicates are kept.
        if (ok && t >= 0 && t < TargetMask::kTerminals)
            members.append(t);
    }
    return members;
}

WriteResult ZoneFiles::save(const QString& zoneListPath, const QString& zoneMembersPath, const QStringList& names,
                            const QStringList& members, FileWritePort& files)
{
    QList<ProfileEntry> entries;
    entries.append({kCountKey, QString::number(names.size())});
    QuotedLine list;
    list.integer(static_cast<std::int32_t>(names.size()), true);
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString refusal = ProfileFile::checkName(names.at(i));
        if (refusal.isEmpty())
            refusal = list.text(names.at(i), true);
        // value(i) gives an empty text when members is shorter than names, where at(i) would be
        // out of range.
        if (refusal.isEmpty())
            refusal = ProfileFile::checkValue(members.value(i));
        if (!refusal.isEmpty())
            return WriteResult::refused(refusal);
        entries.append({names.at(i), members.value(i)});
    }
    // Members first: a zone list that names a zone whose members are not yet written would
    // show it empty, while members nobody names yet are harmless.
    const WriteResult section = ProfileFile(zoneMembersPath, files).replaceSection(kSection, entries);
    if (!section)
        return section;
    return list.save(zoneListPath, files);
}

} // namespace halvista
