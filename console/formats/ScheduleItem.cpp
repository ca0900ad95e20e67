/*
 * Converts a day's row between its text and its fields, and tells whether a row can be stored.
 * text writes the fields in a fixed order; parse and parseShown find them again by that order,
 * both starting from a blank item and both giving up when the time span cannot be read. The flags
 * are kept as text and turned into enum values on request. check refuses characters that would
 * move a delimiter, then tests the finished text by ProfileFile's value rules.
 */
#include "formats/ScheduleItem.h"

#include "formats/ProfileFile.h"
#include "formats/TextChecks.h"

#include <QList>
#include <algorithm>
#include <iterator>

namespace halvista {

QString ScheduleItem::text() const
{
    // This order is the format: the cases in parse and the pointer table in parseShown follow it
    // place by place, so a change here needs the same change in both.
    const QString fields[] = {sourceSel, timeSpan.text(), itemName, progName,          progKind,  trackPath,
                              playMode,  wholeTrack,      playSecs, targetMask.text(), hasEndTime};
    QString row;
    for (const QString& field : fields)
        row += field + u',';
    return row + u'{' + groupList.text() + QStringLiteral("}<") + itemVolume + u'>';
}

SourceSel ScheduleItem::source() const
{
    // The match is exact, here and in the other flag readers: "00" or " 0" is Other, not Main.
    if (sourceSel == u"0")
        return SourceSel::Main;
    if (sourceSel == u"1")
        return SourceSel::Auxiliary;
    return SourceSel::Other;
}

ProgKind ScheduleItem::kind() const
{
    if (progKind == u"0")
        return ProgKind::SingleTrack;
    if (progKind == u"1")
        return ProgKind::Common;
    if (progKind == u"2")
        return ProgKind::General;
    return ProgKind::Other;
}

PlayMode ReadPlayMode(QStringView text)
{
    if (text == u"A")
        return PlayMode::AtOnce;
    if (text == u"M")
        return PlayMode::LoadOnly;
    return PlayMode::Other;
}

WholeTrack ReadWholeTrack(QStringView text)
{
    if (text == u"0")
        return WholeTrack::Part;
    if (text == u"1")
        return WholeTrack::Whole;
    return WholeTrack::Other;
}

PlayMode ScheduleItem::mode() const
{
    return ReadPlayMode(playMode);
}

WholeTrack ScheduleItem::whole() const
{
    return ReadWholeTrack(wholeTrack);
}

HasEndTime ScheduleItem::endFlag() const
{
    if (hasEndTime == u"0")
        return HasEndTime::No;
    if (hasEndTime == u"1")
        return HasEndTime::Yes;
    return HasEndTime::Other;
}

namespace {

// A row before reading: every field empty, so what the text does not yield stays empty.
ScheduleItem EmptyItem()
{
    // A new ScheduleItem starts with usable defaults such as playMode "A". Without the clearing, a
    // row cut short before that field would read as AtOnce instead of Other.
    ScheduleItem item;
    item.sourceSel.clear();
    item.progKind.clear();
    item.playMode.clear();
    item.wholeTrack.clear();
    item.playSecs.clear();
    item.targetMask = TargetMask::fromText(QString());
    item.hasEndTime.clear();
    item.groupList = GroupList::fromText(QString());
    item.itemVolume.clear();
    return item;
}

} // namespace

std::optional<ScheduleItem> ScheduleItem::parse(QStringView row)
{
    ScheduleItem item = EmptyItem();

    const qsizetype lt = row.indexOf(u'<');
    const qsizetype gt = row.indexOf(u'>');
    // In "{}<80>" lt is 2 and gt is 5, so 2 characters are taken from index 3, "80". With "<>" the
    // length is 0 and the volume is empty.
    if (lt >= 0 && gt > lt)
        item.itemVolume = row.sliced(lt + 1, gt - lt - 1).toString();

    const qsizetype open = row.indexOf(u'{');
    const qsizetype close = row.indexOf(u'}');
    if (open >= 0 && close > open)
        item.groupList = GroupList::fromText(row.sliced(open + 1, close - open - 1));
    // Cutting at "{" keeps commas in the zones or the volume from being counted as field ends. A
    // row without "{" is split whole.
    QStringView rest = open >= 0 ? row.first(open) : row;

    std::optional<TimeSpan> span;
    for (int field = 1; field <= 11; ++field) {
        const qsizetype comma = rest.indexOf(u',');
        // What follows the last comma is no field. A row that stops after "1" in the eighth place,
        // with no comma, leaves wholeTrack empty.
        if (comma < 0)
            break;
        const QString value = rest.first(comma).toString();
        rest = rest.sliced(comma + 1);
        switch (field) {
        case 1:
            item.sourceSel = value;
            break;
        case 2:
            span = TimeSpan::fromText(value);
            break;
        case 3:
            item.itemName = value;
            break;
        case 4:
            item.progName = value;
            break;
        case 5:
            item.progKind = value;
            break;
        case 6:
            item.trackPath = value;
            break;
        case 7:
            item.playMode = value;
            break;
        case 8:
            item.wholeTrack = value;
            break;
        case 9:
            item.playSecs = value;
            break;
        case 10:
            item.targetMask = TargetMask::fromText(value);
            break;
        case 11:
            item.hasEndTime = value;
            break;
        }
    }
    // span is unset when the row ends before its second comma, or when fromText turned the text
    // down.
    if (!span)
        return std::nullopt;
    item.timeSpan = *span;
    return item;
}

std::optional<ScheduleItem> ScheduleItem::parseShown(QStringView row)
{
    ScheduleItem item = EmptyItem();
    const QList<QStringView> pieces = row.split(u',');
    QString span;
    // The null slot is the tenth field, the target mask, which is no QString and is converted in
    // the loop instead.
    QString* const fields[] = {&item.sourceSel, &span,           &item.itemName,  &item.progName,
                               &item.progKind,  &item.trackPath, &item.playMode,  &item.wholeTrack,
                               &item.playSecs,  nullptr,         &item.hasEndTime};
    // The smaller count guards both ends: a short row fills only the fields it has, and pieces
    // after the eleventh are ignored. In a row made by text(), the twelfth starts with "{".
    for (qsizetype i = 0; i < std::min<qsizetype>(pieces.size(), std::size(fields)); ++i) {
        if (fields[i])
            *fields[i] = pieces[i].toString();
        else
            item.targetMask = TargetMask::fromText(pieces[i]);
    }
    const std::optional<TimeSpan> parsed = TimeSpan::fromText(span);
    if (!parsed)
        return std::nullopt;
    item.timeSpan = *parsed;
    return item;
}

QString ScheduleItem::check() const
{
    const QString fields[] = {sourceSel, itemName,   progName, progKind,  trackPath,
                              playMode,  wholeTrack, playSecs, hasEndTime};
    // An item name "Bell, noon" would read back as itemName "Bell" and progName " noon", with each
    // later field one place off.
    for (const QString& field : fields) {
        for (const QChar c : field) {
            if (QStringView(u",{}<>").contains(c))
                return QStringLiteral("作息项的名称、节目名及文件名中不能有,{}<>等字符!");
        }
    }
    // A comma is allowed here, unlike in the fields above, because the volume is found by its
    // angle brackets and stands after the eleven fields.
    for (const QChar c : itemVolume) {
        if (QStringView(u"{}<>").contains(c))
            return QStringLiteral("音量中不能有{}<>等字符!");
    }
    if (!targetMask.isValid())
        return QStringLiteral("作息项的终端设置有误!");
    if (!groupList.isValid())
        return QStringLiteral("作息项的分区设置有误!");
    if (!progName.isEmpty()) {
        const QString refusal = ProfileFile::checkName(progName);
        if (!refusal.isEmpty())
            return refusal;
    }
    // An empty path is accepted, but one that is present must pass the path check.
    if (!trackPath.isEmpty()) {
        const QString refusal = CheckStoredPath(trackPath);
        if (!refusal.isEmpty())
            return refusal;
    }
    return ProfileFile::checkValue(text());
}

} // namespace halvista
