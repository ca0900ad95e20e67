/*
 * Shortens long names for widgets and rebuilds the whole name after an edit of the shortened text.
 * NameBoxText splits at the same point as ShownName, so head and rest join without loss.
 */
#include "services/ShownName.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace halvista {

namespace {

// Where the head ends: at kShownLength characters, or one earlier rather than between the halves of a
// surrogate pair.
qsizetype HeadLength(const QString& name)
{
    // Needs a name of at least 256 characters. With a high surrogate at index 255 the head is 255
    // long, and the pair moves whole into the rest.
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

QString ShownName(const QString& name, const QFontMetrics& metrics, int maxWidth)
{
    // Cut to the head first, so the font measures a few hundred characters at most.
    return metrics.elidedText(ShownName(name), Qt::ElideRight, maxWidth);
}

QStringList ShownNames(const QStringList& names, const QFontMetrics& metrics, int maxWidth)
{
    QStringList shown;
    shown.reserve(names.size());
    for (const QString& name : names)
        shown.append(ShownName(name, metrics, maxWidth));
    return shown;
}

void TakeWholeNames(QLineEdit* box)
{
    box->setMaxLength(kNameBoxLength);
}

int NameRoom(const QFontMetrics& metrics, int characters)
{
    return characters * metrics.horizontalAdvance(QChar(0x4E2D));
}

QString NameBoxText::show(const QString& name)
{
    m_name = name;
    m_rest = name.size() > kShownLength ? name.mid(HeadLength(name)) : QString();
    return ShownName(name);
}

const QString& NameBoxText::edit(const QString& boxText)
{
    // A 300-character name normally keeps 44 in m_rest, so "AB…" becomes "AB" plus those 44. The
    // rest stays until the next show, so later edits can join it again.
    if (!m_rest.isEmpty() && boxText.endsWith(kShownMark))
        m_name = boxText.chopped(1) + m_rest;
    else
        m_name = boxText;
    return m_name;
}

} // namespace halvista
