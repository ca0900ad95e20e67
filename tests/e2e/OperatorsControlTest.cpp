// An operator's hands on a running schedule: manual control opened during a row's lead, and a
// length measurement and a preview in the row editor while scheduled playlists play. The whole
// console runs in this process on controller-sim and the private sound server; every action is
// a Qt Test event on the real controls or a real menu entry.
#include "OperatorCase.h"
#include "ScriptedPrompts.h"

#include "main/FrmMain.h"
#include "programmes/FrmSD.h"
#include "tables/FrmAllFile.h"
#include "tables/FrmGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::e2e;
using halvista::test::ScriptedPrompts;

namespace {

// The test's own table, laid beside the demo's.
const QString kTable = QStringLiteral("测试作息表");

// Manual control's switching on: main power on and the main source, devices 1-based.
QByteArray ManualOnFrame(const std::set<int>& terminals, std::initializer_list<int> devices)
{
    QByteArray frame = WithDevices(e2e::StateFrame(terminals), devices);
    frame[35] = char(0x07);
    return frame;
}

// Ticks or clears a check-box entry by a click on its box, as the operator does.
void SetTick(QListWidget* list, const QString& text, bool on)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << qPrintable(text) << " is not listed";
    QListWidgetItem* item = found.front();
    if ((item->checkState() == Qt::Checked) == on)
        return;
    list->scrollToItem(item);
    const QRect rect = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + rect.height() / 2, rect.center().y()));
    ASSERT_EQ(item->checkState() == Qt::Checked, on) << "the click missed the box of " << qPrintable(text);
}

// A check box or option button takes a click on its box or caption only, not on the empty
// width its layout gives it.
void ClickBox(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

class OperatorsControl : public OperatorCase
{
protected:
    // The console on the demo's data with the test's empty table current.
    ConsoleRig& Rig(int leadSeconds)
    {
        m_rig = std::make_unique<ConsoleRig>(leadSeconds);
        m_rig->air().writeData(QStringLiteral("data/defb.dat"), kTable + QStringLiteral(".dat\n"));
        return *m_rig;
    }

    // Lays the rows on the test's table for the base's weekday and makes it the running table
    // again with "选择作息表"; returns the moment it was chosen.
    double LayAndChoose(ConsoleRig& rig, const std::vector<RowPlan>& rows)
    {
        QStringList texts;
        for (const RowPlan& row : rows)
            texts.append(rig.air().rowText(row));
        rig.air().layDay(OnAirRig::weekdayOf(rig.air().base().date()), texts);
        EXPECT_TRUE(rig.menu(QStringLiteral("miXZB")));
        FrmAllFile* chooser = rig.waitWindow<FrmAllFile>();
        EXPECT_NE(chooser, nullptr) << "the table chooser did not open";
        if (!chooser)
            return -1;
        EXPECT_TRUE(ConsoleRig::clickItem(chooser->List1, kTable));
        ConsoleRig::click(chooser->Command1);
        EXPECT_TRUE(rig.waitUntil([] { return !IsLoaded<FrmAllFile>(); }, 2000));
        return MonoMs();
    }
};

} // namespace

// Manual control opened in a row's lead holds the schedule: that row and a row whose lead and
// start pass meanwhile never run; the window's switching frames and its manual queue's programme
// go out; once it closes the schedule runs on from the current second.
TEST_F(OperatorsControl, ManualControlHoldsTheSchedule)
{
    constexpr int kLead = 4;
    ConsoleRig& rig = Rig(kLead);
    ASSERT_TRUE(rig.problem().isEmpty()) << qPrintable(rig.problem());
    const QString held = rig.air().tone(QStringLiteral("held660"), 3, 660);
    const QString missed = rig.air().tone(QStringLiteral("missed440"), 3, 440);
    const QString after = rig.air().tone(QStringLiteral("after550"), 2, 550);
    const QString first = rig.air().tone(QStringLiteral("manual770"), 2, 770);
    const QString second = rig.air().tone(QStringLiteral("manual990"), 2, 990);
    // A general programme of two items for the manual queue, beside the demo's.
    rig.air().writeData(
        QStringLiteral("data/ListM.dat"),
        QStringLiteral("[手动广播]\n曲目数=2\nkeyval1=%1|A12<100>\nkeyval2=%2|A12<100>\n").arg(first, second));
    ScriptedPrompts prompts;
    ASSERT_TRUE(rig.start()) << qPrintable(rig.problem());

    rig.air().setBase(14);
    const double chosenAt = LayAndChoose(
        rig, {
                 {.start = 0, .track = held, .playSecs = 3, .terminals = {9, 10, 11}, .groups = ",2,", .name = "held"},
                 {.start = 10,
                  .track = missed,
                  .playSecs = 3,
                  .terminals = {12, 13, 14, 15},
                  .groups = ",3,",
                  .name = "missed"},
                 {.start = 22,
                  .track = after,
                  .playSecs = 2,
                  .terminals = {1, 2, 3, 4, 5, 6},
                  .groups = ",0,",
                  .name = "after"},
             });
    ASSERT_FALSE(HasFailure());
    ASSERT_LT(chosenAt, rig.air().monoAt(-kLead - 1)) << "choosing the table took past the first lead";

    // "手动控制" once the first row's lead has switched its zone on, before its start second.
    const QByteArray heldLead = e2e::StateFrame({9, 10, 11});
    ASSERT_TRUE(rig.waitUntil([&] { return rig.air().frames().back().bytes == heldLead; },
                              int(rig.air().monoAt(-kLead + 3) - MonoMs())))
        << "the first row's lead never came\n"
        << qPrintable(rig.air().describeFrames());
    ASSERT_TRUE(rig.menu(QStringLiteral("miSDKZ")));
    FrmSD* sd = rig.waitWindow<FrmSD>();
    ASSERT_NE(sd, nullptr) << "manual control did not open";
    ASSERT_LT(MonoMs(), rig.air().monoAt(-0.3)) << "manual control opened after the row's start second";
    EXPECT_EQ(Form<FrmMain>().panelText(1), QStringLiteral("手动状态"));

    // The office zone and the first amplifier, switched on.
    SetTick(sd->List2, QStringLiteral("办公楼"), true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sd->List1->item(6)->checkState(), Qt::Checked) << "the zone ticks its members";
    ClickBox(sd->ChDY[0]);
    EXPECT_TRUE(sd->ChDY[0]->isChecked());
    const double onAt = MonoMs();
    ConsoleRig::click(sd->Command2);
    EXPECT_EQ(sd->Label2->text(), QStringLiteral("***已开启***"));

    // After the held row's start second, the manual queue plays the general programme.
    rig.runUntil(rig.air().monoAt(3.5));
    ClickBox(sd->O1[1]);
    QStringList offered;
    for (int i = 0; i < sd->Combo1->count(); ++i)
        offered << sd->Combo1->itemText(i);
    ASSERT_TRUE(ConsoleRig::choose(sd->Combo1, QStringLiteral("手动广播")))
        << "offered: " << qPrintable(offered.join(u' ')) << "; shown " << qPrintable(sd->Combo1->currentText());
    const double playAt = MonoMs();
    ConsoleRig::click(sd->Command5);
    EXPECT_EQ(sd->Command5->text(), QStringLiteral("停止"));

    // The missed row's lead (6) and start (10) pass; then everything off, and the window closes.
    rig.runUntil(rig.air().monoAt(12));
    const double offAt = MonoMs();
    ConsoleRig::click(sd->Command3);
    EXPECT_EQ(sd->Label2->text(), QStringLiteral("***已关闭***"));
    rig.runUntil(rig.air().monoAt(14.5));
    const double closedAt = MonoMs();
    ConsoleRig::click(sd->Command4);
    ASSERT_TRUE(rig.waitUntil([] { return !IsLoaded<FrmSD>(); }, 2000));
    EXPECT_EQ(Form<FrmMain>().panelText(1), QStringLiteral("自动状态"));
    ASSERT_LT(closedAt, rig.air().monoAt(17)) << "the window closed too late for the last row's lead";

    rig.runUntil(rig.air().monoAt(27));

    ExpectFrames(
        rig.air(), chosenAt,
        {
            At("lead of the held row", heldLead, -kLead),
            OnClick(rig.air(), "manual switching on: office zone, amplifier 1", ManualOnFrame({7, 8}, {1}), onAt),
            OnClick(rig.air(), "manual switching off", e2e::AllOffFrame(), offAt),
            At("lead of the row after the window closed", e2e::StateFrame({1, 2, 3, 4, 5, 6}), 22 - kLead),
            Closing("close of that row", e2e::AllOffFrame(), 22, 1, 2),
        });
    ExpectQuiet("the held row never sounds", rig.air().monoAt(-0.5), playAt);
    ExpectLaterTone("the manual programme's second item",
                    ExpectToneBetween("the manual programme's first item", playAt, playAt + kSoundSlack * 1000, 770),
                    6000, 990);
    ExpectQuiet("the row missed while the window was open never sounds", rig.air().monoAt(10.3), rig.air().monoAt(14));
    ExpectTone(rig.air(), "the row after the window closed", 22, 550);
}

// A length measurement and a preview in the row editor each take player 0 from a scheduled
// playlist: the playlist ends at once with its closing frame and plays no further item, the
// preview is heard, and the next row runs at its second.
TEST_F(OperatorsControl, PreviewAndMeasurementCutPlaylists)
{
    constexpr int kLead = 3;
    ConsoleRig& rig = Rig(kLead);
    ASSERT_TRUE(rig.problem().isEmpty()) << qPrintable(rig.problem());
    const QString item1 = rig.air().tone(QStringLiteral("list770"), 4, 770);
    const QString item2 = rig.air().tone(QStringLiteral("list990"), 4, 990);
    const QString bell = rig.air().tone(QStringLiteral("bell550"), 6, 550);
    const QString next = rig.air().tone(QStringLiteral("next440"), 2, 440);
    const QString preview = rig.air().tone(QStringLiteral("preview330"), 6, 330);
    rig.air().writeData(
        QStringLiteral("data/ListM.dat"),
        QStringLiteral("[测试广播]\n曲目数=2\nkeyval1=%1|A14<100>\nkeyval2=%2|A14<100>\n").arg(item1, item2));
    rig.air().writeData(QStringLiteral("data/cyjm.dat"), QStringLiteral("[测试铃]\nkeyval=0%1|A14<100>\n").arg(bell));
    ScriptedPrompts prompts;
    prompts.answers = {false, false};
    ASSERT_TRUE(rig.start()) << qPrintable(rig.problem());

    rig.air().setBase(16);
    const double chosenAt = LayAndChoose(
        rig,
        {
            {.start = 0, .kind = "2", .prog = "测试广播", .terminals = {9, 10, 11}, .groups = ",2,", .name = "general"},
            {.start = 9, .kind = "1", .prog = "测试铃", .terminals = {7, 8}, .groups = ",1,", .name = "common"},
            {.start = 20, .track = next, .playSecs = 2, .terminals = {12, 13, 14, 15}, .groups = ",3,", .name = "next"},
        });
    ASSERT_FALSE(HasFailure());

    // The row editor on the running table, opened from the main grid before the first lead.
    QTableWidget& grid = Form<FrmMain>().MSF1();
    ASSERT_GT(grid.rowCount(), 0);
    const QRect cell = grid.visualRect(grid.model()->index(0, 0));
    // A double click is a press and release followed by the second press.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    FrmGrid* editor = rig.waitWindow<FrmGrid>();
    ASSERT_NE(editor, nullptr) << "the row editor did not open";
    EXPECT_EQ(editor->Lzxb->text(), kTable);
    ClickBox(editor->Option1[0]);
    EXPECT_TRUE(editor->Option1[0]->isChecked());
    ASSERT_LT(MonoMs(), rig.air().monoAt(-kLead - 0.5)) << "opening the editor took past the first lead";

    // "选曲" during the general programme's first item: the chosen file is measured.
    rig.runUntil(rig.air().monoAt(2));
    const double measureAt = MonoMs();
    ClickAndPickFile(editor->Command1, preview);
    EXPECT_EQ(editor->Text1->text(), preview);
    EXPECT_EQ(editor->TxtQS->text().toInt(), 6) << "the chosen file was measured";

    // "试听" during the common programme once its sound has had the time it may take to start,
    // stopped with the same button.
    rig.runUntil(rig.air().monoAt(9 + kSoundSlack + 0.8));
    const double previewAt = MonoMs();
    ConsoleRig::click(editor->Command5);
    EXPECT_EQ(editor->Command5->text(), QStringLiteral("停止"));
    rig.runUntil(rig.air().monoAt(14.5));
    const double stopAt = MonoMs();
    ConsoleRig::click(editor->Command5);
    EXPECT_EQ(editor->Command5->text(), QStringLiteral("试听"));
    ConsoleRig::click(editor->Command4);
    EXPECT_TRUE(rig.waitUntil([] { return !IsLoaded<FrmGrid>(); }, 2000));
    ASSERT_LT(MonoMs(), rig.air().monoAt(20 - kLead - 0.5)) << "the editor closed too late";

    rig.runUntil(rig.air().monoAt(25));

    ExpectFrames(rig.air(), chosenAt,
                 {
                     At("lead of the general programme", e2e::StateFrame({9, 10, 11}), -kLead),
                     OnClick(rig.air(), "the measurement closes the general programme", e2e::AllOffFrame(), measureAt),
                     At("lead of the common programme", e2e::StateFrame({7, 8}), 9 - kLead),
                     OnClick(rig.air(), "the preview closes the common programme", e2e::AllOffFrame(), previewAt),
                     At("lead of the next row", e2e::StateFrame({12, 13, 14, 15}), 20 - kLead),
                     Closing("close of the next row", e2e::AllOffFrame(), 20, 1, 2),
                 });
    ExpectTone(rig.air(), "the general programme's first item", 0, 770);
    ExpectQuiet("nothing of the general programme after the measurement", measureAt + 1000, rig.air().monoAt(8.8));
    ExpectTone(rig.air(), "the common programme", 9, 550);
    ExpectLaterTone("the preview", previewAt, kSoundSlack * 1000, 330);
    EXPECT_LT(FindTone(previewAt + 1500, stopAt, 550), 0) << "the common programme plays on under the preview";
    ExpectQuiet("nothing after the preview stopped", stopAt + 1000, rig.air().monoAt(19.8));
    ExpectTone(rig.air(), "the next row", 20, 440);
}
