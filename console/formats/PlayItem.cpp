#include "formats/PlayItem.h"

namespace halvista {

PlayItem PlayItem::fromItem(const ProgrammeItem& item)
{
    return {item.trackPath, item.playMode, item.wholeTrack, item.playSecs, item.itemVolume};
}

PlayItem PlayItem::fromInsert(const InsertItem& item)
{
    return {item.listText(), item.deviceCode, QString(), item.playSecs, QString()};
}

std::optional<PlayItem> PlayItem::cut(QStringView itemText, bool insertsAllowed)
{
    if (insertsAllowed && InsertItem::isInsert(itemText)) {
        if (const auto insert = InsertItem::parse(itemText))
            return fromInsert(*insert);
        return std::nullopt;
    }
    if (const auto item = ProgrammeItem::parse(itemText))
        return fromItem(*item);
    return std::nullopt;
}

} // namespace halvista
