#include "setup/NameList.h"

#include "formats/TextChecks.h"

namespace halvista {

NameList::NameList(const QStringList& names, int count) : m_names(names.mid(0, count))
{
    while (m_names.size() < count)
        m_names.append(QString());
}

QString NameList::nameRefusal(const QString& name)
{
    // As the name file's lines take it, so a longer name is refused where it is typed, not at the save.
    return CheckLineItemText(name);
}

NameList::RenameResult NameList::rename(int index, int inptOk, const QString& inptText)
{
    if (index < 0 || index >= count() || inptOk != 1 || inptText.isEmpty())
        return RenameResult::Unchanged;
    if (!nameRefusal(inptText).isEmpty())
        return RenameResult::Refused;
    m_names[index] = inptText;
    return RenameResult::Renamed;
}

} // namespace halvista
