/*
 * Builds, searches and renumbers a list of zone numbers held as comma-framed text. Changes go
 * through numbers: withoutZone reads them with zones and has fromZones write the text anew, so its
 * result is sorted and free of repeats.
 */
#include "formats/GroupList.h"

#include <QRegularExpression>
#include <algorithm>

namespace halvista {

GroupList GroupList::fromZones(QList<int> zones)
{
    std::sort(zones.begin(), zones.end());
    zones.erase(std::unique(zones.begin(), zones.end()), zones.end());
    QString text = QStringLiteral(",");
    // Negative numbers are dropped: 3, -1, 3, 0 becomes ",0,3,".
    for (const int zone : zones) {
        if (zone >= 0)
            text += QString::number(zone) + u',';
    }
    return GroupList(text);
}

bool GroupList::contains(int zone) const
{
    // The commas on both sides keep zone 1 from being found in ",12,".
    return m_text.contains(u',' + QString::number(zone) + u',');
}

QList<int> GroupList::zones() const
{
    QList<int> zones;
    for (const QStringView part : QStringView(m_text).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int zone = part.toInt(&ok);
        // contains() also turns away "+1" and "01", which name no zone.
        if (ok && zone >= 0 && contains(zone))
            zones.append(zone);
    }
    std::sort(zones.begin(), zones.end());
    zones.erase(std::unique(zones.begin(), zones.end()), zones.end());
    return zones;
}

bool GroupList::isValid() const
{
    static const QRegularExpression form(QStringLiteral("^(,([0-9]+,)*)?$"));
    return form.match(m_text).hasMatch();
}

GroupList GroupList::withoutZone(int deleted) const
{
    QList<int> kept;
    for (const int zone : zones()) {
        // Deleting zone 1 turns ",0,1,3," into ",0,2,".
        if (zone != deleted)
            kept.append(zone > deleted ? zone - 1 : zone);
    }
    return fromZones(kept);
}

} // namespace halvista
