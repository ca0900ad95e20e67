#pragma once

#include "formats/FileWritePort.h"
#include "formats/PlayItem.h"
#include "formats/PlayOrder.h"
#include "formats/ProgrammeItem.h"
#include "formats/WriteResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace halvista {

struct NamedCommonProgramme;

// A common programme: the value of key "keyval" in the programme's section of
// data/cyjm.dat: the PlayOrder digit, the main item and, for orders 1 and 2, "*" and the
// secondary item, e.g. "2/srv/bell.wav|A1183<100>*/srv/notice.wav|M045<80>".
// The main item is always stored first.
struct CommonProgramme
{
    static constexpr int kNamesBuffer = 255; // editor, manual control
    static constexpr int kRowEditorNamesBuffer = 1024;
    static constexpr int kValueBuffer = 255; // editor, manual control, week view
    static constexpr int kRowEditorValueBuffer = 1024;
    static constexpr int kWhole = -1; // the scheduler and the grid

    PlayOrder playOrder = PlayOrder::MainOnly;
    ProgrammeItem mainItem;
    ProgrammeItem secondaryItem; // not stored with MainOnly

    QString text() const;

    // The value's order and item texts before the items are cut: the main item's text is the
    // rest of the value for order 0 or without "*", the secondary's what follows the "*"
    // (nullopt for order 0 or without "*"). nullopt when the first character is not "0", "1"
    // or "2" (an empty value included).
    struct StoredTexts
    {
        PlayOrder playOrder = PlayOrder::MainOnly;
        QStringView mainText;
        std::optional<QStringView> secondaryText;
    };
    static std::optional<StoredTexts> storedTexts(QStringView value);

    // nullopt when storedTexts finds no order or an item cannot be cut. Orders 1 and 2
    // without "*" take the main item for both.
    static std::optional<CommonProgramme> parse(QStringView value);

    // The items in the order they play.
    QList<ProgrammeItem> itemsInPlayOrder() const;
    QList<PlayItem> playItems() const;
    // The seconds the programme plays: the PlaySecs of the items it plays.
    std::int32_t playSeconds() const;

    QString check() const;

    // data/cyjm.dat under the program folder.
    static QString path();
    // The section names in file order, each once.
    static QStringList names(const QString& path, int namesBuffer);
    // The stored value, empty when the section or key is missing.
    static QString readValue(const QString& path, const QString& name, int valueBuffer);
    // The stored values of these programmes in this order, from one reading of the file.
    static QStringList readValues(const QString& path, const QStringList& names, int valueBuffer);
    static std::optional<CommonProgramme> read(const QString& path, const QString& name, int valueBuffer);
    // Replaces the section whole with the one key "keyval"; a new programme goes to the
    // end of the file. Refused (nothing written) when the value would not read back.
    static WriteResult write(const QString& path, const QString& name, const CommonProgramme& programme,
                             FileWritePort& files = SystemFileWrites());
    static WriteResult remove(const QString& path, const QString& name, FileWritePort& files = SystemFileWrites());

    // One write of the file for a whole library: the sections `removed` go first, then each
    // programme's section is replaced where it stands or added at the end, in list order.
    // Refused whole (the notice names the programme) when one would not read back.
    static WriteResult writeAll(const QString& path, const QList<NamedCommonProgramme>& programmes,
                                const QStringList& removed = {}, FileWritePort& files = SystemFileWrites());

    friend bool operator==(const CommonProgramme& a, const CommonProgramme& b) { return a.text() == b.text(); }
};

// A programme of the library with its section name.
struct NamedCommonProgramme
{
    QString name;
    CommonProgramme programme;
};

} // namespace halvista
