#include "main/ZoneTables.h"

#include "formats/AppPaths.h"
#include "formats/FieldRead.h"
#include "formats/ProfileFile.h"

#include <algorithm>

namespace halvista {

void ZoneTables::read()
{
    *this = ZoneTables{};

    FieldRead list(LineForm::Quoted);
    if (list.open(DataPath(QStringLiteral("fzmc.dat")))) {
        std::int16_t count = 0;
        if (list.read(count))
            GroupCount = std::max<std::int16_t>(count, 0);
        // Every name is read; only the first kZones are kept.
        for (int n = 0; n < GroupCount; ++n) {
            QString name;
            if (!list.read(name))
                break;
            if (n < kZones)
                GroupName[n] = name;
        }
    }

    const ProfileFile members(DataPath(QStringLiteral("fz.dat")));
    const int zones = std::min<int>(GroupCount, kZones);
    for (int z = 0; z < zones; ++z) {
        const QString value = members.readString(u"group", GroupName[z], kMemberBufferBytes);
        if (value.isEmpty())
            break;
        GroupMembers[z] = value;
    }
}

} // namespace halvista
