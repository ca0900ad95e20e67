/*
 * Holds the common programmes in memory between one load of their file and the writes back to it.
 * Edits from the editor change only the entries; save, rename and remove reach the file, and load
 * replaces the entries with what it holds. An entry whose stored value could not be parsed or
 * failed its check is marked unreadable and held back from writing until an edit or a rename
 * clears the mark. Methods taking an index expect a valid one, and setters that return a text
 * return an empty one on success.
 */
#include "programmes/FrmcyProgrammes.h"

#include "formats/NumericText.h"
#include "formats/ProfileFile.h"
#include "formats/TextChecks.h"
#include "programmes/FrmcyLengthBoxes.h"
#include "services/ConsolePorts.h"
#include "services/ShownName.h"

#include <QRegularExpression>
#include <algorithm>

namespace halvista {

namespace {

// The main track has a part in every order; the secondary one drops out only under MainOnly.
bool Plays(PlayOrder order, FrmcyProgrammes::Track track)
{
    return track == FrmcyProgrammes::Track::Main || order != PlayOrder::MainOnly;
}

// The editor holds the flag and the length as numbers: "01" and " 60" come back as "1" and "60".
void HoldNumbers(ProgrammeItem& item)
{
    item.wholeTrack = QString::number(LeadingInt<std::int16_t>(item.wholeTrack).value_or(0));
    item.playSecs = QString::number(LeadingInt<std::int32_t>(item.playSecs).value_or(0));
}

// Only the path is emptied, the other fields keeping their defaults; an empty path is what
// fillDefaultSong looks for.
ProgrammeItem EmptyItem()
{
    ProgrammeItem item;
    item.trackPath.clear();
    return item;
}

} // namespace

FrmcyProgrammes::FrmcyProgrammes(QString path) : m_path(std::move(path))
{
}

void FrmcyProgrammes::load()
{
    m_entries.clear();
    m_unlisted.clear();
    const QStringList names = CommonProgramme::names(m_path, ProfileFile::kWhole);
    // Values are read only for the names that fit the list, in the same order, so a value's
    // position is also its entry's index.
    const QStringList values = CommonProgramme::readValues(
        m_path, names.first(std::min<qsizetype>(names.size(), kMaxProgrammes)), ProfileFile::kWhole);
    for (const QString& name : names) {
        if (m_entries.size() >= kMaxProgrammes) {
            // Names beyond the limit are remembered only so that nameTaken can refuse them.
            m_unlisted.append(name);
            continue;
        }
        Entry entry;
        entry.name = name;
        entry.programme.mainItem = EmptyItem();
        entry.programme.secondaryItem = EmptyItem();
        // The entry is appended last, so the current size is the index of the one being built:
        // with two entries held, this takes value 2, the third.
        if (auto programme = CommonProgramme::parse(values.value(m_entries.size()))) {
            HoldNumbers(programme->mainItem);
            if (programme->playOrder == PlayOrder::MainOnly)
                programme->secondaryItem = EmptyItem(); // not stored, so nothing of it is known
            else
                HoldNumbers(programme->secondaryItem);
            // The check sees the values after HoldNumbers, as the editor would hold them. On
            // failure the entry keeps its name and the empty items set above, not the parsed ones.
            entry.unreadable = !programme->check().isEmpty();
            if (!entry.unreadable)
                entry.programme = *programme;
        } else {
            entry.unreadable = true;
        }
        m_entries.append(entry);
    }
}

const ProgrammeItem& FrmcyProgrammes::track(int k, Track track) const
{
    const CommonProgramme& programme = m_entries.at(k).programme;
    return track == Track::Main ? programme.mainItem : programme.secondaryItem;
}

QStringList FrmcyProgrammes::names() const
{
    QStringList list;
    for (const Entry& entry : m_entries)
        list.append(entry.name);
    return list;
}

// The comparison ignores case. The entry at except is skipped, so a programme can be renamed to
// its own name in other capitals; add passes -1, which matches no index.
bool FrmcyProgrammes::nameTaken(const QString& name, int except) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (i != except && m_entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    // An unlisted section of that name would be overwritten by the next save.
    return m_unlisted.contains(name, Qt::CaseInsensitive);
}

std::optional<FrmcyProgrammes::Notice> FrmcyProgrammes::add(const QString& name, const QString& defaultSong,
                                                            const QString& programTitle)
{
    const QString title = QStringLiteral("增加");
    if (m_entries.size() >= kMaxProgrammes)
        return Notice{QStringLiteral("容量不够，不能加了!"), title, true};
    if (name.isEmpty())
        return Notice{QStringLiteral("节目名称不能为空!"), title, false};
    if (const QString refusal = CheckProgrammeName(name); !refusal.isEmpty())
        return Notice{refusal, title, false};
    if (nameTaken(name, -1))
        return Notice{ShownName(name) + QStringLiteral("已存在于列表中!"), programTitle, false};
    Entry entry;
    entry.name = name;
    // Under MainOnly the secondary track is not played, yet it gets the default song too, ready
    // for a change of order.
    entry.programme.playOrder = PlayOrder::MainOnly;
    entry.programme.mainItem.trackPath = defaultSong;
    entry.programme.secondaryItem.trackPath = defaultSong;
    m_entries.append(entry);
    return std::nullopt;
}

// Unreadable entries are left out, so the empty items standing in for their values are never
// passed on for writing.
QList<NamedCommonProgramme> FrmcyProgrammes::writable() const
{
    QList<NamedCommonProgramme> list;
    for (const Entry& entry : m_entries) {
        if (!entry.unreadable)
            list.append({entry.name, entry.programme});
    }
    return list;
}

QString FrmcyProgrammes::renameRefusal(int k, const QString& newName) const
{
    if (newName.isEmpty())
        return QStringLiteral("节目名称不能为空!");
    if (const QString refusal = CheckProgrammeName(newName); !refusal.isEmpty())
        return refusal;
    if (nameTaken(newName, k))
        return ShownName(newName) + QStringLiteral("已存在于列表中!");
    return {};
}

// Writes every readable entry, not just the renamed one, so unsaved edits elsewhere in the list go
// to the file as well. The old name is handed over separately because the list no longer contains
// it.
WriteResult FrmcyProgrammes::rename(int k, const QString& newName)
{
    if (const QString refusal = renameRefusal(k, newName); !refusal.isEmpty())
        return WriteResult::refused(refusal);
    Entry& entry = m_entries[k];
    const Entry before = entry;
    entry.name = newName;
    // Renamed, it is written as the editor holds it.
    entry.unreadable = false;
    const WriteResult result = CommonProgramme::writeAll(m_path, writable(), {before.name}, ConsoleFileWrites());
    // A failed write restores the whole entry, its unreadable mark included, so the list does not
    // show a name the file never got.
    if (!result)
        entry = before;
    return result;
}

// The file comes first: if that fails, the entry stays in the list. On success the entries after k
// move down by one, so indexes held by a caller are out of date.
WriteResult FrmcyProgrammes::remove(int k)
{
    const WriteResult result = CommonProgramme::remove(m_path, m_entries.at(k).name, ConsoleFileWrites());
    if (result)
        m_entries.removeAt(k);
    return result;
}

// An empty list returns nullopt without touching the file, which callers must tell apart from a
// failed write.
std::optional<WriteResult> FrmcyProgrammes::save()
{
    if (m_entries.isEmpty())
        return std::nullopt;
    return CommonProgramme::writeAll(m_path, writable(), {}, ConsoleFileWrites());
}

QString FrmcyProgrammes::dropQuestion(const QString& renamedFrom) const
{
    // A rename also affects the section under the old name, so repeats of that name are asked
    // about too.
    QStringList written = renamedFrom.isEmpty() ? QStringList() : QStringList{renamedFrom};
    for (const NamedCommonProgramme& named : writable())
        written.append(named.name);
    QStringList dropped;
    for (const ProfileFile::RepeatedSection& repeat : CommonProgramme::repeatedNames(m_path)) {
        // The first section is the one kept, so a name found three times is reported with 2 to be
        // dropped.
        if (written.contains(repeat.name, Qt::CaseInsensitive))
            dropped.append(QStringLiteral("“%1”：后面的%2段").arg(ShownName(repeat.name)).arg(repeat.count - 1));
    }
    if (dropped.isEmpty())
        return {};
    return QStringLiteral(
               "常用节目文件中有同名的节目，只有第一段被读入和播放。保存将删去以下重复的段落：\n%1\n是否保存？")
        .arg(dropped.join(u'\n'));
}

// Asking for the item already clears the unreadable mark, and the next save then writes the entry
// as held here. Setters therefore validate their input first, so that a refusal leaves the entry
// as it was.
ProgrammeItem& FrmcyProgrammes::edit(int k, Track track)
{
    Entry& entry = m_entries[k];
    entry.unreadable = false;
    return track == Track::Main ? entry.programme.mainItem : entry.programme.secondaryItem;
}

void FrmcyProgrammes::fillDefaultSong(int k, const QString& defaultSong)
{
    Entry& entry = m_entries[k];
    // Works on the entry directly instead of through edit, which would clear the mark and let a
    // merely displayed programme be written.
    if (entry.unreadable || defaultSong.isEmpty())
        return;
    for (Track track : {Track::Main, Track::Secondary}) {
        ProgrammeItem& item = track == Track::Main ? entry.programme.mainItem : entry.programme.secondaryItem;
        // An empty secondary path stays empty under MainOnly, where it is not played.
        if (item.trackPath.isEmpty() && Plays(entry.programme.playOrder, track))
            item.trackPath = defaultSong;
    }
}

void FrmcyProgrammes::setPlayOrder(int k, PlayOrder order)
{
    Entry& entry = m_entries[k];
    entry.unreadable = false;
    entry.programme.playOrder = order;
}

// A new file resets the track's other settings too: full volume, automatic start and the whole
// track, with the measured length as play length.
QString FrmcyProgrammes::chooseTrack(int k, Track track, const QString& path, std::int32_t measuredSeconds)
{
    if (const QString refusal = CheckStoredPath(path); !refusal.isEmpty())
        return refusal;
    ProgrammeItem& item = edit(k, track);
    item.trackPath = path;
    item.itemVolume = QStringLiteral("100");
    item.playMode = QStringLiteral("A");
    item.wholeTrack = QStringLiteral("1");
    item.playSecs = QString::number(measuredSeconds);
    return {};
}

void FrmcyProgrammes::setAutoPlay(int k, Track track, bool autoPlay)
{
    edit(k, track).playMode = autoPlay ? QStringLiteral("A") : QStringLiteral("M");
}

// The length is stored whichever way the flag goes, so the caller must pass the one that fits the
// new setting.
void FrmcyProgrammes::setWholeTrack(int k, Track track, bool whole, std::int32_t playSeconds)
{
    ProgrammeItem& item = edit(k, track);
    item.wholeTrack = whole ? QStringLiteral("1") : QStringLiteral("0");
    item.playSecs = QString::number(playSeconds);
}

QString FrmcyProgrammes::setPlayLength(int k, Track track, const QString& minutes, const QString& seconds)
{
    // Boxes holding "3" and "05" are stored as "185"; a refused length leaves the stored one in
    // place.
    const auto secs = PlayLengthSeconds(minutes, seconds);
    if (!secs)
        return PlayLengthRefusal();
    edit(k, track).playSecs = QString::number(*secs);
    return {};
}

QString FrmcyProgrammes::setVolume(int k, Track track, const QString& text)
{
    if (const QString refusal = CheckVolume(text); !refusal.isEmpty())
        return refusal;
    edit(k, track).itemVolume = QString::number(text.toInt());
    return {};
}

} // namespace halvista
