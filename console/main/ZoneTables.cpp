#include "main/ZoneTables.h"

#include "formats/ZoneFiles.h"

#include <algorithm>

namespace halvista {

void ZoneTables::read()
{
    *this = ZoneTables{};

    // Every name is read; only the first kZones are kept.
    const QStringList names = ZoneFiles::readZoneList();
    GroupCount = std::int16_t(std::min<qsizetype>(names.size(), 32767));
    const int zones = std::min<int>(GroupCount, kZones);
    for (int z = 0; z < zones; ++z)
        GroupName[z] = names[z];

    // Each zone by its own name: a zone whose key is lost has no members, and the zones after it
    // keep theirs, so rows naming them still switch their loudspeakers.
    for (int z = 0; z < zones; ++z)
        GroupMembers[z] = ZoneFiles::readMemberList(GroupName[z]);
}

} // namespace halvista
