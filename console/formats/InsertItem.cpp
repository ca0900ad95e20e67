/*
 * Converts an insert item between its stored text and its fields, and checks the fields before
 * they are stored. parse only splits by position, so the values it yields may still be refused by
 * check.
 */
#include "formats/InsertItem.h"

#include "formats/NumericText.h"
#include "formats/ProfileFile.h"
#include "formats/TextChecks.h"

#include <QRegularExpression>

namespace halvista {

QString InsertItem::text() const
{
    return listText() + u'|' + deviceCode + digit + playSecs;
}

std::optional<InsertItem> InsertItem::parse(QStringView text)
{
    const qsizetype bar = text.indexOf(u'|');
    // In "^Morning|0110300" the bar is at 8, so at least 13 characters are needed. Exactly 13
    // leaves playSecs empty, which parse accepts and check refuses.
    if (!isInsert(text) || bar < 0 || text.size() < bar + 5)
        return std::nullopt;
    InsertItem item;
    item.insertTitle = text.sliced(1, bar - 1).toString();
    item.deviceCode = text.sliced(bar + 1, 3).toString();
    item.digit = text.sliced(bar + 4, 1).toString();
    item.playSecs = text.sliced(bar + 5).toString();
    return item;
}

std::int32_t InsertItem::playSeconds() const
{
    // Text without a number, or a number outside 32 bits, counts as 0 seconds.
    return LeadingInt<std::int32_t>(playSecs).value_or(0);
}

QString InsertItem::check() const
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    // parse splits at the first "|", so a title "A|B" would come back as "A".
    if (insertTitle.contains(u'|'))
        return QStringLiteral("插播标题中不能有|!");
    if (deviceCode != QStringView(kCd) && deviceCode != QStringView(kCassette) && deviceCode != QStringView(kRadio)
        && deviceCode != QStringView(kNone))
        return QStringLiteral("插播音源有误!");
    if (digit != u"0" && digit != u"1")
        return QStringLiteral("整曲标志有误!");
    if (!number.match(playSecs).hasMatch())
        return QStringLiteral("时长有误!");
    const QString refusal = CheckStorableText(insertTitle);
    if (!refusal.isEmpty())
        return refusal;
    return ProfileFile::checkValue(text());
}

} // namespace halvista
