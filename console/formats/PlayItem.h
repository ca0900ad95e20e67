#pragma once

#include "formats/InsertItem.h"
#include "formats/ProgrammeItem.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace halvista {

// One entry of a play queue: the five texts the player window takes.
//  file item:   mfilename = path, mode = "A"/"M", quan = whole-file flag, t = seconds, vv = volume
//  insert item: mfilename = "^" + title, mode = DeviceCode, t = seconds; quan and vv empty
struct PlayItem
{
    QString mfilename;
    QString mode;
    QString quan;
    QString t;
    QString vv;

    static PlayItem fromItem(const ProgrammeItem& item);
    static PlayItem fromInsert(const InsertItem& item);

    // The item cut of a programme item text. With inserts allowed (items of a general
    // programme) a text starting with "^" is cut as an insert; otherwise every text is a
    // file item (common programmes). nullopt for a text whose delimiters are missing:
    // such an item cannot be played and counts as missing.
    static std::optional<PlayItem> cut(QStringView itemText, bool insertsAllowed);

    bool isInsert() const { return InsertItem::isInsert(mfilename); }

    // The texts as the player reads them, once, here.
    // Play mode "A" starts playing at once; "M" waits for the operator.
    bool autoPlays() const { return mode == u"A"; }
    // "1": the whole track, whatever `t` says.
    bool wholeTrack() const { return quan == u"1"; }
    // The play length in seconds; nullopt when `t` holds no number that fits.
    std::optional<std::int32_t> playSeconds() const;
    // The whole part of `vv`'s leading number; nullopt beyond 16 bits (out of range, not silence).
    std::optional<std::int16_t> volume() const;

    friend bool operator==(const PlayItem&, const PlayItem&) = default;
};

} // namespace halvista
