#pragma once

#include "formats/TargetMask.h"

#include <QString>

#include <array>

namespace halvista {

// The text form of a zone's members: "," then each 0-based terminal index and ",".
// A member is always looked for with the commas on both sides, so 5 is never found in 15.
class ZoneMemberList
{
public:
    static constexpr int kTerminals = TargetMask::kTerminals;

    static QString key(int terminal);
    static bool contains(const QString& list, int terminal);
    static QString appended(const QString& list, int terminal);
    // Drops the first occurrence and keeps one of its commas: ",15,5,25," less 5 is ",15,25,".
    static QString removedFirst(const QString& list, int terminal);
    // The terminals a list ticks, as ZoneFiles::members reads it.
    static std::array<bool, kTerminals> ticks(const QString& list);
};

} // namespace halvista
