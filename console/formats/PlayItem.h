#pragma once

#include "formats/InsertItem.h"
#include "formats/ProgrammeItem.h"

#include <QString>
#include <QStringView>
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

    friend bool operator==(const PlayItem&, const PlayItem&) = default;
};

} // namespace halvista
