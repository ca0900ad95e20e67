#pragma once

#include "formats/FileWritePort.h"
#include "formats/WriteResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace halvista {

// The zone files: data/fzmc.dat (ZoneList: the zone count, then one quoted name a line; a
// zone's number is its place in this list) and data/fz.dat (ZoneMembers: section "group",
// "组数" and one key per zone name holding its member list).
class ZoneFiles
{
public:
    // A member list is read into 1255 bytes with its terminator.
    static constexpr int kMemberListBytes = 1254;

    static QString zoneListPath();
    static QString zoneMembersPath();

    // The zone names in order: as many as the count on the first line says and the file
    // holds (a name that is not there is not made up). A missing file gives none.
    static QStringList readZoneList(const QString& path);
    static QStringList readZoneList() { return readZoneList(zoneListPath()); }

    // The member list of one zone, at most kMemberListBytes bytes; empty when the file,
    // the section or the key is missing.
    static QString readMemberList(const QString& path, const QString& zoneName);
    static QString readMemberList(const QString& zoneName) { return readMemberList(zoneMembersPath(), zoneName); }

    // The terminals a member list names, in its order: "," then each member and ",". The first
    // character is taken as that opening comma, and only a piece with its closing comma counts; a
    // piece counts when it reads as a whole number (blanks around it, a sign or leading zeros
    // allowed) of a terminal 0 … 255.
    static QList<int> members(QStringView memberList);

    // Saves both files whole; members[i] belongs to names[i]. The member section goes
    // first: when it cannot be written neither file changes. Refused when a name cannot be
    // a quoted text and a key of its own.
    static WriteResult save(const QString& zoneListPath, const QString& zoneMembersPath, const QStringList& names,
                            const QStringList& members, FileWritePort& files = SystemFileWrites());
    static WriteResult save(const QStringList& names, const QStringList& members,
                            FileWritePort& files = SystemFileWrites())
    {
        return save(zoneListPath(), zoneMembersPath(), names, members, files);
    }
};

} // namespace halvista
