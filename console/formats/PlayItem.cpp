#include "formats/PlayItem.h"

#include "formats/NumericText.h"

#include <cmath>
#include <limits>

namespace halvista {

PlayItem PlayItem::fromItem(const ProgrammeItem& item)
{
    return {item.trackPath, item.playMode, item.wholeTrack, item.playSecs, item.itemVolume};
}

PlayItem PlayItem::fromInsert(const InsertItem& item)
{
    return {item.listText(), item.deviceCode, QString(), item.playSecs, QString()};
}

std::optional<std::int32_t> PlayItem::playSeconds() const
{
    return LeadingInt32(t);
}

std::optional<std::int16_t> PlayItem::volume() const
{
    const double whole = std::floor(LeadingNumber(vv));
    const bool fits =
        whole >= std::numeric_limits<std::int16_t>::min() && whole <= std::numeric_limits<std::int16_t>::max();
    return fits ? std::optional<std::int16_t>(static_cast<std::int16_t>(whole)) : std::nullopt;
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
