#pragma once

#include <QString>
#include <QStringView>

namespace halvista {

// Checks of text that is about to be stored. Each returns an empty text when the text
// can be stored, else a notice for the operator.

// Any stored text: it must fit in GBK and stay on one line.
QString CheckStorableText(QStringView text);

// A text stored as an item of a line file (a name in a name list, a title name): as above,
// and no longer than the line readers keep.
QString CheckLineItemText(QStringView text);

// A line item stored between double quotes: as above, and no double quote of its own.
QString CheckQuotedText(QStringView text);

// A file path or name stored in a row or a programme item: the item formats cut at
// "|", "<", ">", ",", "*", "{" and "}", and an item starting with "^" is an insert.
QString CheckStoredPath(QStringView path);

} // namespace halvista
