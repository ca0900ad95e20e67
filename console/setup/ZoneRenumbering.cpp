/*
 * Applies a table of old to new zone numbers to a zone list, or to the list inside the braces of a
 * stored row. row() cuts the list out, passes it to groupList() and puts the result back between
 * the untouched ends.
 */
#include "setup/ZoneRenumbering.h"

#include "formats/GroupList.h"

namespace halvista {

ZoneRenumbering::ZoneRenumbering(std::vector<int> map) : m_map(std::move(map))
{
}

bool ZoneRenumbering::changesAnything() const
{
    for (std::size_t i = 0; i < m_map.size(); ++i)
        if (m_map[i] != static_cast<int>(i))
            return true;
    return false;
}

std::optional<QString> ZoneRenumbering::groupList(const QString& list) const
{
    const GroupList zones = GroupList::fromText(list);
    if (list.isEmpty() || !zones.isValid())
        return std::nullopt;
    const QList<int> before = zones.zones();
    QList<int> after;
    // With the map {0, -1, 1}, zones 0, 1, 2 and 5 become 0, 1 and 5: zone 1 is dropped, 2 moves
    // down, and 5 lies beyond the map and stays.
    for (const int zone : before) {
        if (zone >= static_cast<int>(m_map.size())) {
            after.append(zone);
            continue;
        }
        const int to = m_map[static_cast<std::size_t>(zone)];
        if (to >= 0)
            after.append(to);
    }
    // Returning the original text keeps its spelling, so row() sees no change and the row is not
    // rewritten.
    if (after == before)
        return list;
    return GroupList::fromZones(after).text();
}

std::optional<QString> ZoneRenumbering::row(const QString& row) const
{
    // The readers take the list from the first "{" to the first "}".
    const qsizetype open = row.indexOf(QLatin1Char('{'));
    const qsizetype close = row.indexOf(QLatin1Char('}'));
    // Also covers a missing "}", whose index -1 is below any valid open.
    if (open < 0 || close < open)
        return std::nullopt;
    const QString list = row.mid(open + 1, close - open - 1);
    const std::optional<QString> renumbered = groupList(list);
    if (!renumbered || *renumbered == list)
        return std::nullopt;
    return row.left(open + 1) + *renumbered + row.mid(close);
}

} // namespace halvista
