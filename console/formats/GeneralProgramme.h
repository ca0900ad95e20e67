#pragma once

#include "formats/FileWritePort.h"
#include "formats/PlayItem.h"
#include "formats/ProfileFile.h"
#include "formats/WriteResult.h"

#include <QString>
#include <QStringList>

namespace halvista {

// A general programme: one section of data/ListM.dat named after the programme, with
// "曲目数" (the item count, always the first key) and keyval1 … keyvaln holding the item
// texts in play order, each a ProgrammeItem or an InsertItem (those start with "^").
struct GeneralProgramme
{
    static constexpr int kMaxItems = 51;

    // Buffer sizes of the readers; kWhole reads whole (the scheduler and the grid must:
    // a cut item loses its volume).
    static constexpr int kNamesBuffer = 1024;      // programme editor, row editor
    static constexpr int kManualNamesBuffer = 255; // manual control
    static constexpr int kItemBuffer = 255;        // editor, manual control, week view
    static constexpr int kRowEditorItemBuffer = 1024;
    static constexpr int kWhole = -1;

    QStringList items; // item texts in play order

    // data/ListM.dat under the program folder.
    static QString path();

    // The section names in file order, each once.
    static QStringList names(const QString& path, int namesBuffer);
    // Names whose section the file holds more than once (only the first is read), in file order.
    static QList<ProfileFile::RepeatedSection> repeatedNames(const QString& path);
    // "曲目数" as stored, which a hand-edited file may set above 51.
    static int storedCount(const QString& path, const QString& name);

    // Reads "曲目数" and then the items 1 … n (at most 51). A missing or empty item ends
    // the reading: the items before it are kept and complete (when given) turns false.
    // A missing programme reads as an empty, complete one.
    static GeneralProgramme read(const QString& path, const QString& name, int itemBuffer, bool* complete = nullptr);

    // The items cut for the player; nullopt when an item is missing (see read) or cannot
    // be cut, since the programme cannot then be played as saved.
    static std::optional<QList<PlayItem>> playItems(const QString& path, const QString& name);

    // Replaces the programme's section whole: "曲目数" and the items. Refused (nothing
    // written) for more than 51 items, an item that does not read back as written, or a
    // name that cannot be a section name.
    static WriteResult write(const QString& path, const QString& name, const QStringList& items,
                             FileWritePort& files = SystemFileWrites());
    static WriteResult remove(const QString& path, const QString& name, FileWritePort& files = SystemFileWrites());
    // Writes the items under newName and removes the section oldName, in one write of the
    // file. Refused as write is.
    static WriteResult rename(const QString& path, const QString& oldName, const QString& newName,
                              const QStringList& items, FileWritePort& files = SystemFileWrites());

    // Empty when `name` can name a programme, else the operator's notice: it must be a
    // section name, and schedule rows name their programme in a field that ",", "{", "}",
    // "<" and ">" would cut.
    static QString checkName(QStringView name);

    // Empty when the item text reads back as written, else the operator's notice.
    static QString checkItem(QStringView itemText);
    // The text before the first "|", as the lists show an item.
    static QString listText(QStringView itemText);

    friend bool operator==(const GeneralProgramme&, const GeneralProgramme&) = default;
};

} // namespace halvista
