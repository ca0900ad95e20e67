/*
 * Rewrites the zone numbers in a row's "{,...,}" list through a map from old index to new index.
 * row cuts the list out and hands it to groupList, which translates or drops each number. A row
 * whose list is malformed or comes out the same yields nullopt, so a returned text differs from
 * the one passed in.
 */
#include "main/ZoneRenumbering.h"

#include <QStringList>

namespace halvista {

ZoneRenumbering::ZoneRenumbering(std::vector<int> map)
    : m_map(std::move(map))
{
}

// A negative entry, which drops its zone, also differs from its index and so counts as a change.
bool ZoneRenumbering::changesAnything() const
{
    for (std::size_t i = 0; i < m_map.size(); ++i)
        if (m_map[i] != static_cast<int>(i))
            return true;
    return false;
}

std::optional<QString> ZoneRenumbering::groupList(const QString& list) const
{
    if (!list.startsWith(QLatin1Char(',')) || !list.endsWith(QLatin1Char(',')))
        return std::nullopt;
    QString result = QStringLiteral(",");
    // A lone "," is the empty list; split would turn it into one empty number, which is refused
    // below.
    if (list.size() == 1)
        return result;
    const QStringList numbers = list.mid(1, list.size() - 2).split(QLatin1Char(','));
    for (const QString& number : numbers) {
        if (number.isEmpty())
            return std::nullopt;
        for (const QChar c : number)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        bool ok = false;
        const qlonglong zone = number.toLongLong(&ok);
        QString kept = number;
        // Numbers beyond the map, or too large for toLongLong, stay as written. With the map {0,
        // -1, 1}, ",0,1,2,7," becomes ",0,1,7,": 1 is dropped, 2 becomes 1 and 7 is kept.
        if (ok && zone < static_cast<qlonglong>(m_map.size())) {
            const int to = m_map[static_cast<std::size_t>(zone)];
            if (to < 0)
                continue;
            kept = QString::number(to);
        }
        result += kept + QLatin1Char(',');
    }
    return result;
}

std::optional<QString> ZoneRenumbering::row(const QString& row) const
{
    // The readers take the list from the first "{" to the first "}".
    const qsizetype open = row.indexOf(QLatin1Char('{'));
    const qsizetype close = row.indexOf(QLatin1Char('}'));
    if (open < 0 || close < open)
        return std::nullopt;
    const QString list = row.mid(open + 1, close - open - 1);
    const std::optional<QString> renumbered = groupList(list);
    if (!renumbered || *renumbered == list)
        return std::nullopt;
    return row.left(open + 1) + *renumbered + row.mid(close);
}

} // namespace halvista
