// The row editor's controls: times, targets, programme, play length, volume, preview, and
// the showing of a row.
#include "tables/FrmGridLogic.h"

#include "formats/CommonProgramme.h"
#include "formats/GeneralProgramme.h"
#include "formats/InsertItem.h"
#include "formats/NumericText.h"
#include "formats/ProfileFile.h"
#include "formats/ProgrammeItem.h"
#include "formats/TextChecks.h"
#include "formats/TimeTexts.h"
#include "formats/ZoneFiles.h"

#include <algorithm>

namespace halvista {

namespace {

// Empty text passes, which lets Txt_Change accept an emptied box.
bool IsDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A whole number typed into a box, held to the spin's range before it steps.
int SpinValue(const QString& text, int minimum, int maximum)
{
    // Saturating before the clamp makes a number too large for int end at the maximum instead of
    // wrapping round.
    return std::clamp(SaturatedInt<int>(RoundHalfEven(LeadingNumber(text))), minimum, maximum);
}

// The typed value is pulled into range before the step, the result after it. In 0 to 59, a typed
// 75 counts as 59, so down gives 58 and up stays at 59; the ends do not wrap round.
int Step(const QString& text, int minimum, int maximum, bool up)
{
    return std::clamp(SpinValue(text, minimum, maximum) + (up ? 1 : -1), minimum, maximum);
}

} // namespace

// Times.

bool FrmGridLogic::Txt_KeyPress(int, QChar key)
{
    if (key >= u'0' && key <= u'9')
        return true;
    notice(QStringLiteral("提示"), QStringLiteral("要输入数字"), true);
    return false;
}

bool FrmGridLogic::Txt_Change(int box, const QString& text)
{
    // Two digits at most, so the row's times stay twelve digits; an empty box stands for 00.
    if (box < 0 || box > 5 || text.size() > 2 || !IsDigits(text))
        return false;
    // The face keeps the text as typed, "5" and not "05"; only the row gets the padded pair.
    m_face.Txt[box] = text;
    if (ScheduleItem* row = currentRow()) {
        const QString pair = text.isEmpty() ? QStringLiteral("00") : text.size() == 1 ? u'0' + text : text;
        QString digits = row->timeSpan.text();
        // Each box owns two digits at box * 2. Typing 5 into box 4 of "080000083000" replaces the
        // "30" at position 8 and gives "080000080500".
        digits.replace(box * 2, 2, pair);
        // If the new digits do not make a TimeSpan, the row keeps its former times.
        if (auto span = TimeSpan::fromText(digits))
            row->timeSpan = *span;
    }
    return true;
}

void FrmGridLogic::UpDownTime_Click(int box, bool up)
{
    if (box < 0 || box > 5)
        return;
    // Boxes 0 and 3 are the hours of start and end; the others hold minutes or seconds.
    const int maximum = box % 3 == 0 ? 23 : 59;
    Txt_Change(box, QString::number(Step(m_face.Txt[box], 0, maximum, up)));
}

void FrmGridLogic::Check3_Click(bool checked)
{
    m_face.Check3 = checked;
    // Only the flag changes. The end digits stay in the row's timeSpan, so ticking the box again
    // brings the former end time back.
    if (ScheduleItem* row = currentRow())
        row->hasEndTime = checked ? QStringLiteral("1") : QStringLiteral("0");
}

// Terminals, zones, devices.

void FrmGridLogic::List2_Click(int terminal, bool marked)
{
    if (terminal < 0 || terminal >= FrmGridFace::kTerminals)
        return;
    // The mark goes into the face in any case, because addRow builds a new row's mask from List2.
    m_face.List2[terminal] = marked;
    // The flag is off until a row has been shown or a zone clicked, and while those two refill
    // List2.
    if (!m_maskEditOn)
        return;
    ScheduleItem* row = currentRow();
    if (!row)
        return;
    m_face.L1 = QStringLiteral("第%1号分机").arg(terminal + 1);
    row->targetMask.setTerminal(terminal, marked);
}

void FrmGridLogic::Cc_MouseUp(bool checked)
{
    m_face.Cc = checked;
    // Marks or clears all terminals at once, in the face and in the current row. The row's zone
    // list and devices stay as they are.
    m_face.List2.fill(checked);
    if (ScheduleItem* row = currentRow()) {
        for (int t = 0; t < FrmGridFace::kTerminals; ++t)
            row->targetMask.setTerminal(t, checked);
    }
}

void FrmGridLogic::List3_MouseUp(int zone, bool marked)
{
    if (zone < 0 || zone >= m_face.List3.size())
        return;
    // Off while List2 is refilled from the zone, and on again at the end, so that later clicks on
    // single terminals reach the current row.
    m_maskEditOn = false;
    m_face.List3[zone] = marked;
    ScheduleItem* row = currentRow();
    // A zone without a member list can still be marked; it just changes no terminal.
    const QList<int> members = zone < m_groupMembers.size() ? ZoneFiles::members(m_groupMembers[zone]) : QList<int>();
    if (row) {
        // The zone list is edited as text with a comma on both sides of each number, so ",1," is
        // not found inside ",11,". Marking zone 3 in ",1," gives ",1,3,", and clearing zone 1 then
        // leaves ",3,". An empty list starts as a single comma to keep this form.
        QString zones = row->groupList.text();
        if (zones.isEmpty())
            zones = QStringLiteral(",");
        const QString entry = u',' + QString::number(zone) + u',';
        // Never listed twice, and a cleared zone leaves no copy behind.
        if (marked && !zones.contains(entry))
            zones += QString::number(zone) + u',';
        while (!marked && zones.contains(entry))
            zones.replace(zones.indexOf(entry), entry.size(), QStringLiteral(","));
        row->groupList = GroupList::fromText(zones);
    }
    for (const int t : members)
        m_face.List2[t] = marked;
    if (row) {
        // The row takes the whole terminal list, not just the zone's members, so its mask ends up
        // equal to what the list shows.
        for (int t = 0; t < FrmGridFace::kTerminals; ++t)
            row->targetMask.setTerminal(t, m_face.List2[t]);
    }
    m_maskEditOn = true;
}

void FrmGridLogic::ChDY_Click(int device, bool ticked)
{
    if (device < 0 || device >= FrmGridFace::kDevices)
        return;
    m_face.ChDY[device] = ticked;
    if (ScheduleItem* row = currentRow())
        row->targetMask.setDevice(device, ticked);
}

// Programme.

void FrmGridLogic::Option1_Click(int kind)
{
    if (kind < 0 || kind > 2)
        return;
    applyKind(kind, true);
}

// showRow passes false for operatorChoice. The row pointer then stays null, so showing a row
// changes the controls for its kind without writing to it.
void FrmGridLogic::applyKind(int kind, bool operatorChoice)
{
    m_face.Option1 = kind;
    m_face.Ls.clear();
    ScheduleItem* row = operatorChoice ? currentRow() : nullptr;
    if (row)
        row->progKind = QString::number(kind);
    if (kind == 0) {
        // In add mode a single track starts with automatic play and its full length. In modify
        // mode these boxes belong to the current row and are left alone.
        if (m_addMode) {
            m_face.Check1[0] = true;
            if (!m_face.Check1[1]) {
                m_face.Check1[1] = true;
                m_face.TxtH = m_face.TxtQH;
                m_face.TxtS = m_face.TxtQS;
            }
        }
        m_face.playLengthEnabled = true;
        if (row)
            row->progName.clear();
    } else {
        // Only the box is emptied; the row keeps its trackPath.
        m_face.Text1.clear();
        fillProgrammes(kind);
    }
}

void FrmGridLogic::fillProgrammes(int kind)
{
    // The chosen name is cleared along with the list, so showRow must set Combo2 after this has
    // run. The list ends at the first empty name.
    m_face.Combo2.clear();
    const QStringList names = kind == 1 ? CommonProgramme::names(CommonProgramme::path(), ProfileFile::kWhole)
                                        : GeneralProgramme::names(GeneralProgramme::path(), ProfileFile::kWhole);
    m_face.Combo2Items.clear();
    for (const QString& name : names) {
        if (name.isEmpty())
            break;
        m_face.Combo2Items.append(name);
    }
}

// Adds up the play lengths of a programme's items and returns them as h:m:s text. A general
// programme that could not be read completely sets *complete to false and gives empty text, so
// callers show no total rather than one that is too small.
QString FrmGridLogic::programmeTotal(int kind, const QString& name, bool* complete) const
{
    double total = 0.0;
    *complete = true;
    if (kind == 1) {
        if (auto programme = CommonProgramme::read(CommonProgramme::path(), name, CommonProgramme::kWhole)) {
            for (const ProgrammeItem& item : programme->itemsInPlayOrder())
                total += LeadingNumber(item.playSecs);
        }
    } else {
        const GeneralProgramme programme =
            GeneralProgramme::read(GeneralProgramme::path(), name, GeneralProgramme::kWhole, complete);
        if (!*complete)
            return {};
        for (const QString& text : programme.items) {
            // A general programme mixes inserts with ordinary items, each with its own parser. An
            // entry that does not parse adds nothing to the total.
            if (InsertItem::isInsert(text)) {
                if (auto insert = InsertItem::parse(text))
                    total += LeadingNumber(insert->playSecs);
            } else if (auto item = ProgrammeItem::parse(text)) {
                total += LeadingNumber(item->playSecs);
            }
        }
    }
    // Seventeen digits keep the sum exact. The default of six would turn 1234567 into 1.23457e+06.
    return SecsToHms(QString::number(total, 'g', 17));
}

void FrmGridLogic::Combo2_Click(const QString& name)
{
    if (name.isEmpty() || refuseText(name))
        return;
    m_face.Combo2 = name;
    // A chosen name reaches the current row at once, while a typed one waits in the face for an
    // add.
    if (ScheduleItem* row = currentRow())
        row->progName = name;
    m_face.Ls.clear();
    if (m_face.Option1 == 1 || m_face.Option1 == 2) {
        bool complete = true;
        const QString total = programmeTotal(m_face.Option1, name, &complete);
        if (complete)
            m_face.Ls = total;
    }
}

void FrmGridLogic::TimeToTxtF(std::int32_t t)
{
    // The text is split at its colon, so " 2:05" gives "2" for the minutes and "05" for the
    // seconds. The length label follows the two boxes.
    QString s = SecsToMinSec(t);
    if (s.startsWith(u' '))
        s.remove(0, 1);
    m_face.TxtH = s.left(s.indexOf(u':'));
    m_face.TxtS = s.right(2);
    m_face.Ls = m_face.TxtH + u':' + m_face.TxtS;
}

void FrmGridLogic::TimeToTxtZ(std::int32_t t)
{
    QString s = SecsToMinSec(t);
    if (s.startsWith(u' '))
        s.remove(0, 1);
    m_face.TxtQH = s.left(s.indexOf(u':'));
    m_face.TxtQS = s.right(2);
    // Sets how far the play length arrows can go. A track of 205 seconds (3:25) allows minutes up
    // to 3 and seconds up to 59; one of 40 seconds allows no minutes and seconds up to 40.
    if (t > 59) {
        m_face.UpDown1Max = m_face.TxtQH.toInt();
        m_face.UpDown2Max = 59;
    } else {
        m_face.UpDown1Max = 0;
        m_face.UpDown2Max = m_face.TxtQS.toInt();
    }
}

void FrmGridLogic::Command1_Click()
{
    const std::optional<QString> chosen = m_files.openFile(m_dialogParent, QString(), m_lastTrack);
    if (!chosen)
        return;
    // Remembered before the path is checked, so after a refusal the dialog opens on the same name
    // again.
    m_lastTrack = *chosen;
    const QString refusal = CheckStoredPath(*chosen);
    if (!refusal.isEmpty()) {
        notice(QStringLiteral("输入"), refusal, false);
        return;
    }
    ScheduleItem* row = currentRow();
    // A new track starts from fixed settings: automatic play, whole track and volume 100. The play
    // length is locked because it equals the measured length, and the current row gets the same
    // values below.
    m_face.Check1 = {true, true};
    m_face.playLengthEnabled = false;
    m_face.Text1 = *chosen;
    m_face.TxtYL = QStringLiteral("100");
    const std::int32_t secs = m_player.measureSeconds(*chosen);
    TimeToTxtZ(secs);
    TimeToTxtF(secs);
    if (row) {
        row->trackPath = *chosen;
        row->playMode = QStringLiteral("A");
        row->wholeTrack = QStringLiteral("1");
        row->itemVolume = QStringLiteral("100");
        row->playSecs = QString::number(secs);
    }
}

void FrmGridLogic::setPlaySecsFrom(const QString& minutes, const QString& seconds)
{
    ScheduleItem* row = currentRow();
    if (!row)
        return;
    // A length outside the range raises the notice and leaves the row's former length in place.
    if (const auto secs = playLength(minutes, seconds))
        row->playSecs = QString::number(*secs);
    else
        notice(QStringLiteral("输入"), PlayLengthRefusal(), false);
}

void FrmGridLogic::Check1_Click(int box, bool ticked)
{
    if (box < 0 || box > 1)
        return;
    m_face.Check1[box] = ticked;
    ScheduleItem* row = currentRow();
    if (box == 0) {
        if (row)
            row->playMode = ticked ? QStringLiteral("A") : QStringLiteral("M");
        // The first box concerns the play mode alone and must not touch the length.
        return;
    }
    if (row)
        row->wholeTrack = ticked ? QStringLiteral("1") : QStringLiteral("0");
    m_face.playLengthEnabled = !ticked;
    // Ticking copies the whole-track length into the play length boxes. Unticking keeps what they
    // show as the starting point for a shorter length.
    if (ticked) {
        m_face.TxtH = m_face.TxtQH;
        m_face.TxtS = m_face.TxtQS;
        setPlaySecsFrom(m_face.TxtQH, m_face.TxtQS);
    } else {
        setPlaySecsFrom(m_face.TxtH, m_face.TxtS);
    }
}

bool FrmGridLogic::TxtH_Change(const QString& text)
{
    // The new minutes are judged together with the seconds already there: with 30 seconds, 545
    // minutes make 32730 and pass, but 546 make 32790 and are refused. Face and row change only
    // after this check.
    const auto secs = playLength(text, m_face.TxtS);
    if (!secs) {
        notice(QStringLiteral("输入"), PlayLengthRefusal(), false);
        return false;
    }
    m_face.TxtH = text;
    m_face.Ls = m_face.TxtH + u':' + m_face.TxtS;
    if (ScheduleItem* row = currentRow())
        row->playSecs = QString::number(*secs);
    return true;
}

bool FrmGridLogic::TxtS_Change(const QString& text)
{
    const auto secs = playLength(m_face.TxtH, text);
    if (!secs) {
        notice(QStringLiteral("输入"), PlayLengthRefusal(), false);
        return false;
    }
    m_face.TxtS = text;
    m_face.Ls = m_face.TxtH + u':' + m_face.TxtS;
    if (ScheduleItem* row = currentRow())
        row->playSecs = QString::number(*secs);
    return true;
}

void FrmGridLogic::UpDown1_Click(bool up)
{
    // The step goes through the typing handler, so the label and the current row follow as they do
    // for typed minutes.
    TxtH_Change(QString::number(Step(m_face.TxtH, 0, m_face.UpDown1Max, up)));
}

void FrmGridLogic::UpDown2_Click(bool up)
{
    TxtS_Change(QString::number(Step(m_face.TxtS, 0, m_face.UpDown2Max, up)));
}

bool FrmGridLogic::TxtYL_Change(const QString& text)
{
    // An emptied box is on its way to a new number: it reaches no row.
    if (text.isEmpty()) {
        m_face.TxtYL = text;
        return true;
    }
    if (const QString refusal = CheckVolume(text); !refusal.isEmpty()) {
        notice(QStringLiteral("输入"), refusal, false);
        return false;
    }
    m_face.TxtYL = text;
    if (ScheduleItem* row = currentRow())
        row->itemVolume = text;
    return true;
}

void FrmGridLogic::UpDYL_Click(bool up)
{
    TxtYL_Change(QString::number(Step(m_face.TxtYL, 0, 100, up)));
}

void FrmGridLogic::Command5_Click()
{
    // The caption is the state of the preview: any text but the initial one means that it is
    // running, so this press stops it.
    if (m_face.Command5Caption != u"试听") {
        m_face.Command5Caption = QStringLiteral("试听");
        m_player.hideFrmPlay();
        m_player.takePlayer0();
        m_player.stopPlayer0();
        return;
    }
    m_face.Command5Caption = QStringLiteral("停止");
    std::optional<PlayItem> item;
    // A current row is previewed as stored. In add mode the item is then replaced by one built
    // from the controls, so the operator hears the row that is still being prepared.
    if (const ScheduleItem* row = currentRow())
        item = PlayItem::previewOfRow(*row);
    if (m_addMode) {
        const auto secs = playLength(m_face.TxtH, m_face.TxtS);
        item = PlayItem::fromItem({m_face.Text1, m_face.Check1[0] ? QStringLiteral("A") : QStringLiteral("M"),
                                   m_face.Check1[1] ? QStringLiteral("1") : QStringLiteral("0"),
                                   QString::number(secs.value_or(0)), m_face.TxtYL.trimmed()});
    }
    m_player.showFrmPlay();
    m_player.takePlayer0();
    m_player.setPlayFrom(1);
    // In modify mode without a current row the player window appears, but nothing is played.
    if (item)
        m_player.ToPlay(*item);
}

// Showing a row: every control gets the row's value and nothing is written back.

void FrmGridLogic::showRow(int r)
{
    if (r < 0 || r >= m_rows.size())
        return;
    const ScheduleItem& row = m_rows[r];

    for (qsizetype g = 0; g < m_face.List3.size(); ++g)
        m_face.List3[g] = row.groupList.contains(int(g));
    m_face.TxtYL = row.itemVolume;
    // A flag that is neither yes nor no leaves the box as it was; the source buttons follow the
    // same rule.
    if (row.endFlag() != HasEndTime::Other)
        m_face.Check3 = row.endFlag() == HasEndTime::Yes;
    m_face.Cc = false;
    if (row.source() != SourceSel::Other)
        m_face.Op2 = {row.source() == SourceSel::Main, row.source() == SourceSel::Auxiliary};
    for (int i = 0; i < 6; ++i)
        m_face.Txt[i] = row.timeSpan.text().mid(i * 2, 2);

    // The order of this array is the numbering of Option1. applyKind runs only when the kind
    // changes, and it must come before the name and track are set, because it clears Combo2 or
    // Text1. A kind outside these three leaves the choice unchanged.
    const ProgKind kinds[] = {ProgKind::SingleTrack, ProgKind::Common, ProgKind::General};
    for (int k = 0; k < 3; ++k) {
        if (row.kind() == kinds[k] && m_face.Option1 != k)
            applyKind(k, false);
    }
    m_face.Combo2 = row.progName;
    const QString programme = m_face.Combo2;
    m_face.Text2 = row.itemName;
    if (m_face.Option1 == 0) {
        m_face.Text1 = row.trackPath;
        // Measured before the whole-track box is handled below, which copies TxtQH and TxtQS into
        // the play length.
        TimeToTxtZ(m_player.measureSeconds(row.trackPath));
    }
    m_face.Check1[0] = row.mode() == PlayMode::AtOnce;
    const bool whole = row.whole() == WholeTrack::Whole;
    if (whole != m_face.Check1[1]) {
        m_face.Check1[1] = whole;
        if (whole) {
            m_face.TxtH = m_face.TxtQH;
            m_face.TxtS = m_face.TxtQS;
        }
    }
    m_face.playLengthEnabled = m_face.Option1 == 0 && !whole;
    // The row's stored length has the last word over the values copied above; text without a
    // number counts as 0.
    TimeToTxtF(LeadingInt<std::int32_t>(row.playSecs).value_or(0));

    const TargetMask::Source source = row.targetMask.source();
    if (source != TargetMask::Source::None) {
        m_face.Op1 = {source == TargetMask::Source::Radio, source == TargetMask::Source::Cassette,
                      source == TargetMask::Source::Cd, false};
    } else {
        m_face.Op1[0] = m_face.Op1[1] = m_face.Op1[2] = false;
    }
    for (int d = 0; d < FrmGridFace::kDevices; ++d)
        m_face.ChDY[d] = row.targetMask.device(d);
    m_maskEditOn = false;
    for (int t = 0; t < FrmGridFace::kTerminals; ++t)
        m_face.List2[t] = row.targetMask.terminal(t);
    m_maskEditOn = true;

    // For a programme the label shows the total of its items instead of the row's own length that
    // TimeToTxtF has just put there.
    if (m_face.Option1 == 1 || m_face.Option1 == 2) {
        bool complete = true;
        const QString total = programmeTotal(m_face.Option1, programme, &complete);
        if (!complete)
            return;
        m_face.Ls = total;
    }
    m_face.Command5Caption = QStringLiteral("试听");
}

} // namespace halvista
