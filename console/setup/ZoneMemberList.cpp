#include "setup/ZoneMemberList.h"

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
    return list + QString::number(terminal) + QLatin1Char(',');
}

QString ZoneMemberList::removedFirst(const QString& list, int terminal)
{
    const QString k = key(terminal);
    const qsizetype at = list.indexOf(k);
    if (at < 0)
        return list;
    return list.left(at) + list.mid(at + k.size() - 1);
}

std::array<bool, ZoneMemberList::kTerminals> ZoneMemberList::ticks(const QString& list)
{
    std::array<bool, kTerminals> result{};
    // The first character is the list's leading comma; each member is the text before the next one.
    qsizetype from = 1;
    while (from <= list.size()) {
        const qsizetype comma = list.indexOf(QLatin1Char(','), from);
        if (comma < 0)
            break;
        bool ok = false;
        const int t = list.mid(from, comma - from).trimmed().toInt(&ok);
        if (ok && t >= 0 && t < kTerminals)
            result[static_cast<std::size_t>(t)] = true;
        from = comma + 1;
    }
    return result;
}

} // namespace halvista
