#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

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

// A programme's name, a section of its file: the scheduler cuts names at ",", "{", "}", "<"
// and ">", and the profile file refuses what a section name cannot hold.
QString CheckProgrammeName(QStringView name);

// A name no longer than a profile file keeps (ProfileFile::kWholeBytes GBK bytes), for a box that
// names a section before the whole section name is checked.
QString CheckNameLength(QStringView name);

// A table's name, which names its files and is read back from the current-table file up to
// the first "," and ".": nothing empty, no path or quoting character, no blanks around it.
QString CheckTableName(QStringView name);

// A volume typed in a box: a whole number from 0 to 100.
QString CheckVolume(QStringView text);

// The seconds a play length's minutes and seconds boxes hold, each read as a number ("1.5"
// minutes are 90 s, "abc" is 0) and the sum rounded half to even; nullopt outside 0..32767, and
// for a box whose number is no finite one ("1e400", "inf", "nan").
std::optional<std::int32_t> PlayLengthSeconds(QStringView minutes, QStringView seconds);

// The notice for a play length that PlayLengthSeconds does not take.
QString PlayLengthRefusal();

} // namespace halvista
