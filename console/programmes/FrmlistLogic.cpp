/*
 * Keeps the state of a programme editor apart from its widgets. The lines in m_face.List1 and the
 * records in m_items run in parallel by index, so whatever adds, moves or deletes a line must do
 * the same to its record. Opening a programme fills both from the file, the box handlers change
 * the record of the current line, and saving joins the two again through itemText(). Nothing
 * reaches the programme file before a save, rename or delete. m_storedCount carries a partial read
 * from opening to saving, where the operator must agree to the loss.
 */
#include "programmes/FrmlistLogic.h"

#include "formats/AppPaths.h"
#include "formats/GeneralProgramme.h"
#include "formats/InsertItem.h"
#include "formats/NameLists.h"
#include "formats/NumericText.h"
#include "formats/ProfileFile.h"
#include "formats/ProgrammeItem.h"
#include "formats/TextChecks.h"
#include "formats/TimeTexts.h"
#include "services/ConsolePorts.h"
#include "services/ShownName.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>
#include <optional>

namespace halvista {

namespace {

const QString kLengthOutOfRange = QStringLiteral("时长超出范围，未作修改!");

// A length computed from boxes: whole seconds, halves to even, within [0, limit].
std::optional<std::int32_t> WholeSeconds(double value, std::int32_t limit)
{
    // Rounding comes before the range check, so 2.5 becomes 2 and 3.5 becomes 4. A value too large
    // for 32 bits yields no number and is refused instead of wrapping round.
    const std::optional<std::int32_t> secs = FittingInt<std::int32_t>(RoundHalfEven(value));
    if (!secs || *secs < 0 || *secs > limit)
        return std::nullopt;
    return secs;
}

// A file item plays at most what a play-length field holds (PlayLengthSeconds); an insert runs
// by the clock for any stored count (its hour box alone spins to 10 hours).
constexpr std::int32_t kMaxInsertSecs = std::numeric_limits<std::int32_t>::max();

// An insert's hours, minutes and seconds boxes as a length; nullopt beyond its range or when a box
// holds no finite number ("1e400" and "inf" would read as 0).
std::optional<std::int32_t> InsertSeconds(const QString& hours, const QString& minutes, const QString& seconds)
{
    for (const QString* box : {&hours, &minutes, &seconds}) {
        if (!LeadingNumberIsFinite(*box))
            return std::nullopt;
    }
    // Boxes 1, 2 and 3 give 3600 + 120 + 3 = 3723 seconds. An hour box of 600000 gives 2160000000,
    // above the limit of 2147483647, and is refused.
    return WholeSeconds(LeadingNumber(hours) * 3600 + LeadingNumber(minutes) * 60 + LeadingNumber(seconds),
                        kMaxInsertSecs);
}

// Minutes before the ":" and the two digits after it, as the boxes show a length.
void SplitMinSec(const QString& text, QString* minutes, QString* seconds)
{
    *minutes = text.left(text.indexOf(u':'));
    *seconds = text.right(2);
}

QString DeviceCodeOf(int option)
{
    // The option numbers run opposite to the character positions in the code, which showItem()
    // maps back with 2 - i. An Op of -1, no option chosen, falls to the default.
    switch (option) {
    case 0:
        return QString::fromUtf16(InsertItem::kRadio);
    case 1:
        return QString::fromUtf16(InsertItem::kCassette);
    case 2:
        return QString::fromUtf16(InsertItem::kCd);
    default:
        return QString::fromUtf16(InsertItem::kNone);
    }
}

} // namespace

// The default song is held by reference, like the two ports, so the caller's string must outlive
// this object and a later change to it is seen here.
FrmlistLogic::FrmlistLogic(PlayerPort& player, PromptsPort& prompts, const QString& defaultSong)
    : m_player(player), m_prompts(prompts), m_defaultSong(defaultSong)
{
    // Empty slots: no flags, no volume, no length.
    m_items.fill(ProgrammeItem{QString(), QString(), QStringLiteral("0"), QStringLiteral("0"), QString()});
}

void FrmlistLogic::Form_Load()
{
    // Only the face, the move flag and the partial-read mark start afresh; m_items is left as it
    // was.
    m_face = FrmlistFace{};
    m_moveOn = false;
    m_storedCount = -1;
    const QStringList devices = NameLists::readInsertDeviceNames();
    // A shorter list of device names leaves the remaining captions at the face's defaults.
    for (int i = 0; i < 3 && i < devices.size(); ++i)
        m_face.OpCaption[std::size_t(i)] = devices[i];
    // The first programme is opened at once, so the items are on show without a click. With no
    // programmes the face stays empty.
    m_face.Combo1 = GeneralProgramme::names(GeneralProgramme::path(), GeneralProgramme::kWhole);
    if (!m_face.Combo1.isEmpty())
        Combo1_Click(0);
}

void FrmlistLogic::Form_Unload()
{
    m_player.showFrmPlay();
}

// ---------------------------------------------------------------- programmes

void FrmlistLogic::Combo1_Click(int index)
{
    // The old lines go first, so a refused index leaves no items on show and none current.
    m_face.List1.clear();
    m_face.List1Index = -1;
    if (index < 0 || index >= m_face.Combo1.size())
        return;
    m_face.Combo1Index = index;
    const QString name = m_face.Combo1[index];
    m_face.TxtM = name;

    // Read whole: what the editor shows it writes back.
    bool complete = true;
    const GeneralProgramme programme =
        GeneralProgramme::read(GeneralProgramme::path(), name, GeneralProgramme::kWhole, &complete);
    // The count the file states is fetched apart from the items, to be compared below with what
    // could be read.
    const int stored = GeneralProgramme::storedCount(GeneralProgramme::path(), name);
    int n = 0;
    for (const QString& text : programme.items) {
        ProgrammeItem& entry = m_items[std::size_t(n)];
        // An insert reuses the record of a file item: its device code goes into playMode and its
        // digit into wholeTrack.
        if (InsertItem::isInsert(text)) {
            const auto insert = InsertItem::parse(text);
            if (!insert) {
                // One unreadable item ends the reading. The entries before it stay, those after it
                // are not loaded, and the programme counts as read partly.
                complete = false;
                break;
            }
            entry.trackPath = insert->listText();
            entry.playMode = insert->deviceCode;
            entry.wholeTrack = QString::number(insert->digitFlag());
            entry.playSecs = QString::number(insert->playSeconds());
        } else {
            const auto file = ProgrammeItem::parse(text);
            if (!file) {
                complete = false;
                break;
            }
            entry = *file;
            // Flag and length are replaced by the numbers read from them, so a later save writes
            // these numbers and not the file's original wording.
            entry.wholeTrack = QString::number(file->wholeTrackValue());
            entry.playSecs = QString::number(file->playSeconds());
        }
        // Line and record are added in the same pass, which keeps List1[n] and m_items[n] the same
        // entry.
        m_face.List1.append(GeneralProgramme::listText(text));
        ++n;
    }
    // Of the slots past the last entry only the length is reset.
    for (int k = n; k < kMaxItems; ++k)
        m_items[std::size_t(k)].playSecs = QStringLiteral("0");
    // A stated count of 60 exceeds the 51 slots, so 60 is kept and readPartly() turns true. With
    // 20 stated and every item read the mark is -1, and saving asks nothing about missing items.
    m_storedCount = (!complete || stored > kMaxItems) ? stored : -1;

    // An empty programme has no current item; List1Index stays at -1 from above.
    if (m_face.List1.isEmpty())
        return;
    openFirstItem();
}

void FrmlistLogic::openFirstItem()
{
    // An insert has no file to measure, and showItem() returns before it would use the path.
    if (isInsertLine(0)) {
        showItem(0, {});
        return;
    }
    // The default song goes into the record only. The line in List1 stays empty, and since
    // itemText() takes the path from the line, the substitute is not saved.
    ProgrammeItem& first = m_items[0];
    if (first.trackPath.isEmpty())
        first.trackPath = m_defaultSong;
    showItem(0, first.trackPath);
}

void FrmlistLogic::Command5_Click()
{
    // Closing the dialog without confirming counts as an empty name.
    const PromptsPort::TextAnswer answer = m_prompts.inputText(m_dialogParent, QStringLiteral("增加节目标题"), {});
    const QString name = answer.inptOk == 1 ? answer.inptText : QString();
    if (name.isEmpty()) {
        refuse(QStringLiteral("节目标题不能为空!"), QStringLiteral("增加"));
        return;
    }
    // Section names match without regard to case, so a name differing only in case is taken.
    for (const QString& existing : std::as_const(m_face.Combo1)) {
        if (existing.compare(name, Qt::CaseInsensitive) == 0) {
            refuse(ShownName(name) + QStringLiteral("已存在于列表中!"), QCoreApplication::applicationName());
            return;
        }
    }
    // The refusal is a message text; an empty one means the name may be used.
    const QString refusal = GeneralProgramme::checkName(name);
    if (!refusal.isEmpty()) {
        refuse(refusal, QStringLiteral("增加"));
        return;
    }
    m_face.List1.clear();
    // The new name is added to the list in memory only. It is then opened the way an existing
    // programme is, and the file gets it with the first save.
    m_face.Combo1.append(name);
    Combo1_Click(int(m_face.Combo1.size()) - 1);
}

void FrmlistLogic::Command2_Click()
{
    if (m_face.Combo1Index < 0)
        return;
    // A null second argument means a plain save under the listed name. The text in TxtM plays no
    // part here.
    writeProgramme(m_face.Combo1[m_face.Combo1Index], nullptr);
}

void FrmlistLogic::Command6_Click()
{
    const int index = m_face.Combo1Index;
    if (index < 0)
        return;
    const QString name = m_face.TxtM;
    if (name.isEmpty()) {
        refuse(QStringLiteral("节目标题不能为空!"), QStringLiteral("输入"));
        return;
    }
    for (int j = 0; j < m_face.Combo1.size(); ++j) {
        // The programme's own entry is skipped, so changing only the case, "News" to "NEWS", is
        // not taken for a clash with itself.
        if (j != index && m_face.Combo1[j].compare(name, Qt::CaseInsensitive) == 0) {
            refuse(ShownName(name) + QStringLiteral("已存在于列表中!"), QCoreApplication::applicationName());
            return;
        }
    }
    const QString refusal = GeneralProgramme::checkName(name);
    if (!refusal.isEmpty()) {
        refuse(refusal, QStringLiteral("输入"));
        return;
    }
    // This must be a copy, since the list entry is overwritten below. The entry changes only after
    // a successful write, so a refused or failed rename leaves the list in step with the file.
    const QString oldName = m_face.Combo1[index];
    if (writeProgramme(name, &oldName))
        m_face.Combo1[index] = name;
}

// Checks, questions and writing for both save and rename. Every check and question comes before
// the write, so a no from the operator leaves the file untouched.
bool FrmlistLogic::writeProgramme(const QString& name, const QString* renamedFrom)
{
    // A damaged file's name past the bound is listed cut and its programme is never read; written under
    // the cut name, it would stand beside the long one as a new, different programme.
    if (ProfileFile(GeneralProgramme::path()).isCutName(name)) {
        notice(QStringLiteral("节目名称在文件中长于%1字节，只读入了前面部分，不能按此名称保存!")
                   .arg(ProfileFile::kWholeBytes));
        return false;
    }
    if (readPartly() && !agreeToPartialSave())
        return false;
    // In a rename the repeated sections stand under the old name, so that is the one looked up.
    if (!agreeToDrop(renamedFrom ? *renamedFrom : name))
        return false;
    QStringList items;
    // Items are built in list order from the lines and records as they are now, so unsaved edits
    // go along with a rename too.
    for (int k = 0; k < itemCount() && k < kMaxItems; ++k)
        items.append(itemText(k));
    const QString path = GeneralProgramme::path();
    const WriteResult result = renamedFrom
                                   ? GeneralProgramme::rename(path, *renamedFrom, name, items, ConsoleFileWrites())
                                   : GeneralProgramme::write(path, name, items, ConsoleFileWrites());
    if (!result.ok()) {
        notice(result.message);
        return false;
    }
    // The file now holds what the editor shows, so the next save need not ask about missing items.
    // A failed write returns earlier and keeps the mark.
    m_storedCount = -1;
    notice(QStringLiteral("数据已保存"));
    return true;
}

bool FrmlistLogic::agreeToPartialSave()
{
    // Asked only while readPartly() holds, so the stored count is a real one and not -1.
    return m_prompts.confirm(
        m_dialogParent,
        QStringLiteral("节目“%1”读入时有项目缺失（共%2项，读入%3项），保存后缺失的项目将不再保留。是否保存？")
            .arg(ShownName(m_face.Combo1[m_face.Combo1Index]))
            .arg(m_storedCount)
            .arg(itemCount()));
}

bool FrmlistLogic::agreeToDrop(const QString& storedName)
{
    // Writing the programme replaces its first section and drops the later ones of its name.
    for (const ProfileFile::RepeatedSection& repeat : GeneralProgramme::repeatedNames(GeneralProgramme::path())) {
        if (repeat.name.compare(storedName, Qt::CaseInsensitive) != 0)
            continue;
        // The first match settles the answer. With a count of 3 the message says that 2 later
        // sections will be removed. A name without repeats falls through to true and no question
        // is asked.
        return m_prompts.confirm(
            m_dialogParent,
            QStringLiteral("节目“%1”在节目文件中有%2段，只有第一段被读入和播放。保存将删去后面的%3段。是否保存？")
                .arg(ShownName(repeat.name))
                .arg(repeat.count)
                .arg(repeat.count - 1));
    }
    return true;
}

void FrmlistLogic::Command4_Click()
{
    const int index = m_face.Combo1Index;
    if (index < 0)
        return;
    // The file is changed first. If that fails, the list and the open programme stay as they are.
    const WriteResult result =
        GeneralProgramme::remove(GeneralProgramme::path(), m_face.Combo1[index], ConsoleFileWrites());
    if (!result.ok()) {
        notice(QStringLiteral("无法删除数据 "));
        return;
    }
    m_face.List1.clear();
    m_face.List1Index = -1;
    m_face.Combo1.removeAt(index);
    m_face.Combo1Index = -1;
    // The mark belonged to the deleted programme and must not carry over when no other one is left
    // to open.
    m_storedCount = -1;
    if (m_face.Combo1.isEmpty())
        return;
    Combo1_Click(0);
    notice(QStringLiteral("数据已删除"));
}

void FrmlistLogic::Timer1_Timer()
{
    // Each tick sums the total afresh, so edits to lengths show without every handler updating the
    // label.
    Command10_Click();
}

// ---------------------------------------------------------------- items

QString FrmlistLogic::itemText(int k) const
{
    const ProgrammeItem& entry = m_items[std::size_t(k)];
    const QString& line = m_face.List1[k];
    // The line decides the kind of item, and mid(1) takes off the "^" that marks an insert in the
    // list.
    if (InsertItem::isInsert(line)) {
        // The digit after the code is read by no one; it stays a digit.
        return InsertItem{line.mid(1), entry.playMode,
                          entry.wholeTrackValue() == 1 ? QStringLiteral("1") : QStringLiteral("0"), entry.playSecs}
            .text();
    }
    // The list's line is the path written, even where the preview plays the default song.
    return ProgrammeItem{line, entry.playMode, entry.wholeTrack, entry.playSecs, entry.itemVolume}.text();
}

bool FrmlistLogic::isInsertLine(int k) const
{
    // There is no bounds check here, so k must be a valid line; callers test the index or a
    // non-empty list first.
    return InsertItem::isInsert(m_face.List1[k]);
}

int FrmlistLogic::currentFileItem() const
{
    const int k = m_face.List1Index;
    // The range tests must stand before isInsertLine(), which indexes the list directly. The
    // result -1 tells the box handlers to leave the records alone.
    return k >= 0 && k < itemCount() && !isInsertLine(k) ? k : -1;
}

int FrmlistLogic::currentInsertItem() const
{
    const int k = m_face.List1Index;
    return k >= 0 && k < itemCount() && isInsertLine(k) ? k : -1;
}

void FrmlistLogic::List1_Click(int index)
{
    if (index < 0 || index >= itemCount()) {
        m_face.List1Index = -1;
        return;
    }
    // The line itself is measured, while openFirstItem() may pass the default song instead.
    showItem(index, m_face.List1[index]);
}

// Fills the controls from entry k. Nothing is written back: showing an item never changes it.
void FrmlistLogic::showItem(int k, const QString& measurePath)
{
    m_face.List1Index = k;
    const ProgrammeItem& entry = m_items[std::size_t(k)];
    if (isInsertLine(k)) {
        m_face.Tcb = m_face.List1[k].mid(1);
        // Characters 1 to 3 of the code stand for the CD, the cassette deck and the radio tuner.
        for (int i = 0; i < 3; ++i) {
            const int option = 2 - i;
            // A source that is on selects its option, and one that is off clears the option only
            // if it was selected. With Op at 2 and only the cassette on, the steps give -1, then
            // 1, then leave 1. If several are on, the lowest option wins.
            if (!InsertItem::sourceOff(entry.playMode, i))
                m_face.Op = option;
            else if (m_face.Op == option)
                m_face.Op = -1;
        }
        const std::int32_t s = entry.playSeconds();
        // The reverse of InsertSeconds(): 3723 seconds show as 1, 2 and 3.
        m_face.TH = QString::number(s / 3600);
        m_face.TM = QString::number(s % 3600 / 60);
        m_face.TS = QString::number(s % 60);
        m_face.TxtYL.clear();
        m_face.Frame1Enabled = false;
        m_face.Command8 = FrmlistFace::kItemPreview;
        return;
    }

    m_face.Frame1Enabled = true;
    const std::int32_t whole = m_player.measureSeconds(measurePath);
    m_face.TxtYL = entry.itemVolume;
    SplitMinSec(SecsToMinSec(whole).trimmed(), &m_face.TxtQH, &m_face.TxtQS);
    // The spin limits follow the measured length. A file of 45 seconds allows 0 minutes and up to
    // 45 seconds; one of 200 seconds, shown as 3:20, allows 3 minutes and up to 59 seconds.
    if (whole < 60) {
        m_face.UpDHMax = 0;
        m_face.UpDSMax = SaturatedInt<int>(LeadingNumber(m_face.TxtQS));
    } else {
        m_face.UpDHMax = SaturatedInt<int>(LeadingNumber(m_face.TxtQH));
        m_face.UpDSMax = 59;
    }
    SplitMinSec(SecsToMinSec(entry.playSeconds()), &m_face.TxtH, &m_face.TxtS);
    m_face.Check1 = entry.mode() == PlayMode::AtOnce;
    m_face.Check2 = entry.wholeTrackValue() == 1;
    // A track played whole takes its length from the file, so the length boxes are locked while
    // Check2 is set.
    m_face.playLengthEnabled = !m_face.Check2;
    // Showing a file item ends what player 0 is playing, so the preview button can go back to its
    // starting caption.
    m_player.stopPlayer0();
    m_face.Command8 = FrmlistFace::kItemPreview;
}

void FrmlistLogic::UpDown1_UpClick()
{
    moveItem(-1);
}

void FrmlistLogic::UpDown1_DownClick()
{
    moveItem(+1);
}

void FrmlistLogic::moveItem(int step)
{
    // While this is set, Check1_Click, Check2_Click and Op_Click store nothing, so a control
    // changing during the swap cannot write into the wrong record.
    m_moveOn = true;
    const int k = m_face.List1Index;
    const int to = k + step;
    // Moving the first entry up gives a target of -1 and the last one down gives itemCount(); both
    // are ignored, as is a move without a current entry.
    if (k < 0 || k >= itemCount() || to < 0 || to >= itemCount()) {
        m_moveOn = false;
        return;
    }
    m_face.List1.swapItemsAt(k, to);
    std::swap(m_items[std::size_t(k)], m_items[std::size_t(to)]);
    m_moveOn = false;
    // The moved entry stays the current one at its new place.
    showItem(to, m_face.List1[to]);
}

void FrmlistLogic::Command3_Click(QList<int> selected)
{
    if (m_face.List1Index < 0)
        return;
    // Highest index first, so a removal does not shift the ones still to come: with 1 and 3
    // selected, 3 goes while 1 keeps its place. Duplicates are dropped, or a second removal at the
    // same index would take the following entry.
    std::sort(selected.begin(), selected.end(), std::greater<>());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    for (const int index : std::as_const(selected)) {
        if (index < 0 || index >= itemCount())
            continue;
        // The count is taken before the line goes, because the records still need the old length.
        // Deleting index 1 of 4 copies records 2 and 3 down one place, and slot 3 keeps its old
        // content.
        const int n = itemCount();
        m_face.List1.removeAt(index);
        for (int j = index; j + 1 < n; ++j)
            m_items[std::size_t(j)] = m_items[std::size_t(j + 1)];
    }
    m_face.List1Index = -1;
}

void FrmlistLogic::Command10_Click()
{
    if (m_face.List1.isEmpty())
        return;
    // Summed in 64 bits, since 51 inserts of the greatest length would overflow 32.
    std::int64_t total = 0;
    for (int k = 0; k < itemCount(); ++k)
        total += m_items[std::size_t(k)].playSeconds();
    m_face.L17 = QStringLiteral("总时长：") + SecsToHms(QString::number(total));
}

// ---------------------------------------------------------------- file items

void FrmlistLogic::Command1_Click(const QString& folder, const QString& fileName)
{
    // Tested before the line is appended, as there is no record slot for a 52nd entry.
    if (itemCount() >= kMaxItems) {
        notice(kFull, QStringLiteral("增加"));
        return;
    }
    if (fileName.isEmpty())
        return;
    const QString path = folder + u'/' + fileName;
    const QString refusal = CheckStoredPath(path);
    if (!refusal.isEmpty()) {
        refuse(refusal, QStringLiteral("增加"));
        return;
    }
    m_face.List1.append(path);
    // After the append the last line's index is also the index of its record. All five fields are
    // set, so nothing of the slot's earlier entry survives.
    ProgrammeItem& entry = m_items[std::size_t(itemCount() - 1)];
    entry.trackPath = path;
    entry.playMode = QStringLiteral("A");
    entry.wholeTrack = QStringLiteral("1");
    entry.playSecs = QString::number(m_player.measureSeconds(path));
    entry.itemVolume = QStringLiteral("100");
}

void FrmlistLogic::Check1_Click(bool checked)
{
    m_face.Check1 = checked;
    const int k = currentFileItem();
    if (k < 0 || m_moveOn)
        return;
    m_items[std::size_t(k)].playMode = checked ? QStringLiteral("A") : QStringLiteral("M");
}

void FrmlistLogic::Check2_Click(bool checked)
{
    const bool was = m_face.Check2;
    m_face.Check2 = checked;
    const int k = currentFileItem();
    if (k < 0 || m_moveOn)
        return;
    ProgrammeItem& entry = m_items[std::size_t(k)];
    // Playing whole takes over the measured length. If those boxes give no valid length, the
    // stored one stays.
    if (checked) {
        entry.wholeTrack = QStringLiteral("1");
        m_face.playLengthEnabled = false;
        if (const auto secs = PlayLengthSeconds(m_face.TxtQH, m_face.TxtQS))
            entry.playSecs = QString::number(*secs);
        m_face.TxtH = m_face.TxtQH;
        m_face.TxtS = m_face.TxtQS;
        return;
    }
    // The typed length must be valid before the flag may change. On refusal the tick is put back
    // and wholeTrack is still what it was.
    if (!setPlaySecsFromBoxes()) {
        m_face.Check2 = was;
        refuse(PlayLengthRefusal(), QStringLiteral("输入"));
        return;
    }
    entry.wholeTrack = QStringLiteral("0");
    m_face.playLengthEnabled = true;
}

bool FrmlistLogic::setPlaySecsFromBoxes()
{
    const auto secs = PlayLengthSeconds(m_face.TxtH, m_face.TxtS);
    if (!secs)
        return false;
    // Needs a current file item, which the callers check first; an index of -1 would fall outside
    // the array. Boxes 3 and 20 store 200.
    m_items[std::size_t(currentFileItem())].playSecs = QString::number(*secs);
    return true;
}

void FrmlistLogic::TxtH_Change(const QString& text)
{
    const QString was = m_face.TxtH;
    // The new text goes into the face first because the length is computed from both boxes there.
    // If the length is refused, the old text returns and the record has not been touched.
    m_face.TxtH = text;
    if (currentFileItem() >= 0 && !setPlaySecsFromBoxes()) {
        m_face.TxtH = was;
        refuse(PlayLengthRefusal(), QStringLiteral("输入"));
    }
}

void FrmlistLogic::TxtS_Change(const QString& text)
{
    const QString was = m_face.TxtS;
    m_face.TxtS = text;
    if (currentFileItem() >= 0 && !setPlaySecsFromBoxes()) {
        m_face.TxtS = was;
        refuse(PlayLengthRefusal(), QStringLiteral("输入"));
    }
}

void FrmlistLogic::TxtYL_Change(const QString& text)
{
    const QString was = m_face.TxtYL;
    m_face.TxtYL = text;
    const int k = m_face.List1Index;
    // An empty box is a volume still being typed; it stores nothing.
    if (k < 0 || k >= itemCount() || text.isEmpty())
        return;
    if (const QString refusal = CheckVolume(text); !refusal.isEmpty()) {
        // The box goes back to its last text before the message appears; the record still holds
        // the earlier volume.
        m_face.TxtYL = was;
        refuse(refusal, QStringLiteral("输入"));
        return;
    }
    m_items[std::size_t(k)].itemVolume = text;
}

void FrmlistLogic::TxtYL_Finished()
{
    const int k = currentFileItem();
    // The record is a sound source for this, because an empty text is not stored while typing.
    if (k >= 0 && m_face.TxtYL.isEmpty())
        m_face.TxtYL = m_items[std::size_t(k)].itemVolume;
}

void FrmlistLogic::Command12_Click()
{
    // Takes the same path as typing, so the value is checked and stored for the current item.
    TxtYL_Change(QStringLiteral("100"));
}

void FrmlistLogic::Command8_Click()
{
    const int k = currentFileItem();
    if (k < 0)
        return;
    // The button's caption is the only record of whether a preview runs, so each press must switch
    // it.
    if (m_face.Command8 == FrmlistFace::kItemPreview) {
        m_face.Command8 = FrmlistFace::kItemPreviewStop;
        m_player.takePlayer0();
        m_player.showFrmPlay();
        // PlayFrom 1 stands for nobody, so it is set before the item starts and no queue receives
        // the hand-back.
        m_player.setPlayFrom(1);
        // The record is played, so changes to length, flag or volume can be heard before they are
        // saved.
        m_player.ToPlay(PlayItem::fromItem(m_items[std::size_t(k)]));
        return;
    }
    m_face.Command8 = FrmlistFace::kItemPreview;
    m_player.hideFrmPlay();
    m_player.takePlayer0();
    m_player.stopPlayer0();
}

void FrmlistLogic::Command11_Click(const QString& folder, const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    if (m_face.Command11 == FrmlistFace::kFilePreview) {
        m_player.showFrmPlay();
        m_face.Command11 = FrmlistFace::kFilePreviewStop;
        const QString path = folder + u'/' + fileName;
        // The whole file plays ("1"), so the length is only passed along.
        const std::int32_t secs = m_player.measureSeconds(path);
        m_player.ToPlay(PlayItem::fromItem({.trackPath = path, .playSecs = QString::number(secs)}));
        m_player.setPlayerName(ShownFileName(path));
        return;
    }
    m_face.Command11 = FrmlistFace::kFilePreview;
    m_player.takePlayer0();
    m_player.stopPlayer0();
}

void FrmlistLogic::File1_Click()
{
    // Another file was picked: the running preview ends and the button returns to its start
    // caption, so the next press plays the new choice.
    m_face.Command11 = FrmlistFace::kFilePreview;
    m_player.takePlayer0();
    m_player.stopPlayer0();
}

// ---------------------------------------------------------------- insert items

bool FrmlistLogic::setInsertSecsFromBoxes()
{
    const auto secs = InsertSeconds(m_face.TH, m_face.TM, m_face.TS);
    if (!secs)
        return false;
    // Needs a current insert item, checked by the three box handlers before they call this.
    m_items[std::size_t(currentInsertItem())].playSecs = QString::number(*secs);
    return true;
}

void FrmlistLogic::TH_Change(const QString& text)
{
    const QString was = m_face.TH;
    m_face.TH = text;
    if (currentInsertItem() >= 0 && !setInsertSecsFromBoxes()) {
        m_face.TH = was;
        refuse(kLengthOutOfRange, QStringLiteral("输入"));
    }
}

void FrmlistLogic::TM_Change(const QString& text)
{
    const QString was = m_face.TM;
    m_face.TM = text;
    if (currentInsertItem() >= 0 && !setInsertSecsFromBoxes()) {
        m_face.TM = was;
        refuse(kLengthOutOfRange, QStringLiteral("输入"));
    }
}

void FrmlistLogic::TS_Change(const QString& text)
{
    const QString was = m_face.TS;
    m_face.TS = text;
    if (currentInsertItem() >= 0 && !setInsertSecsFromBoxes()) {
        m_face.TS = was;
        refuse(kLengthOutOfRange, QStringLiteral("输入"));
    }
}

void FrmlistLogic::Op_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    m_face.Op = index;
    // The choice stays in the face even without a current insert, where Command9_Click() picks it
    // up for a new one.
    const int k = currentInsertItem();
    if (k < 0 || m_moveOn)
        return;
    m_items[std::size_t(k)].playMode = DeviceCodeOf(index);
}

QString FrmlistLogic::deviceCode() const
{
    return DeviceCodeOf(m_face.Op);
}

void FrmlistLogic::Command9_Click()
{
    if (m_face.Tcb.isEmpty())
        return;
    if (itemCount() >= kMaxItems) {
        notice(kFull, QStringLiteral("增加"));
        return;
    }
    // Only the text and the device code are under test here; the two zeros fill the other fields,
    // and the length is checked separately below.
    const QString refusal = InsertItem{m_face.Tcb, deviceCode(), QStringLiteral("0"), QStringLiteral("0")}.check();
    if (!refusal.isEmpty()) {
        refuse(refusal, QStringLiteral("增加"));
        return;
    }
    const auto secs = InsertSeconds(m_face.TH, m_face.TM, m_face.TS);
    if (!secs) {
        refuse(kLengthOutOfRange, QStringLiteral("增加"));
        return;
    }
    const QString line = u'^' + m_face.Tcb;
    m_face.List1.append(line);
    // No entry is current afterwards, so typing the next insert into the same boxes does not alter
    // the one just added.
    m_face.List1Index = -1;
    ProgrammeItem& entry = m_items[std::size_t(itemCount() - 1)];
    entry.trackPath = line;
    entry.playMode = deviceCode();
    entry.playSecs = QString::number(*secs);
}

// ---------------------------------------------------------------- messages

void FrmlistLogic::notice(const QString& text, const QString& title)
{
    // The port takes the title before the text, the reverse of this method's own order.
    m_prompts.notice(m_dialogParent, title, text, QMessageBox::Warning);
}

// The input checks show no icon.
void FrmlistLogic::refuse(const QString& text, const QString& title)
{
    m_prompts.notice(m_dialogParent, title, text, QMessageBox::NoIcon);
}

} // namespace halvista
