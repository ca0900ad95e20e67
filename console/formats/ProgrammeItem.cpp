/*
 * Turns a programme's file item into its stored text and back. parse cuts the text by position and
 * judges no content, so an unknown flag survives a reading. check is the strict side: it tests
 * field by field, then the joined text.
 */
#include "formats/ProgrammeItem.h"

#include "formats/NumericText.h"
#include "formats/ProfileFile.h"
#include "formats/TextChecks.h"

#include <QRegularExpression>

namespace halvista {

QString ProgrammeItem::text() const
{
    return trackPath + u'|' + playMode + wholeTrack + playSecs + u'<' + itemVolume + u'>';
}

std::optional<ProgrammeItem> ProgrammeItem::parse(QStringView text)
{
    const qsizetype bar = text.indexOf(u'|');
    const qsizetype lt = text.indexOf(u'<');
    const qsizetype gt = text.indexOf(u'>');
    // The 3 covers the bar and the two flags. In "a|A060<80>" bar is 1 and lt is 6, so playSecs
    // takes 2 characters from index 4, "60". A "<" inside the path comes before that point and
    // fails here.
    if (bar < 0 || lt < bar + 3 || gt < lt)
        return std::nullopt;
    ProgrammeItem item;
    item.trackPath = text.first(bar).toString();
    item.playMode = text.sliced(bar + 1, 1).toString();
    item.wholeTrack = text.sliced(bar + 2, 1).toString();
    item.playSecs = text.sliced(bar + 3, lt - bar - 3).toString();
    item.itemVolume = text.sliced(lt + 1, gt - lt - 1).toString();
    return item;
}

std::int32_t ProgrammeItem::playSeconds() const
{
    return LeadingInt<std::int32_t>(playSecs).value_or(0);
}

std::int16_t ProgrammeItem::wholeTrackValue() const
{
    return LeadingInt<std::int16_t>(wholeTrack).value_or(0);
}

QString ProgrammeItem::check() const
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    QString refusal = CheckStoredPath(trackPath);
    if (!refusal.isEmpty())
        return refusal;
    // Exactly one character, as for wholeTrack: parse cuts both by position, so a longer flag
    // would spill into the next field.
    if (playMode != u"A" && playMode != u"M")
        return QStringLiteral("播放方式有误!");
    if (wholeTrack != u"0" && wholeTrack != u"1")
        return QStringLiteral("整曲标志有误!");
    if (!number.match(playSecs).hasMatch())
        return QStringLiteral("时长有误!");
    for (const QChar c : itemVolume) {
        if (QStringView(u"|<>*{},").contains(c))
            return QStringLiteral("音量中不能有|<>*{},等字符!");
    }
    return ProfileFile::checkValue(text());
}

} // namespace halvista
