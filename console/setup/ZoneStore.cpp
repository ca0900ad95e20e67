/*
 * Moves the zone data between the files and a ZoneSetup. A save writes the zones first and touches
 * the schedule tables only after that has succeeded.
 */
#include "setup/ZoneStore.h"

#include "formats/WriteResult.h"
#include "formats/ZoneFiles.h"
#include "services/ConsolePorts.h"
#include "setup/ZoneTableRenumber.h"

namespace halvista {

void ZoneStore::load(ZoneSetup& setup)
{
    // Cut here as well, so member lists are read only for zones that are kept.
    const QStringList names = ZoneFiles::readZoneList().mid(0, ZoneSetup::kMaxZones);
    QStringList members;
    for (const QString& name : names)
        members.append(ZoneFiles::readMemberList(name));
    setup.load(names, members);
}

ZoneStore::SaveReport ZoneStore::save(ZoneSetup& setup)
{
    SaveReport report;
    const WriteResult written = ZoneFiles::save(setup.zoneNames(), setup.zoneMembers(), ConsoleFileWrites());
    if (!written) {
        report.failure = written.kind == WriteResult::Kind::Refused
                             ? QString::fromUtf16(kSaveFailedNotice) + QLatin1Char('\n') + written.message
                             : written.message;
        // Returns before markSaved(), so the recorded deletions remain for the next attempt.
        return report;
    }
    report.zonesSaved = true;
    if (setup.hasDeletions())
        report.failedTables = ZoneTableRenumber::apply(ZoneRenumbering(setup.renumbering()));
    // Must follow apply(), since it resets the map. It runs even when tables failed: a second pass
    // with {0, -1, 1} would drop a zone 2 already moved to 1.
    setup.markSaved();
    if (!report.failedTables.isEmpty())
        report.failure = QString::fromUtf16(kSaveFailedNotice) + QStringLiteral("\n以下作息表的分区编号未能更新: ")
                         + report.failedTables.join(QStringLiteral("、"));
    return report;
}

bool ZoneStore::zoneHoldersOpen(const ConsoleWindows& windows)
{
    const std::function<bool()>& open = windows.zoneHoldersOpen;
    // Calling an empty std::function throws, so an unset one counts as no window open.
    return open && open();
}

} // namespace halvista
