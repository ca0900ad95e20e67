// An operator's week: the whole console in this process on the demo's data, controller-sim as
// COM1, the private sound server and the built audio library, driven through its windows'
// controls as an operator would.
#include "ModalScript.h"
#include "OperatorCase.h"
#include "PdfSheetPrinter.h"
#include "ScriptedPrompts.h"

#include "formats/GbkCodec.h"
#include "main/FrmMain.h"
#include "programmes/Frmcy.h"
#include "programmes/Frmlist.h"
#include "services/ConsolePorts.h"
#include "services/player/FrmPlay.h"
#include "tables/FrmAllFile.h"
#include "tables/FrmGrid.h"
#include "tables/FrmW.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::e2e;
using halvista::test::ModalScript;
using halvista::test::ScriptedPrompts;

namespace {

const QString kWeekdayNames[7] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

// Frmlist's folder list: up with ".." until the folder holds `target`, then down into it.
void OpenFolder(Frmlist& editor, const QString& target)
{
    auto activate = [&](const QString& name) {
        ASSERT_TRUE(ConsoleRig::clickItem(editor.Dir1, name))
            << "no folder " << qPrintable(name) << " in " << qPrintable(editor.dir1Path());
        QListWidgetItem* item = editor.Dir1->findItems(name, Qt::MatchExactly).front();
        QTest::mouseDClick(editor.Dir1->viewport(), Qt::LeftButton, {}, editor.Dir1->visualItemRect(item).center());
    };
    const QString goal = QDir::cleanPath(target);
    for (int guard = 0; guard < 64; ++guard) {
        const QString here = QDir::cleanPath(editor.dir1Path());
        if (here == goal)
            return;
        if (goal.startsWith(here == u"/" ? here : here + u'/')) {
            const QString rest = goal.mid(here == u"/" ? 1 : here.size() + 1);
            activate(rest.section(u'/', 0, 0));
        } else {
            activate(QStringLiteral(".."));
        }
        if (testing::Test::HasFatalFailure())
            return;
    }
    FAIL() << "the folder list never reached " << qPrintable(target);
}

} // namespace

class OperatorsWeek : public OperatorCase
{
};

TEST_F(OperatorsWeek, StartsAndEnds)
{
    ConsoleRig& rig = Rig();
    ASSERT_TRUE(rig.start()) << qPrintable(rig.problem());
    EXPECT_EQ(rig.air().frames().front().bytes, AllOffFrame());
    EXPECT_GT(Form<FrmMain>().MSF1().rowCount(), 10) << "the demo's day shows";
}

namespace {

// "常用节目": a new common programme of one main track, saved.
void MakeCommonProgramme(ConsoleRig& rig, ScriptedPrompts& prompts, const QString& name, const QString& track)
{
    ASSERT_TRUE(rig.menu(QStringLiteral("miCYJM")));
    Frmcy* editor = rig.waitWindow<Frmcy>();
    ASSERT_NE(editor, nullptr) << "the common-programme editor did not open";
    prompts.texts.append({1, name});
    ConsoleRig::click(editor->Command5);
    ASSERT_EQ(editor->selected(), editor->List1->count() - 1) << "the new programme is not the selected one";
    ASSERT_EQ(editor->List1->currentItem()->text(), name);
    ClickAndPickFile(editor->Command1, track);
    EXPECT_EQ(editor->Txt1->text(), track);
    EXPECT_EQ(editor->TxtQS->text().toInt(), 3) << "the track was measured";
    const qsizetype before = prompts.notices.size();
    ConsoleRig::click(editor->Command3);
    ASSERT_GT(prompts.notices.size(), before);
    EXPECT_EQ(prompts.notices.back().text, QStringLiteral("数据已保存"));
    ConsoleRig::click(editor->Command6);
    EXPECT_TRUE(rig.waitUntil([] { return !IsLoaded<Frmcy>(); }, 2000));
}

// "一般节目": a new general programme of the given files of one folder, in order, saved.
void MakeGeneralProgramme(ConsoleRig& rig, ScriptedPrompts& prompts, const QString& name, const QString& folder,
                          const QStringList& files)
{
    ASSERT_TRUE(rig.menu(QStringLiteral("miYBJM")));
    Frmlist* editor = rig.waitWindow<Frmlist>();
    ASSERT_NE(editor, nullptr) << "the general-programme editor did not open";
    prompts.texts.append({1, name});
    ConsoleRig::click(editor->Command5);
    ASSERT_EQ(editor->Combo1->currentText(), name);
    OpenFolder(*editor, folder);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (const QString& file : files) {
        ASSERT_TRUE(ConsoleRig::clickItem(editor->File1, file)) << qPrintable(file) << " is not listed";
        ConsoleRig::click(editor->Command1);
    }
    ASSERT_EQ(editor->List1->count(), files.size());
    const qsizetype before = prompts.notices.size();
    ConsoleRig::click(editor->Command2);
    ASSERT_GT(prompts.notices.size(), before);
    EXPECT_EQ(prompts.notices.back().text, QStringLiteral("数据已保存"));
    ConsoleRig::click(editor->Command7);
    EXPECT_TRUE(rig.waitUntil([] { return !IsLoaded<Frmlist>(); }, 2000));
}

// One row as the operator fills the row editor in its add mode.
struct RowEntry
{
    QString name;
    QTime start;
    QTime end; // none: no end time
    int kind = 0;
    QString track;     // a single track's file
    QString programme; // a programme's name
    QString zone;
    std::set<int> devices; // 0-based device boxes
    QString volume;        // empty: as the editor leaves it
};

void TypeTime(FrmGrid& grid, int firstBox, const QTime& time)
{
    const int parts[3] = {time.hour(), time.minute(), time.second()};
    for (int i = 0; i < 3; ++i)
        ConsoleRig::type(grid.Txt[firstBox + i], QString::asprintf("%02d", parts[i]));
}

void SetTick(QListWidget* list, int row, bool on)
{
    QListWidgetItem* item = list->item(row);
    if ((item->checkState() == Qt::Checked) == on)
        return;
    const QRect rect = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + rect.height() / 2, rect.center().y()));
}

void AddRow(FrmGrid& grid, const RowEntry& row)
{
    TypeTime(grid, 0, row.start);
    if (grid.Check3->isChecked() != row.end.isValid())
        ConsoleRig::click(grid.Check3);
    if (row.end.isValid())
        TypeTime(grid, 3, row.end);
    ConsoleRig::type(grid.Text2, row.name);
    for (int z = 0; z < grid.List3->count(); ++z)
        SetTick(grid.List3, z, grid.List3->item(z)->text() == row.zone);
    for (int d = 0; d < int(grid.ChDY.size()); ++d)
        if (grid.ChDY[d]->isChecked() != row.devices.contains(d))
            ConsoleRig::click(grid.ChDY[d]);
    for (int d = 0; d < int(grid.ChDY.size()); ++d)
        ASSERT_EQ(grid.ChDY[d]->isChecked(), row.devices.contains(d)) << "device box " << d;
    ConsoleRig::click(grid.Option1[row.kind]);
    if (row.kind == 0) {
        ClickAndPickFile(grid.Command1, row.track);
    } else {
        QStringList offered;
        for (int i = 0; i < grid.Combo2->count(); ++i)
            offered << grid.Combo2->itemText(i);
        ASSERT_TRUE(ConsoleRig::choose(grid.Combo2, row.programme))
            << qPrintable(row.programme) << " is not offered among " << qPrintable(offered.join(u' ')) << "; shown "
            << qPrintable(grid.Combo2->currentText());
    }
    if (!row.volume.isEmpty())
        ConsoleRig::type(grid.TxtYL, row.volume);
    const int before = grid.List1->count();
    ConsoleRig::click(grid.Command3);
    ASSERT_EQ(grid.List1->count(), before + 1) << "row " << qPrintable(row.name) << " was not added";
}

// The stored rows of a day file, keyed "d-k=".
QStringList StoredRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList rows;
    for (const QString& line : GbkCodec::decode(file.readAll()).split(QStringLiteral("\r\n")))
        if (line.contains(u'=') && line.front().isDigit())
            rows.append(line.section(u'=', 1));
    return rows;
}

} // namespace

// A new table copied from the demo's, one weekday's rows replaced in the row editor with rows of
// every kind made in the two programme editors, saved and chosen: the scheduler runs them at
// their seconds, their frames reach the controller and their sound the sink, in order.
TEST_F(OperatorsWeek, NewTableEditedAndRun)
{
    constexpr int kLead = 3;
    ConsoleRig& rig = Rig(kLead);
    ASSERT_TRUE(rig.problem().isEmpty()) << qPrintable(rig.problem());
    const QString single = rig.air().tone(QStringLiteral("single660"), 3, 660);
    const QString common = rig.air().tone(QStringLiteral("common550"), 3, 550);
    rig.air().tone(QStringLiteral("general770"), 2.5, 770);
    rig.air().tone(QStringLiteral("general990"), 2.5, 990);
    ScriptedPrompts prompts;
    prompts.answers = {true, true, true, true};
    ASSERT_TRUE(rig.start()) << qPrintable(rig.problem());

    MakeCommonProgramme(rig, prompts, QStringLiteral("周测铃声"), common);
    ASSERT_FALSE(HasFatalFailure());
    MakeGeneralProgramme(rig, prompts, QStringLiteral("周测广播"), rig.app() + QStringLiteral("/audio"),
                         {QStringLiteral("general770.wav"), QStringLiteral("general990.wav")});
    ASSERT_FALSE(HasFatalFailure());

    // "新建作息表": named, copied from the demo's table; the row editor opens on it.
    prompts.texts.append({1, QStringLiteral("周测表")});
    {
        ModalScript script;
        script.then<FrmAllFile>([](FrmAllFile& chooser) {
            ConsoleRig::clickItem(chooser.List1, QStringLiteral("演示作息表"));
            ConsoleRig::click(chooser.Command1);
        });
        ASSERT_TRUE(rig.menu(QStringLiteral("miNEWB")));
    }
    FrmGrid* grid = rig.waitWindow<FrmGrid>();
    ASSERT_NE(grid, nullptr) << "the row editor did not open on the new table";
    EXPECT_EQ(grid->Lzxb->text(), QStringLiteral("周测表"));

    // The rows lie far enough ahead for the editing, the choosing and a loaded machine.
    rig.air().setBase(40);
    const QDateTime base = rig.air().base();
    const int weekday = OnAirRig::weekdayOf(base.date());
    ASSERT_TRUE(ConsoleRig::choose(grid->Combo3, kWeekdayNames[weekday]));
    ASSERT_GT(grid->List1->count(), 10) << "the copy holds the demo's day";

    // In modify mode the demo's rows of the day go, one by one.
    ConsoleRig::click(grid->Command8);
    while (grid->List1->count() > 0) {
        const int before = grid->List1->count();
        ASSERT_TRUE(ConsoleRig::clickItem(grid->List1, 0));
        ConsoleRig::click(grid->Command6);
        ASSERT_EQ(grid->List1->count(), before - 1) << "a row would not go";
    }
    ConsoleRig::click(grid->Command8);

    const std::vector<RowEntry> rows = {
        {.name = QStringLiteral("单曲"),
         .start = base.time(),
         .end = base.time().addSecs(5),
         .kind = 0,
         .track = single,
         .zone = QStringLiteral("教学楼"),
         .devices = {0},
         .volume = QStringLiteral("80")},
        {.name = QStringLiteral("常用"),
         .start = base.time().addSecs(10),
         .kind = 1,
         .programme = QStringLiteral("周测铃声"),
         .zone = QStringLiteral("办公楼")},
        {.name = QStringLiteral("一般"),
         .start = base.time().addSecs(19),
         .kind = 2,
         .programme = QStringLiteral("周测广播"),
         .zone = QStringLiteral("操场")},
    };
    for (const RowEntry& row : rows) {
        AddRow(*grid, row);
        ASSERT_FALSE(HasFatalFailure());
    }
    const qsizetype before = prompts.notices.size();
    ConsoleRig::click(grid->Command2);
    ASSERT_GT(prompts.notices.size(), before);
    ASSERT_EQ(prompts.notices.back().text, QStringLiteral("数据已保存"));
    ConsoleRig::click(grid->Command4);
    ASSERT_TRUE(rig.waitUntil([] { return !IsLoaded<FrmGrid>(); }, 2000));

    // What the editor wrote: the times, the zone's terminals, the device, the kinds and volume.
    const QStringList stored = StoredRows(rig.app() + QStringLiteral("/table/days/周测表%1.dat").arg(weekday));
    ASSERT_EQ(stored.size(), 3) << qPrintable(stored.join(u'\n'));
    const QString hms = QStringLiteral("HHmmss");
    EXPECT_TRUE(stored[0].startsWith(QStringLiteral("0,") + base.time().toString(hms)
                                     + base.time().addSecs(5).toString(hms) + QStringLiteral(",单曲,,0,") + single))
        << qPrintable(stored[0]);
    EXPECT_TRUE(stored[0].endsWith(QStringLiteral("{,0,}<80>"))) << qPrintable(stored[0]);
    EXPECT_EQ(stored[0].section(u',', 9, 9).left(6), QStringLiteral("111111"));
    EXPECT_EQ(stored[0].section(u',', 9, 9).mid(256, 1), QStringLiteral("1")) << "device 1";
    EXPECT_TRUE(stored[1].contains(QStringLiteral(",常用,周测铃声,1,"))) << qPrintable(stored[1]);
    EXPECT_TRUE(stored[2].contains(QStringLiteral(",一般,周测广播,2,"))) << qPrintable(stored[2]);

    // "选择作息表": the new table becomes the one that runs.
    ASSERT_TRUE(rig.menu(QStringLiteral("miXZB")));
    FrmAllFile* chooser = rig.waitWindow<FrmAllFile>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(ConsoleRig::clickItem(chooser->List1, QStringLiteral("周测表")));
    ConsoleRig::click(chooser->Command1);
    ASSERT_TRUE(rig.waitUntil([] { return !IsLoaded<FrmAllFile>(); }, 2000));
    const double chosenAt = MonoMs();
    ASSERT_LT(chosenAt, rig.air().monoAt(-kLead - 1)) << "the editing took past the first row's lead";
    EXPECT_EQ(Form<FrmMain>().MSF1().rowCount() > 0, true);

    // Room for the last file's close on a busy machine, whose openings come later.
    rig.runUntil(rig.air().monoAt(31));

    ExpectTone(rig.air(), QStringLiteral("single track"), 0, 660);
    ExpectTone(rig.air(), QStringLiteral("common programme"), 10, 550);
    const double firstFile = ExpectTone(rig.air(), QStringLiteral("the general programme's first file"), 19, 770);
    const double secondFile = ExpectNextTone(QStringLiteral("the general programme's second file"), firstFile, 990);
    // Its 2.5 s files are added to play whole (their measured 2 s, halves to even, are only
    // shown): each is heard 2.5 s to the sample, which a busy machine does not stretch. The next
    // file comes no sooner than the driver's 500 ms after one ends, so a file cut at 2 s reads 2 s.
    double lastHeard = -1;
    for (const double onset : {firstFile, secondFile}) {
        if (onset < 0)
            break;
        const double level = 0.3 * m_monitor->peak(onset + 100, onset + 600);
        const double from = m_monitor->firstLoudSampleMs(onset - 100, onset + 500, level);
        lastHeard = m_monitor->lastLoudSampleMs(from, from + 2900, level);
        EXPECT_NEAR(lastHeard - from, 2500, 100) << "a general programme's file heard whole";
    }
    // Its close counts from its last file's last sample: within the driver's 500 ms and a tick
    // after it, so a close under the sound or one that waits for another item still fails, while
    // the openings of its files, slower on a busy machine, do not count against it.
    const double closeFrom = lastHeard < 0 ? 19 + 4 : (lastHeard - rig.air().monoAt(0)) / 1000.0;
    ExpectFrames(rig.air(), chosenAt,
                 {
                     At("lead of the single track, its zone and device",
                        WithDevices(e2e::StateFrame({1, 2, 3, 4, 5, 6}), {1}), -kLead),
                     At("end of the single track's row", AllOffFrame(), 5),
                     At("lead of the common programme", e2e::StateFrame({7, 8}), 10 - kLead),
                     Closing("close of the common programme", AllOffFrame(), 10, 1, 3),
                     At("lead of the general programme", e2e::StateFrame({9, 10, 11}), 19 - kLead),
                     {"close of the general programme", AllOffFrame(), closeFrom, closeFrom + 1.5},
                 });
}

namespace {

const QString kDemoTable = QStringLiteral("演示作息表");

// The demo table's day file of one weekday holding just these rows, as the row editor writes it.
void LayDemoDay(const OnAirRig& air, int weekday, const QStringList& rowTexts)
{
    QString text = u'[' + kWeekdayNames[weekday] + QStringLiteral("]\nnum=%1\n").arg(rowTexts.size());
    for (int k = 0; k < rowTexts.size(); ++k)
        text += QStringLiteral("%1-%2=%3\n").arg(weekday).arg(k + 1).arg(rowTexts[k]);
    air.writeData(QStringLiteral("table/days/%1%2.dat").arg(kDemoTable).arg(weekday), text);
}

// The words of a PDF in reading order, blank-separated.
QString PdfText(const QString& pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!run.waitForFinished(30000) || run.exitCode() != 0)
        return {};
    return QString::fromUtf8(run.readAllStandardOutput()).simplified();
}

} // namespace

// A weekday's rows copied in the week view onto the weekday the console's date falls on: the
// pasted rows run at their seconds, and the week view prints them under that weekday's title.
TEST_F(OperatorsWeek, WeekdayCopiedRunsAndPrints)
{
    constexpr int kLead = 3;
    ConsoleRig& rig = Rig(kLead);
    ASSERT_TRUE(rig.problem().isEmpty()) << qPrintable(rig.problem());
    constexpr int kDaysAhead = 2;
    auto shifted = std::make_unique<test::TestClock>();
    shifted->followSystemTime(kDaysAhead);
    rig.installClock(std::move(shifted));
    const int target = OnAirRig::weekdayOf(CurrentClock().now().date());
    const int source = (target + 3) % 7;
    const QString single = rig.air().tone(QStringLiteral("copied660"), 3, 660);
    ScriptedPrompts prompts;
    ASSERT_TRUE(rig.start()) << qPrintable(rig.problem());

    // The rows to copy lie ahead enough for the operator's clicks on a loaded machine.
    rig.air().setBase(25);
    const QString bell = rig.app() + QStringLiteral("/audio/bell.wav");
    const QStringList copied = {
        rig.air().rowText({.start = 0,
                           .end = 5,
                           .track = single,
                           .playSecs = 3,
                           .terminals = {1, 2, 3, 4, 5, 6},
                           .groups = QStringLiteral(",0,"),
                           .name = QStringLiteral("复制单曲")}),
        rig.air().rowText({.start = 10,
                           .kind = QStringLiteral("1"),
                           .prog = QStringLiteral("上课铃"),
                           .terminals = {7, 8},
                           .groups = QStringLiteral(",1,"),
                           .name = QStringLiteral("复制铃声")}),
    };
    LayDemoDay(rig.air(), source, copied);
    const QString targetFile = rig.app() + QStringLiteral("/table/days/%1%2.dat").arg(kDemoTable).arg(target);
    ASSERT_NE(StoredRows(targetFile), copied) << "the target weekday starts with the demo's rows";

    // "管理作息表": the chooser opens the week view on the demo's table, at the console's weekday.
    ASSERT_TRUE(rig.menu(QStringLiteral("miCKZXB")));
    FrmAllFile* chooser = rig.waitWindow<FrmAllFile>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(ConsoleRig::clickItem(chooser->List1, kDemoTable));
    ConsoleRig::click(chooser->Command1);
    FrmW* week = rig.waitWindow<FrmW>();
    ASSERT_NE(week, nullptr) << "the week view did not open";
    EXPECT_EQ(week->Lzxb->text(), kDemoTable);
    ASSERT_EQ(week->SSTab1->currentIndex(), target) << "the week view opens at the console's weekday";

    // Copy on the source weekday's tab, paste on the target's.
    ASSERT_TRUE(ConsoleRig::clickTab(week->SSTab1, source));
    ASSERT_EQ(week->MSF1[source]->item(0, 2) ? week->MSF1[source]->item(0, 2)->text() : QString(),
              QStringLiteral("复制单曲"));
    ConsoleRig::click(week->Command4);
    ASSERT_TRUE(ConsoleRig::clickTab(week->SSTab1, target));
    ConsoleRig::click(week->Command5);
    EXPECT_TRUE(prompts.notices.isEmpty()) << qPrintable(prompts.notices.value(0).text);
    QTableWidget* grid = week->MSF1[target];
    for (int line = 0; line < 2; ++line)
        ASSERT_NE(grid->item(line, 2), nullptr) << "line " << line + 1 << " of the pasted day is empty";
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("复制单曲"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("复制铃声"));
    EXPECT_EQ(grid->item(1, 3)->text(), bell);
    EXPECT_EQ(grid->item(2, 2) ? grid->item(2, 2)->text() : QString(), QString()) << "the demo's rows are gone";
    EXPECT_EQ(StoredRows(targetFile), copied) << "the pasted rows are written as read";

    // "打印节目单": the sheet goes to a PDF file in place of the default printer.
    const QString pdf = rig.app() + QStringLiteral("/sheet.pdf");
    SheetPrinterPort* const wired = Ports().sheetPrinter;
    test::PdfSheetPrinter toPdf(pdf);
    Ports().sheetPrinter = &toPdf;
    ConsoleRig::click(week->Command3);
    Ports().sheetPrinter = wired;
    EXPECT_TRUE(prompts.notices.isEmpty()) << qPrintable(prompts.notices.value(0).text);
    const QString printed = PdfText(pdf);
    const QString start = rig.air().base().time().toString(QStringLiteral("HH:mm:ss"));
    const QString title = QStringLiteral("Velcaro节目单(%1)").arg(kWeekdayNames[target]);
    const qsizetype titleAt = printed.indexOf(title);
    EXPECT_GE(titleAt, 0) << qPrintable(printed);
    for (const QString& text : {start + u'-' + rig.air().base().time().addSecs(5).toString(QStringLiteral("HH:mm:ss")),
                                QStringLiteral("复制单曲"), QStringLiteral("复制铃声"), QStringLiteral("bell.wav")})
        EXPECT_GT(printed.indexOf(text), titleAt)
            << qPrintable(text) << " not under the title in: " << qPrintable(printed);

    ConsoleRig::click(week->Command1);
    ASSERT_TRUE(rig.waitUntil([] { return !IsLoaded<FrmW>(); }, 2000));

    // "选择作息表": the table taken again, so the main window reads its day anew.
    ASSERT_TRUE(rig.menu(QStringLiteral("miXZB")));
    chooser = rig.waitWindow<FrmAllFile>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(ConsoleRig::clickItem(chooser->List1, kDemoTable));
    ConsoleRig::click(chooser->Command1);
    ASSERT_TRUE(rig.waitUntil([] { return !IsLoaded<FrmAllFile>(); }, 2000));
    const double chosenAt = MonoMs();
    ASSERT_LT(chosenAt, rig.air().monoAt(-kLead - 1)) << "the operator's clicks took past the first row's lead";

    rig.runUntil(rig.air().monoAt(19));

    ExpectFrames(rig.air(), chosenAt,
                 {
                     At("lead of the copied single track", e2e::StateFrame({1, 2, 3, 4, 5, 6}), -kLead),
                     At("end of the copied single track's row", AllOffFrame(), 5),
                     At("lead of the copied bell", e2e::StateFrame({7, 8}), 10 - kLead),
                     Closing("close of the copied bell", AllOffFrame(), 10, 1, 6),
                 });
    ExpectTone(rig.air(), QStringLiteral("copied single track"), 0, 660);
    ExpectTone(rig.air(), QStringLiteral("copied bell"), 10, 880);
}
