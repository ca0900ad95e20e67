/*
 * Holds a fixed number of names and renames them one at a time, refusing text that would not
 * survive storage as one GBK line.
 */
#include "main/NameList.h"

#include "formats/GbkCodec.h"

namespace halvista {

NameList::NameList(const QStringList& names, int count)
    : m_names(names.mid(0, count))
{
    // mid() cuts a longer list and this pads a shorter one: three names with a count of five gain
    // two empty ones.
    while (m_names.size() < count)
        m_names.append(QString());
}

bool NameList::isStorableName(const QString& name)
{
    // One name a line: a line end inside it would shift every later name.
    for (const QChar c : name)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return false;
    return GbkCodec::unencodable(name).isEmpty();
}

NameList::RenameResult NameList::rename(int index, int inptOk, const QString& inptText)
{
    // Cancelled or empty input counts as no change, so it is never reported as refused.
    if (index < 0 || index >= count() || inptOk != 1 || inptText.isEmpty())
        return RenameResult::Unchanged;
    if (!isStorableName(inptText))
        return RenameResult::Refused;
    m_names[index] = inptText;
    return RenameResult::Renamed;
}

} // namespace halvista
