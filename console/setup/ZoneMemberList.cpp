/*
 * Searches and edits the comma-framed member text directly, returning a new string for each edit.
 */
#include "setup/ZoneMemberList.h"

#include "formats/ZoneFiles.h"

namespace halvista {

QString ZoneMemberList::key(int terminal)
{
    return QStringLiteral(",%1,").arg(terminal);
}

bool ZoneMemberList::contains(const QString& list, int terminal)
{
    return list.contains(key(terminal));
}

QString ZoneMemberList::appended(const QString& list, int terminal)
{
    // Needs a list that already ends in a comma: "," with 7 becomes ",7,".
    return list + QString::number(terminal) + QLatin1Char(',');
}

QString ZoneMemberList::removedFirst(const QString& list, int terminal)
{
    const QString k = key(terminal);
    const qsizetype at = list.indexOf(k);
    if (at < 0)
        return list;
    // The cut resumes at the key's closing comma: in ",15,5,25," the key ",5," is at 3, so left(3)
    // gives ",15" and mid(5) gives ",25,".
    return list.left(at) + list.mid(at + k.size() - 1);
}

std::array<bool, ZoneMemberList::kTerminals> ZoneMemberList::ticks(const QString& list)
{
    std::array<bool, kTerminals> result{};
    for (const int t : ZoneFiles::members(list))
        result[static_cast<std::size_t>(t)] = true;
    return result;
}

} // namespace halvista
