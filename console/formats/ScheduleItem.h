#pragma once

#include "formats/GroupList.h"
#include "formats/TargetMask.h"
#include "formats/TimeSpan.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace halvista {

// What a row's flags say. The text stays in the row as read; a text that is none of the known
// values reads as Other, so nothing acts on it and the row is written back as it was.
enum class SourceSel {
    Main,      // "0": the console plays
    Auxiliary, // "1"
    Other
};
enum class ProgKind {
    SingleTrack, // "0"
    Common,      // "1"
    General,     // "2"
    Other
};
enum class PlayMode {
    AtOnce,   // "A": starts at once
    LoadOnly, // "M"
    Other
};
enum class WholeTrack {
    Part,  // "0": only playSecs
    Whole, // "1": the whole file
    Other
};
enum class HasEndTime {
    No,  // "0"
    Yes, // "1": the row ends at the end of its TimeSpan
    Other
};

// The flags' texts as values, wherever a row or a programme item holds them.
PlayMode ReadPlayMode(QStringView text);
WholeTrack ReadWholeTrack(QStringView text);

// One row of a day: eleven fields each followed by ",", then "{" GroupList "}<"
// ItemVolume ">". Nothing is escaped, so no field may hold ",", and no value "{", "}",
// "<" or ">".
struct ScheduleItem
{
    QString sourceSel = QStringLiteral("0"); // "0" main source (the console plays), "1" auxiliary
    TimeSpan timeSpan;
    QString itemName;
    QString progName;                       // section in cyjm.dat (kind "1") or ListM.dat (kind "2")
    QString progKind = QStringLiteral("0"); // "0" single track, "1" common, "2" general programme
    QString trackPath;
    QString playMode = QStringLiteral("A");   // "A" start at once, "M" load only
    QString wholeTrack = QStringLiteral("1"); // "1" whole file, "0" playSecs only
    QString playSecs = QStringLiteral("0");
    TargetMask targetMask;
    QString hasEndTime = QStringLiteral("0"); // "1" the row ends at the end of timeSpan
    GroupList groupList;
    QString itemVolume = QStringLiteral("100");

    QString text() const;

    // The flags as values.
    halvista::SourceSel source() const;
    halvista::ProgKind kind() const;
    halvista::PlayMode mode() const;
    halvista::WholeTrack whole() const;
    halvista::HasEndTime endFlag() const;

    // Reads a row text field by field: the volume between the first "<" and the first
    // ">", the zones between the first "{" and the first "}", then the text before that
    // "{" split at its commas, each field taken only with its closing comma and fields
    // after the eleventh dropped. What the row does not yield stays empty. A row whose
    // TimeSpan does not come out as 12 digits is no row (nullopt).
    static std::optional<ScheduleItem> parse(QStringView row);
    // The week view's display reading: the whole row split at every comma, its first
    // eleven pieces the fields (a piece without its comma counts too); the zones and the
    // volume are not read and stay empty. nullopt as above.
    static std::optional<ScheduleItem> parseShown(QStringView row);

    // Empty when every reader will take the row as written, else the operator's notice.
    QString check() const;

    friend bool operator==(const ScheduleItem&, const ScheduleItem&) = default;
};

} // namespace halvista
