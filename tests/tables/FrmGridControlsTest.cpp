// The row editor's time fields, terminals, zones and devices, driven without widgets.
#include "FrmGridFakes.h"

#include "tables/FrmGridLogic.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// The folder and Form_Load must be given the same table name, or the editor would look for a day
// file that was not written.
const QString kTable = QStringLiteral("A");

// An editor on a Monday of two rows, in modify mode with the first row current.
struct Editor
{
    // The files must be in place before Form_Load, which reads them, with 1 standing for Monday.
    // The editor opens in add mode, so a single Command8_Click is enough to reach modify mode.
    // Pass false to stay in add mode.
    explicit Editor(bool modify = true)
    {
        // The two lists pair up by position, and the members are zero-based terminal indexes: zone
        // 1 holds 4, zone 3 holds 10 and 11, zone 5 holds 300 and 20. Zones 6 and 7 share terminal
        // 2 on purpose, for the test of overlapping zones.
        folder.names({QStringLiteral("z0"), QStringLiteral("z1"), QStringLiteral("z2"), QStringLiteral("z3"),
                      QStringLiteral("z4"), QStringLiteral("z5"), QStringLiteral("A"), QStringLiteral("B")},
                     {QStringLiteral(","), QStringLiteral(",4,"), QStringLiteral(","), QStringLiteral(",10,11,"),
                      QStringLiteral(","), QStringLiteral(",300,20,"), QStringLiteral(",1,2,"),
                      QStringLiteral(",2,3,")});
        // The twelve digits are a start and an end time, two digits each for hours, minutes and
        // seconds. The "1" on the second row sets its end time flag, so it runs from 09:00:00 to
        // 10:00:00.
        folder.day(kTable, 1, {GridRow("080000000000", "a"), GridRow("090000100000", "b", "1")});
        logic.Form_Load(kTable, 1);
        if (modify)
            logic.Command8_Click();
    }
    const ScheduleItem& row(int r = 0) const { return logic.rows()[r]; }
    const FrmGridFace& face() const { return logic.face(); }

    GridFolder folder;
    FakePlayerPort player;
    ScriptedPrompts prompts;
    ScriptedFileChooser files;
    // Members are built in the order they are declared, and logic is given the three fakes, so it
    // has to stay below them. Destruction runs backwards, so logic also goes first.
    FrmGridLogic logic{player, prompts, files};
};

} // namespace

TEST(FrmGridTimes, BoxesWriteTheirDigitPairIntoTheCurrentRow)
{
    Editor editor;
    ASSERT_EQ(editor.face().List1Current, 0);
    // Typed "7" into the end minutes: stored as 07.
    EXPECT_TRUE(editor.logic.Txt_Change(4, QStringLiteral("7")));
    // Box n owns the characters 2n and 2n+1 of the time span. Box 4 therefore rewrites characters
    // 8 and 9, and its neighbours keep their digits.
    EXPECT_EQ(editor.row().timeSpan.text(), QStringLiteral("080000000700"));
    // The spin writes a plain number into its box: 9 up gives 10, 0 up gives 1 stored as 01.
    editor.logic.Txt_Change(1, QStringLiteral("9"));
    editor.logic.UpDownTime_Click(1, true);
    EXPECT_EQ(editor.face().Txt[1], QStringLiteral("10"));
    EXPECT_EQ(editor.row().timeSpan.text().mid(2, 2), QStringLiteral("10"));
    editor.logic.Txt_Change(2, QStringLiteral("0"));
    editor.logic.UpDownTime_Click(2, true);
    EXPECT_EQ(editor.face().Txt[2], QStringLiteral("1"));
    // The box shows the plain "1" while the row holds "01"; without the padding the digits after
    // it would shift by one place.
    EXPECT_EQ(editor.row().timeSpan.text().mid(4, 2), QStringLiteral("01"));
    // The spins stay in their ranges.
    editor.logic.Txt_Change(0, QStringLiteral("23"));
    editor.logic.UpDownTime_Click(0, true);
    EXPECT_EQ(editor.face().Txt[0], QStringLiteral("23"));
    editor.logic.Txt_Change(5, QStringLiteral("0"));
    editor.logic.UpDownTime_Click(5, false);
    EXPECT_EQ(editor.face().Txt[5], QStringLiteral("0"));
    // Typed digits beyond the range stand; the save refuses or counts them as midnight.
    editor.logic.Txt_Change(0, QStringLiteral("75"));
    EXPECT_EQ(editor.row().timeSpan.text().left(2), QStringLiteral("75"));
    // The times stay twelve digits: an emptied box stands for 00, a third digit is refused.
    EXPECT_TRUE(editor.logic.Txt_Change(0, QString()));
    EXPECT_EQ(editor.row().timeSpan.text().left(2), QStringLiteral("00"));
    EXPECT_FALSE(editor.logic.Txt_Change(0, QStringLiteral("123")));
    EXPECT_FALSE(editor.logic.Txt_Change(0, QStringLiteral("1a")));
    EXPECT_EQ(editor.row().timeSpan.text().size(), 12);
    // The list item keeps its text until the row is renamed.
    EXPECT_EQ(editor.face().List1[0], QStringLiteral("08:00:00") + QString(9, u' ') + QStringLiteral("  a"));
}

// The key check is separate from Txt_Change: it answers whether the key may pass, and a refused
// key also raises a warning.
TEST(FrmGridTimes, OnlyDigitKeysPass)
{
    Editor editor;
    EXPECT_TRUE(editor.logic.Txt_KeyPress(0, u'5'));
    EXPECT_TRUE(editor.prompts.notices.isEmpty());
    // Backspace is in the list because it is refused with the same warning as a letter.
    for (const QChar key : {QChar(u'a'), QChar(u'\b'), QChar(u' '), QChar(u'-')}) {
        // Emptied for each key, so that the count of one below belongs to this key alone.
        editor.prompts.notices.clear();
        EXPECT_FALSE(editor.logic.Txt_KeyPress(0, key));
        ASSERT_EQ(editor.prompts.notices.size(), 1);
        EXPECT_EQ(editor.prompts.notices[0].title, QStringLiteral("提示"));
        EXPECT_EQ(editor.prompts.notices[0].text, QStringLiteral("要输入数字"));
        EXPECT_EQ(editor.prompts.notices[0].icon, QMessageBox::Warning);
    }
}

// The flag and the end digits are stored apart. Clearing the box turns the flag to "0" but leaves
// 100000 in the time span, so ticking it again brings back the end time of 10:00:00.
TEST(FrmGridTimes, EndTimeBoxSetsTheFlagAndKeepsTheEndDigits)
{
    Editor editor;
    editor.logic.List1_Click(1);
    EXPECT_TRUE(editor.face().Check3);
    editor.logic.Check3_Click(false);
    EXPECT_FALSE(editor.face().Check3);
    EXPECT_EQ(editor.row(1).hasEndTime, QStringLiteral("0"));
    EXPECT_EQ(editor.row(1).timeSpan.text(), QStringLiteral("090000100000"));
    editor.logic.Check3_Click(true);
    EXPECT_EQ(editor.row(1).hasEndTime, QStringLiteral("1"));
}

TEST(FrmGridTimes, InAddModeNoRowChanges)
{
    Editor editor(false);
    // A copy taken before the clicks, so that later changes to the editor's rows could not show up
    // in it as well.
    const QList<ScheduleItem> before = editor.logic.rows();
    editor.logic.Txt_Change(0, QStringLiteral("7"));
    editor.logic.UpDownTime_Click(1, true);
    editor.logic.Check3_Click(false);
    editor.logic.List2_Click(3, true);
    editor.logic.List3_MouseUp(1, true);
    editor.logic.Cc_MouseUp(true);
    editor.logic.ChDY_Click(2, true);
    EXPECT_EQ(editor.logic.rows(), before);
    // The controls still take what is typed or ticked in add mode; it is just not written into a
    // row.
    EXPECT_EQ(editor.face().Txt[0], QStringLiteral("7"));
    EXPECT_TRUE(editor.face().List3[1]);
    EXPECT_TRUE(editor.face().ChDY[2]);
    // The click on terminal 3 would have put a caption here had mask editing been on. It stays off
    // until a row has been shown.
    EXPECT_TRUE(editor.face().L1.isEmpty());
}

TEST(FrmGridTargets, ZonesAreListedOnceInTheOrderChosenAndClearedWhole)
{
    Editor editor;
    // A list without zones is a single comma, and each zone adds its number and a comma. Every
    // number thus stands between two commas, and 1 cannot be mistaken for part of 11.
    EXPECT_EQ(editor.row().groupList.text(), QStringLiteral(","));
    editor.logic.List3_MouseUp(3, true);
    EXPECT_EQ(editor.row().groupList.text(), QStringLiteral(",3,"));
    editor.logic.List3_MouseUp(5, true);
    EXPECT_EQ(editor.row().groupList.text(), QStringLiteral(",3,5,"));
    // Chosen again: still listed once, where it was.
    editor.logic.List3_MouseUp(3, true);
    EXPECT_EQ(editor.row().groupList.text(), QStringLiteral(",3,5,"));
    editor.logic.List3_MouseUp(3, false);
    EXPECT_EQ(editor.row().groupList.text(), QStringLiteral(",5,"));
    // A zone's members are marked in the terminals and the mask; 300 is no terminal.
    EXPECT_TRUE(editor.face().List2[20]);
    EXPECT_TRUE(editor.row().targetMask.terminal(20));
    // Zone 3 had marked terminals 10 and 11, and clearing it unmarked them. What remains is
    // terminal 20 from zone 5, whose other member, 300, lies beyond the 256 terminals.
    EXPECT_EQ(editor.row().targetMask.text().count(u'1'), 1);
    EXPECT_TRUE(editor.logic.maskEditOn());
}

// Clicks cannot produce a doubled zone, since a zone chosen again is not added twice. The list has
// to come from a file, so the test rewrites the day file and loads it again.
TEST(FrmGridTargets, ClearingAZoneListedTwiceInAnOldFileRemovesBothCopies)
{
    Editor editor;
    editor.logic.List3_MouseUp(1, true);
    EXPECT_EQ(editor.row().groupList.text(), QStringLiteral(",1,"));
    editor.folder.day(kTable, 1, {[] {
                          ScheduleItem row = GridRow("080000000000", "a");
                          row.groupList = GroupList::fromText(QStringLiteral(",1,2,1,"));
                          return row;
                      }()});
    // Choosing the weekday reads its file again and drops the unsaved zone 1 from the click above.
    // No row is current afterwards, hence the click on the first row that follows.
    editor.logic.Combo3_Click(1);
    editor.logic.List1_Click(0);
    EXPECT_TRUE(editor.face().List3[1]);
    editor.logic.List3_MouseUp(1, false);
    EXPECT_EQ(editor.row().groupList.text(), QStringLiteral(",2,"));
}

// The mask does not record which zone marked a terminal. Clearing a zone switches off all its
// members, without asking whether another chosen zone still holds them.
TEST(FrmGridTargets, ClearingAZoneClearsItsMembersEvenWhereAnotherZoneHoldsThem)
{
    Editor editor;
    editor.logic.List3_MouseUp(6, true); // A: 1, 2
    editor.logic.List3_MouseUp(7, true); // B: 2, 3
    // Zone A marks 1 and 2, zone B marks 2 and 3, so characters 1 to 3 are on. Clearing A then
    // takes out 1 and 2 and leaves just 3, although B stays listed and ticked.
    EXPECT_EQ(editor.row().targetMask.text().left(5), QStringLiteral("01110"));
    editor.logic.List3_MouseUp(6, false);
    EXPECT_EQ(editor.row().targetMask.text().left(5), QStringLiteral("00010"));
    EXPECT_EQ(editor.row().groupList.text(), QStringLiteral(",7,"));
    EXPECT_TRUE(editor.face().List3[7]);
}

TEST(FrmGridTargets, SelectAllAndSingleTerminals)
{
    Editor editor;
    // Device 0 is switched on first to show that selecting or clearing all terminals does not
    // reach the device characters.
    editor.logic.ChDY_Click(0, true);
    editor.logic.Cc_MouseUp(true);
    // The mask is 275 characters: 256 terminals, here all on, then device 0, then 18 that stay
    // off.
    EXPECT_EQ(editor.row().targetMask.text(), QString(256, u'1') + QStringLiteral("1") + QString(18, u'0'));
    // Terminal 5 unmarked by a click while "全选" stays ticked.
    editor.logic.List2_Click(4, false);
    // Captions count from one, so index 4 is named as terminal 5.
    EXPECT_EQ(editor.face().L1, QStringLiteral("第5号分机"));
    EXPECT_EQ(editor.row().targetMask.text()[4], u'0');
    EXPECT_TRUE(editor.face().Cc);
    editor.logic.Cc_MouseUp(false);
    EXPECT_EQ(editor.row().targetMask.text(), QString(256, u'0') + QStringLiteral("1") + QString(18, u'0'));
    EXPECT_FALSE(editor.face().List2[0]);
}

TEST(FrmGridTargets, DevicesSetTheirOwnCharacter)
{
    Editor editor;
    editor.logic.ChDY_Click(5, true);
    // Devices follow the 256 terminals in the mask, so device 5 is character 256 + 5 = 261.
    EXPECT_EQ(editor.row().targetMask.text()[261], u'1');
    editor.logic.ChDY_Click(0, true);
    EXPECT_EQ(editor.row().targetMask.text()[256], u'1');
    editor.logic.ChDY_Click(5, false);
    EXPECT_EQ(editor.row().targetMask.text().count(u'1'), 1);
}

// Before the first row is shown, a terminal click has no row to write to. Showing a row turns mask
// editing on, and from then on clicks reach the current row.
TEST(FrmGridTargets, TerminalClicksWriteOnlyOnceARowHasBeenShown)
{
    Editor editor(false);
    editor.logic.List2_Click(9, true);
    EXPECT_FALSE(editor.logic.maskEditOn());
    editor.logic.Command8_Click(); // the first row is shown
    EXPECT_TRUE(editor.logic.maskEditOn());
    // The showing marks the terminals from the row, not from the earlier clicks.
    EXPECT_FALSE(editor.face().List2[9]);
    editor.logic.List2_Click(9, true);
    EXPECT_TRUE(editor.row().targetMask.terminal(9));
    EXPECT_EQ(editor.face().L1, QStringLiteral("第10号分机"));
}

TEST(FrmGridRows, ModeSwitchShowsTheFirstRowAndBack)
{
    Editor editor(false);
    // Command3's caption says what it does in the present mode, while Command8's names the mode it
    // would switch to. Both must change together at a switch.
    EXPECT_EQ(editor.face().Command3Caption, QStringLiteral("添加到作息项"));
    EXPECT_EQ(editor.face().Command8Caption, QStringLiteral("转为修改模式"));
    editor.logic.Command8_Click();
    EXPECT_FALSE(editor.logic.addMode());
    EXPECT_EQ(editor.face().Command3Caption, QStringLiteral("修改为此作息项名称"));
    EXPECT_EQ(editor.face().Command8Caption, QStringLiteral("转为添加模式"));
    EXPECT_TRUE(editor.face().List1Enabled);
    EXPECT_TRUE(editor.face().UpDown3Enabled);
    EXPECT_EQ(editor.face().List1Current, 0);
    EXPECT_EQ(editor.face().Text2, QStringLiteral("a"));
    editor.logic.Command8_Click();
    EXPECT_TRUE(editor.logic.addMode());
    // Going back to add mode leaves no row current, so later edits have no row to land in.
    EXPECT_EQ(editor.face().List1Current, -1);
    EXPECT_FALSE(editor.face().List1Enabled);
    EXPECT_FALSE(editor.face().UpDown3Enabled);
}

TEST(FrmGridRows, NoProgrammeAndDefaultVolume)
{
    Editor editor;
    editor.logic.Command12_Click();
    EXPECT_EQ(editor.face().TxtYL, QStringLiteral("10"));
    EXPECT_EQ(editor.row().itemVolume, QStringLiteral("10"));
    editor.logic.Option1_Click(1);
    // Text typed into the box does not reach the row. A programme name is taken over when it is
    // picked from the list, as the next click shows.
    editor.logic.Combo2_Change(QStringLiteral("x"));
    EXPECT_TRUE(editor.row().progName.isEmpty());
    editor.logic.Combo2_Click(QStringLiteral("午间"));
    EXPECT_EQ(editor.row().progName, QStringLiteral("午间"));
    // Clears the box and the row's programme name together; if the name stayed behind, it would be
    // saved although the box looked empty.
    editor.logic.Command9_Click();
    EXPECT_TRUE(editor.face().Combo2.isEmpty());
    EXPECT_TRUE(editor.row().progName.isEmpty());
}
