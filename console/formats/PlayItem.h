#pragma once

#include "formats/InsertItem.h"
#include "formats/ProgrammeItem.h"
#include "formats/ScheduleItem.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace halvista {

// One entry of a play queue as the player window takes it: a file item or an insert, its
// texts read here, once, where the item is built from its record. Code outside formats makes
// one only through the builders below, so no player or queue reads a number out of a text.
//  file item:   mfilename = path, mode and quan the item's flags, t its seconds, vv its volume
//  insert item: mfilename = "^" + title, t its seconds; its DeviceCode reads as PlayMode::Other
struct PlayItem
{
    QString mfilename;
    PlayMode mode = PlayMode::Other;     // "A" plays at once; "M", or anything else, waits
    WholeTrack quan = WholeTrack::Other; // "1": the whole track, whatever `t` says
    std::optional<std::int32_t> t;       // seconds; nullopt when the text holds no number that fits
    std::optional<std::int16_t> vv;      // volume; nullopt beyond 16 bits (out of range, not silence)

    static PlayItem fromItem(const ProgrammeItem& item);
    static PlayItem fromInsert(const InsertItem& item);
    // A single-track row's file, as the scheduler plays it.
    static PlayItem fromRow(const ScheduleItem& row);
    // The row editor's preview of a stored row: its flag and its length are taken as numbers
    // (blanks trimmed, rounded half to even); nullopt when either is no number or lies beyond
    // 64 bits, and nothing plays.
    static std::optional<PlayItem> previewOfRow(const ScheduleItem& row);

    // The item cut of a general programme's item text: one starting with "^" is an insert,
    // any other a file item. nullopt for a text whose delimiters are missing: such an item
    // cannot be played and counts as missing.
    static std::optional<PlayItem> cut(QStringView itemText);

    // By the name, as it always was: a stored path starting with "^" runs as an insert too.
    bool isInsert() const { return InsertItem::isInsert(mfilename); }
    bool autoPlays() const { return mode == PlayMode::AtOnce; }
    bool wholeTrack() const { return quan == WholeTrack::Whole; }

    friend bool operator==(const PlayItem&, const PlayItem&) = default;
};

} // namespace halvista
