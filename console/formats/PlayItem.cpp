#include "formats/PlayItem.h"

#include "formats/NumericText.h"

#include <cmath>

namespace halvista {

namespace {

// The five texts read the way the player has always read them.
PlayItem Read(const QString& mfilename, QStringView mode, QStringView quan, QStringView t, QStringView vv)
{
    PlayItem item;
    item.mfilename = mfilename;
    item.mode = ReadPlayMode(mode);
    item.quan = ReadWholeTrack(quan);
    item.t = LeadingInt<std::int32_t>(t);
    // The whole part of the leading number, not rounded.
    item.vv = FittingInt<std::int16_t>(std::floor(LeadingNumber(vv)));
    return item;
}

// A stored flag or length taken as a number, as the row editor's preview takes it.
std::optional<QString> NumberText(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Beyond 64 bits (the infinities and NaN too) it is no number the preview can take.
    const std::optional<qint64> n = FittingInt<qint64>(RoundHalfEven(v));
    if (!n)
        return std::nullopt;
    return QString::number(*n);
}

} // namespace

PlayItem PlayItem::fromItem(const ProgrammeItem& item)
{
    return Read(item.trackPath, item.playMode, item.wholeTrack, item.playSecs, item.itemVolume);
}

PlayItem PlayItem::fromInsert(const InsertItem& item)
{
    return Read(item.listText(), item.deviceCode, {}, item.playSecs, {});
}

PlayItem PlayItem::fromRow(const ScheduleItem& row)
{
    return Read(row.trackPath, row.playMode, row.wholeTrack, row.playSecs, row.itemVolume);
}

std::optional<PlayItem> PlayItem::previewOfRow(const ScheduleItem& row)
{
    const auto quan = NumberText(row.wholeTrack);
    const auto t = NumberText(row.playSecs);
    if (!quan || !t)
        return std::nullopt;
    return Read(row.trackPath, row.playMode, *quan, *t, row.itemVolume);
}

std::optional<PlayItem> PlayItem::cut(QStringView itemText)
{
    if (InsertItem::isInsert(itemText)) {
        if (const auto insert = InsertItem::parse(itemText))
            return fromInsert(*insert);
        return std::nullopt;
    }
    if (const auto item = ProgrammeItem::parse(itemText))
        return fromItem(*item);
    return std::nullopt;
}

} // namespace halvista
