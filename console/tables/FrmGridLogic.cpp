/*
 * Holds one weekday's rows for the row editor and turns the operator's actions into changes to
 * them. Loading fills m_rows and the face's List1 side by side, and adding, renaming, deleting and
 * swapping must keep the two in step, because List1Current indexes both. Loading, adding, deleting
 * and the return to add mode leave no row current, and edits then reach the face alone. Changes
 * stay in memory until Command2_Click has checked the times and written the day file.
 */
#include "tables/FrmGridLogic.h"

#include "formats/DayFile.h"
#include "formats/NameLists.h"
#include "formats/NumericText.h"
#include "formats/TextChecks.h"
#include "formats/ZoneFiles.h"
#include "services/ConsolePorts.h"

#include <algorithm>

namespace halvista {

namespace {

constexpr int kDaySecs = 24 * 3600;

// A mask as the editor holds it: 275 characters, anything but "1" read as "0" (as the
// scheduler reads it), so a short or blank-padded stored mask is saved in the written form.
TargetMask EditorMask(const TargetMask& stored)
{
    // Cut first and padded last: a stored "1 1" becomes "101" followed by 272 zeros.
    QString text = stored.text().left(TargetMask::kLength);
    for (QChar& c : text) {
        if (c != u'1')
            c = u'0';
    }
    return TargetMask::fromText(text.leftJustified(TargetMask::kLength, u'0'));
}

// A time of day as the refusals show it.
QString ClockText(std::int64_t secs)
{
    // The double remainder brings both late and negative times into one day: 90000 becomes 3600
    // and shows as 1:00:00, while -60 becomes 86340 and shows as 23:59:00.
    const std::int64_t t = ((secs % kDaySecs) + kDaySecs) % kDaySecs;
    return QStringLiteral("%1:%2:%3")
        .arg(t / 3600)
        .arg(t / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(t % 60, 2, 10, QLatin1Char('0'));
}

// The decimal number a row number takes in the refusals: one blank, then the digits.
QString Str(int n)
{
    return u' ' + QString::number(n);
}

} // namespace

FrmGridLogic::FrmGridLogic(PlayerPort& player, PromptsPort& prompts, FileChooserPort& files)
    : m_player(player), m_prompts(prompts), m_files(files)
{
}

QString FrmGridLogic::STR_to_HMS_HMS(const QString& st, HasEndTime fst)
{
    // Digits are taken by position, so "080000083000" with an end time gives "08:00:00-08:30:00".
    // The nine blanks used without one are as long as "-08:30:00", so the name in a list item
    // starts at the same character either way.
    QString text = st.mid(0, 2) + u':' + st.mid(2, 2) + u':' + st.mid(4, 2);
    if (fst == HasEndTime::No)
        return text + QString(9, u' ');
    if (fst == HasEndTime::Yes)
        return text + u'-' + st.mid(6, 2) + u':' + st.mid(8, 2) + u':' + st.mid(10, 2);
    return text + u'-';
}

QString FrmGridLogic::listItem(const ScheduleItem& row)
{
    return STR_to_HMS_HMS(row.timeSpan.text(), row.endFlag()) + QStringLiteral("  ") + row.itemName;
}

std::optional<std::int16_t> FrmGridLogic::playLength(const QString& minutes, const QString& seconds)
{
    // The limit is on the total, not on either box: 546 minutes and 7 seconds make 32767 and pass,
    // one second more no longer fits 16 bits and gives nullopt.
    const std::optional<std::int32_t> secs = PlayLengthSeconds(minutes, seconds);
    if (!secs)
        return std::nullopt;
    return FittingInt<std::int16_t>(*secs);
}

FrmGridLogic::RowTimes FrmGridLogic::rowTimes(const ScheduleItem& row)
{
    RowTimes times;
    times.start = row.timeSpan.startSecs().value_or(0);
    if (row.endFlag() == HasEndTime::No) {
        // Held far inside 64 bits: a huge stored length must not wrap round to a small one.
        constexpr std::int64_t kFar = 1'000'000'000'000;
        const std::int64_t secs = SaturatedInt<std::int64_t>(RoundHalfEven(LeadingNumber(row.playSecs)));
        // The end is not wrapped at midnight: a start at 23:59:50 (86390) with 20 seconds of play
        // ends at 86410, still after its start, so checkTimes accepts it.
        times.end = times.start + std::clamp(secs, -kFar, kFar);
    } else {
        // A stored end is read as a time of the same day. A row from 23:00:00 to 01:00:00 gets the
        // end 3600 against the start 82800, and checkTimes refuses it.
        times.end = row.timeSpan.endSecs().value_or(0);
    }
    return times;
}

QString FrmGridLogic::checkTimes(const QList<ScheduleItem>& rows)
{
    QList<RowTimes> times;
    for (const ScheduleItem& row : rows)
        times.append(rowTimes(row));
    for (qsizetype i = 0; i < times.size(); ++i) {
        // A row may end at the very second it starts; only an earlier end is refused. A negative
        // play length is caught here as well.
        if (times[i].end < times[i].start) {
            return QStringLiteral("第") + Str(int(i) + 1) + QStringLiteral("行开始时间") + ClockText(times[i].start)
                   + QStringLiteral("在结束时间") + ClockText(times[i].end) + QStringLiteral("之后");
        }
    }
    // Compares each row with all later ones, not just its neighbour, so the message names the
    // first row that is out of place. Starts of 8:00, 9:00 and 7:00 report row 1 against row 3.
    // Equal starts pass, and overlapping rows are not looked for.
    for (qsizetype i = 0; i + 1 < times.size(); ++i) {
        for (qsizetype j = i + 1; j < times.size(); ++j) {
            if (times[j].start < times[i].start) {
                return QStringLiteral("第") + Str(int(i) + 1) + QStringLiteral("行时间") + ClockText(times[i].start)
                       + QStringLiteral("后于第") + Str(int(j) + 1) + QStringLiteral("行的时间")
                       + ClockText(times[j].start);
            }
        }
    }
    return {};
}

// The pointer leads into m_rows, so it must not be kept across an append, removal or reload. Null
// means that no row is current, and the handlers then change the face alone.
ScheduleItem* FrmGridLogic::currentRow()
{
    const int r = m_face.List1Current;
    return r >= 0 && r < m_rows.size() ? &m_rows[r] : nullptr;
}

void FrmGridLogic::notice(const QString& title, const QString& text, bool exclamation)
{
    m_prompts.notice(m_dialogParent, title, text, exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
}

void FrmGridLogic::Combo2_Change(const QString& text)
{
    // Refused as it is typed, as the row's name is, not only when the row is added.
    if (!refuseText(text))
        m_face.Combo2 = text;
}

// Returns true once the text is refused and the notice has been shown, so callers just leave. The
// length is checked only when the earlier checks pass, which keeps it to one notice per text.
bool FrmGridLogic::refuseText(const QString& text)
{
    for (const QChar c : text) {
        if (QStringView(u",{}<>").contains(c)) {
            notice(QStringLiteral("输入"), QStringLiteral("作息项的名称、节目名及文件名中不能有,{}<>等字符!"), false);
            return true;
        }
    }
    QString refusal = CheckStorableText(text);
    if (refusal.isEmpty())
        refusal = CheckNameLength(text);
    if (!refusal.isEmpty()) {
        notice(QStringLiteral("输入"), refusal, false);
        return true;
    }
    return false;
}

void FrmGridLogic::Form_Load(const QString& table, int weekday)
{
    // The player window is hidden while the editor is open.
    m_player.hideFrmPlay();
    m_addMode = true;
    m_table = table;
    m_face.Lzxb = table;

    m_face.List3Names = ZoneFiles::readZoneList();
    m_face.List3 = QList<bool>(m_face.List3Names.size(), false);
    // Filled in the order of List3Names, so one zone number indexes the names, the marks in List3
    // and the member lists.
    m_groupMembers.clear();
    // Each zone's members by its name: a zone without its key has none and the later
    // zones keep theirs.
    for (const QString& name : m_face.List3Names)
        m_groupMembers.append(ZoneFiles::readMemberList(name));

    m_face.List2Names = NameLists::readTerminalNames();
    m_face.ChDYCaptions = NameLists::readDeviceNames();
    Combo3_Click(weekday);
}

void FrmGridLogic::Combo3_Click(int weekday)
{
    if (weekday < 0 || weekday > 6)
        return;
    m_face.Combo3 = weekday;
    loadWeekday(weekday);
}

void FrmGridLogic::Command7_Click(int weekday)
{
    if (weekday >= 0 && weekday <= 6)
        loadWeekday(weekday);
}

void FrmGridLogic::loadWeekday(int weekday)
{
    m_face.List1.clear();
    // The index is withdrawn before the rows are replaced, so it cannot point at a row of the day
    // loaded before.
    m_face.List1Current = -1;
    // Read whole: a row cut at a reader's limit would be saved cut.
    const DayFile::Day day = DayFile::read(DayFile::path(m_table, weekday), weekday, DayFile::kWholeRow);
    m_rows.clear();
    for (ScheduleItem row : day.rows) {
        row.targetMask = EditorMask(row.targetMask);
        m_face.List1.append(listItem(row));
        m_rows.append(std::move(row));
    }
    // A day.num of 12 with 10 rows held gives 2, and Command2_Click then asks before it saves.
    // More rows than day.num count as none left out.
    m_rowsLeftOut = std::max<int>(0, day.num - int(m_rows.size()));
}

void FrmGridLogic::Command2_Click()
{
    // The order of times is checked before the question about lost rows, so the operator is not
    // asked about a save that would be refused anyway.
    const QString refusal = checkTimes(m_rows);
    if (!refusal.isEmpty()) {
        notice(QStringLiteral("输入"), refusal, false);
        return;
    }
    if (m_rowsLeftOut > 0
        && !m_prompts.confirm(m_dialogParent,
                              QStringLiteral("读入这一天时有%1个作息项缺失或无法读出，保存后它们将被删除。是否保存？")
                                  .arg(m_rowsLeftOut))) {
        return;
    }
    // The kinds are adjusted on a copy. A refused or failed write thus leaves the edited rows as
    // they were, and m_rows takes the copy only after success.
    QList<ScheduleItem> saved = m_rows;
    for (ScheduleItem& row : saved) {
        // A general programme without a name cannot be played as one.
        if (row.kind() == ProgKind::General && row.progName.isEmpty())
            row.progKind = QStringLiteral("1");
    }
    // The target is the weekday chosen in Combo3, which can differ from the one whose rows are
    // held after Command7_Click. That is how one day's rows are copied to another.
    const int weekday = m_face.Combo3;
    const WriteResult result = DayFile::write(DayFile::path(m_table, weekday), weekday, saved, ConsoleFileWrites());
    if (result.kind == WriteResult::Kind::Refused) {
        notice(QStringLiteral("输入"), result.message, false);
        return;
    }
    if (!result.ok()) {
        notice(QStringLiteral("提示"), result.message, true);
        return;
    }
    m_rows = saved;
    // The file now holds exactly the rows in memory, so the next save has nothing left to ask
    // about.
    m_rowsLeftOut = 0;
    notice(QStringLiteral("提示"), QStringLiteral("数据已保存"), true);
}

void FrmGridLogic::Command8_Click()
{
    if (m_addMode) {
        m_face.Command8Caption = QStringLiteral("转为添加模式");
        m_face.Command3Caption = QStringLiteral("修改为此作息项名称");
        m_addMode = false;
        m_face.List1Enabled = true;
        m_face.UpDown3Enabled = true;
        // Modify mode starts on the first row, so the controls show a row that edits will reach.
        // With no rows, none becomes current.
        if (!m_rows.isEmpty())
            setCurrent(0);
    } else {
        m_face.Command8Caption = QStringLiteral("转为修改模式");
        m_face.Command3Caption = QStringLiteral("添加到作息项");
        m_addMode = true;
        // With no current row, later edits no longer reach the row shown last; they only prepare
        // the next row to add.
        m_face.List1Current = -1;
        m_face.List1Enabled = false;
        m_face.UpDown3Enabled = false;
    }
}

void FrmGridLogic::Command9_Click()
{
    // Without a current row nothing happens, and the programme box keeps its text too.
    if (ScheduleItem* row = currentRow()) {
        m_face.Combo2.clear();
        row->progName.clear();
    }
}

void FrmGridLogic::Command12_Click()
{
    // Goes through the ordinary change handler, so the volume is checked and also reaches the
    // current row.
    TxtYL_Change(QStringLiteral("10"));
}

void FrmGridLogic::List1_Click(int row)
{
    if (row < -1 || row >= m_rows.size())
        return;
    setCurrent(row);
}

void FrmGridLogic::setCurrent(int row)
{
    // A row of -1 only takes the selection away; the controls keep the values shown last.
    m_face.List1Current = row;
    if (row >= 0)
        showRow(row);
}

// Rows commands.

void FrmGridLogic::Command3_Click()
{
    if (m_face.Text2.isEmpty())
        return;
    if (m_addMode)
        addRow();
    else
        renameRow();
}

void FrmGridLogic::addRow()
{
    // The refusals come before the row is built, and neither list is touched until row.check() has
    // passed too.
    if (m_rows.size() >= kMaxRows) {
        notice(QStringLiteral("增加"), QStringLiteral("容量不够，不能加了!"), true);
        return;
    }
    if (refuseText(m_face.Text2))
        return;
    const std::optional<std::int16_t> secs = playLength(m_face.TxtH, m_face.TxtS);
    if (!secs) {
        notice(QStringLiteral("输入"), PlayLengthRefusal(), false);
        return;
    }
    const QString volume = m_face.TxtYL.trimmed();
    if (const QString refusal = CheckVolume(volume); !refusal.isEmpty()) {
        notice(QStringLiteral("输入"), refusal, false);
        return;
    }

    // The blanks are filled in the face itself, so the operator sees the 00 that goes into the
    // row.
    for (QString& box : m_face.Txt) {
        if (box.isEmpty())
            box = QStringLiteral("00");
    }
    ScheduleItem row;
    row.hasEndTime = m_face.Check3 ? QStringLiteral("1") : QStringLiteral("0");
    row.sourceSel = QStringLiteral("0");
    QString digits;
    // One-digit boxes get a leading zero, since the span needs two digits for each: 8, 5, 0 and 8,
    // 30, 0 give "080500083000".
    for (const QString& box : m_face.Txt)
        digits += box.size() == 1 ? u'0' + box : box;
    row.timeSpan = TimeSpan::fromText(digits).value_or(TimeSpan());
    row.itemName = m_face.Text2;
    row.progName = m_face.Combo2;
    switch (m_face.Option1) {
    case 1:
        row.progKind = QStringLiteral("1");
        break;
    case 2:
        // A general programme needs a name, so a nameless one is stored as a common programme;
        // saving applies the same rule to loaded rows.
        row.progKind = row.progName.isEmpty() ? QStringLiteral("1") : QStringLiteral("2");
        break;
    default:
        row.progKind = QStringLiteral("0");
        break; // no kind chosen: a single track
    }
    row.trackPath = m_face.Text1;
    row.playMode = m_face.Check1[0] ? QStringLiteral("A") : QStringLiteral("M");
    row.wholeTrack = m_face.Check1[1] ? QStringLiteral("1") : QStringLiteral("0");
    row.playSecs = QString::number(*secs);
    TargetMask mask;
    for (int t = 0; t < FrmGridFace::kTerminals; ++t)
        mask.setTerminal(t, m_face.List2[t]);
    for (int d = 0; d < FrmGridFace::kDevices; ++d)
        mask.setDevice(d, m_face.ChDY[d]);
    // A new row never carries an external source, whatever Op1 shows.
    mask.setSource(TargetMask::Source::None);
    row.targetMask = mask;
    QList<int> zones;
    for (qsizetype g = 0; g < m_face.List3.size(); ++g) {
        if (m_face.List3[g])
            zones.append(int(g));
    }
    row.groupList = GroupList::fromZones(zones);
    row.itemVolume = volume;
    const QString refusal = row.check();
    if (!refusal.isEmpty()) {
        notice(QStringLiteral("输入"), refusal, false);
        return;
    }

    m_rows.append(row);
    m_face.List1.append(listItem(row));
    // Showing the new row first makes the controls match what was stored. The index is then
    // withdrawn, so further edits build the next row from these values instead of changing this
    // one. The name alone is cleared.
    setCurrent(int(m_rows.size()) - 1);
    m_face.List1Current = -1;
    m_face.Text2.clear();
}

void FrmGridLogic::renameRow()
{
    ScheduleItem* row = currentRow();
    if (!row) {
        notice(QStringLiteral("提示"), QStringLiteral("你没有选择作息项"), true);
        return;
    }
    if (refuseText(m_face.Text2))
        return;
    row->itemName = m_face.Text2;
    m_face.List1[m_face.List1Current] = listItem(*row);
}

void FrmGridLogic::Command6_Click()
{
    const int k = m_face.List1Current;
    if (k < 0 || k >= m_rows.size())
        return;
    m_rows.removeAt(k);
    m_face.List1.removeAt(k);
    // No neighbour takes over the selection, so a second press deletes nothing until the operator
    // picks a row.
    m_face.List1Current = -1;
}

// Both indexes must be valid; the two callers check that before they call.
void FrmGridLogic::swapRows(int a, int b)
{
    m_rows.swapItemsAt(a, b);
    m_face.List1.swapItemsAt(a, b);
}

void FrmGridLogic::UpDown3_DownClick()
{
    const int k = m_face.List1Current;
    // The last row cannot move down, and with no current row (-1) nothing moves.
    if (k < 0 || k + 1 >= m_rows.size())
        return;
    swapRows(k, k + 1);
    // The moved row is shown at its new place, so what the operator edits next is what
    // the controls show.
    setCurrent(k + 1);
}

void FrmGridLogic::UpDown3_UpClick()
{
    const int k = m_face.List1Current;
    if (k <= 0 || k >= m_rows.size())
        return;
    swapRows(k - 1, k);
    setCurrent(k - 1);
}

} // namespace halvista
