#pragma once

#include "formats/ProfileFile.h"

#include <QString>
#include <QStringList>

class QFontMetrics;
class QLineEdit;

namespace halvista {

// A stored name may take up to ProfileFile::kWholeBytes (over a hundred thousand characters); a widget
// that lays such a text out (a box, a list or grid entry, a combo's size, a caption) stops the console
// for seconds, though it never shows more than a line. Widgets show a name's head instead: a name longer
// than kShownLength characters shows its first kShownLength and "…". The names themselves stay whole in
// the logic and the files, so a widget that shows this form is never read back for the name.
constexpr int kShownLength = 256;
inline constexpr QChar kShownMark = QChar(0x2026);

QString ShownName(const QString& name);
QStringList ShownNames(const QStringList& names);

// Even the shown form is a few thousand pixels of Chinese, and a widget that sizes itself to its text
// (a combo's entries, a check box's or option's caption, a label or status panel in a layout) would
// widen its window past the screen. Such a widget shows the shown form cut to `maxWidth` pixels with "…"
// at the end; a name that fits shows as it is.
QString ShownName(const QString& name, const QFontMetrics& metrics, int maxWidth);
QStringList ShownNames(const QStringList& names, const QFontMetrics& metrics, int maxWidth);
// The width of `characters` Chinese characters: the room a window gives a name at its normal size.
int NameRoom(const QFontMetrics& metrics, int characters);

// A box where a name is typed or pasted takes one character more than the longest name a file holds
// (every character takes a byte at least), so a longer name still reaches the check that refuses it
// instead of being cut, without a word, to one that passes: a line box's own maximum, 32767
// characters, lies far below a profile file's names.
constexpr int kNameBoxLength = ProfileFile::kWholeBytes + 1;
void TakeWholeNames(QLineEdit* box);

// A name box (a rename box the operator may edit) on a name of any length: it shows the name's shown
// form, and its "…" stands for the rest of the name. An edit that keeps the "…" at the end keeps the rest
// behind it (a change of the head); an edit that removes it, or types past it, leaves what the box shows.
class NameBoxText
{
public:
    // The box now shows `name`; returns its text.
    QString show(const QString& name);
    // The name the box stands for once the operator's edit left `boxText` in it.
    const QString& edit(const QString& boxText);
    const QString& name() const { return m_name; }

private:
    QString m_name;
    QString m_rest; // what the "…" stands for; empty when the box shows the whole name
};

} // namespace halvista
