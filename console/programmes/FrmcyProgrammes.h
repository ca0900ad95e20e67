#pragma once

#include "formats/CommonProgramme.h"
#include "formats/WriteResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace halvista {

// The common-programme editor's programmes, without the window: the list as the editor
// shows it and each programme's tracks, edited in memory; the file changes only through
// save, rename and delete. Lives outside the window, so the arrays outlast its unloading;
// each loading starts them from empty.
class FrmcyProgrammes
{
public:
    static constexpr int kMaxProgrammes = 51;

    enum class Track {
        Main,
        Secondary
    };

    struct Entry
    {
        QString name;
        CommonProgramme programme;
        // The stored value is no programme this editor can write back (missing, garbled,
        // or holding fields the format cannot carry): its section is left as it stands
        // unless the operator edits the programme.
        bool unreadable = false;
    };

    // A notice for the operator: its text, title and whether it carries the exclamation icon.
    struct Notice
    {
        QString text;
        QString title;
        bool exclamation = false;
    };

    explicit FrmcyProgrammes(QString path);

    const QString& path() const { return m_path; }
    void setPath(QString path) { m_path = std::move(path); }

    // The list and every programme read whole, in file order. Names past the 51st are
    // neither listed nor touched by any save.
    void load();
    int leftOut() const { return int(m_unlisted.size()); }

    int count() const { return int(m_entries.size()); }
    const Entry& at(int k) const { return m_entries.at(k); }
    const ProgrammeItem& track(int k, Track track) const;
    QStringList names() const;

    // A new programme at the end of the list, with both tracks on the default song; nothing
    // is written. A notice instead when the list is full, the name empty or already used
    // (letter case aside: one section holds both) or the name cannot be a section name.
    std::optional<Notice> add(const QString& name, const QString& defaultSong, const QString& programTitle);

    // The programme's new name, then the whole list written in one go: its old section
    // goes and the renamed one stands at the end of the file. On a failed write the file and
    // the list stay as they were; a name that cannot be used is refused before anything.
    WriteResult rename(int k, const QString& newName);
    // Why rename would refuse the name; empty when it takes it.
    QString renameRefusal(int k, const QString& newName) const;
    // The programme's section removed from the file at once, then from the list.
    WriteResult remove(int k);
    // Every listed programme written in one go; nullopt when there is nothing to write.
    std::optional<WriteResult> save();

    // The question to ask before a save (or, with the programme's name as it stands in the
    // file, before a rename): the file holds sections of a name more than once, and the write
    // keeps only the first. Empty when it drops nothing.
    QString dropQuestion(const QString& renamedFrom = {}) const;

    // Showing a programme fills the default song into an empty path of a track it plays.
    void fillDefaultSong(int k, const QString& defaultSong);

    void setPlayOrder(int k, PlayOrder order);
    // A chosen file: full volume, auto play, the whole track at its measured length. A
    // path the item format cannot carry is refused (notice) and changes nothing.
    QString chooseTrack(int k, Track track, const QString& path, std::int32_t measuredSeconds);
    void setAutoPlay(int k, Track track, bool autoPlay);
    void setWholeTrack(int k, Track track, bool whole, std::int32_t playSeconds);
    // From the minutes and seconds boxes; a length outside 0..32767 seconds is refused
    // (notice) and the programme keeps its former one.
    QString setPlayLength(int k, Track track, const QString& minutes, const QString& seconds);
    // A whole number 0..100, else refused (notice) and not stored.
    QString setVolume(int k, Track track, const QString& text);

private:
    ProgrammeItem& edit(int k, Track track);
    bool nameTaken(const QString& name, int except) const;
    QList<NamedCommonProgramme> writable() const;

    QString m_path;
    QList<Entry> m_entries;
    QStringList m_unlisted;
};

} // namespace halvista
