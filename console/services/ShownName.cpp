#include "services/ShownName.h"

namespace halvista {

namespace {

// Where the head ends: at kShownLength characters, or one earlier rather than between the halves of a
// surrogate pair.
qsizetype HeadLength(const QString& name)
{
    qsizetype head = kShownLength;
    if (name.at(head - 1).isHighSurrogate())
        --head;
    return head;
}

} // namespace

QString ShownName(const QString& name)
{
    if (name.size() <= kShownLength)
        return name;
    return name.left(HeadLength(name)) + kShownMark;
}

QStringList ShownNames(const QStringList& names)
{
    QStringList shown;
    shown.reserve(names.size());
    for (const QString& name : names)
        shown.append(ShownName(name));
    return shown;
}

QString NameBoxText::show(const QString& name)
{
    m_name = name;
    if (name.size() <= kShownLength) {
        m_rest.clear();
        return name;
    }
    const qsizetype head = HeadLength(name);
    m_rest = name.mid(head);
    return name.left(head) + kShownMark;
}

const QString& NameBoxText::edit(const QString& boxText)
{
    if (!m_rest.isEmpty() && boxText.endsWith(kShownMark))
        m_name = boxText.chopped(1) + m_rest;
    else
        m_name = boxText;
    return m_name;
}

} // namespace halvista
