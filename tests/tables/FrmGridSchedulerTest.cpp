// Rows made and saved in the row editor as the scheduler's day loading reads them.
#include "FrmGridFakes.h"

#include "main/DayLoading.h"
#include "main/ZoneTables.h"
#include "scheduler/RowModel.h"
#include "tables/FrmGridLogic.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

// Follows two rows from the editor's controls through the saved file into the scheduler's row
// model, to show that both sides agree on the format. The editor composes the rows in add mode and
// saves them. ZoneTables and DayLoading then read the same folder for a date that falls on the
// saved weekday. Saving must come first, since the two sides share nothing but the files.
TEST(FrmGridScheduler, ASavedWeekdayIsReadBackWithItsTimesMasksZonesAndVolumes)
{
    GridFolder folder;
    folder.names({QStringLiteral("教学楼"), QStringLiteral("操场"), QStringLiteral("办公楼")},
                 {QStringLiteral(",0,1,"), QStringLiteral(",5,"), QStringLiteral(",9,")});
    // Names the table that load is expected to pick for the date and return as "A".
    folder.put(QStringLiteral("data/defb.dat"), QStringLiteral("\"A.dat\"\r\n"));
    // This date is a Wednesday, matching the weekday index 3 given to Form_Load.
    const QDate wednesday(2026, 12, 16);

    FakePlayerPort player;
    ScriptedPrompts prompts;
    ScriptedFileChooser files;
    FrmGridLogic editor(player, prompts, files);
    editor.Form_Load(QStringLiteral("A"), 3);

    // Add mode: two rows composed from the controls.
    editor.Txt_Change(0, QStringLiteral("7"));
    editor.Txt_Change(1, QStringLiteral("30"));
    editor.Check3_Click(false);
    editor.List3_MouseUp(2, true);
    editor.List2_Click(3, true);
    editor.ChDY_Click(1, true);
    editor.TxtYL_Change(QStringLiteral("65"));
    editor.Text2_Change(QStringLiteral("早操"));
    editor.Command3_Click();
    // An add empties the name but keeps the marks, so terminal 3 and ChDY 1 carry over into the
    // second row.
    editor.Txt_Change(0, QStringLiteral("12"));
    editor.Txt_Change(1, QStringLiteral("0"));
    editor.Check3_Click(true);
    editor.Txt_Change(3, QStringLiteral("12"));
    editor.Txt_Change(4, QStringLiteral("45"));
    // Zone 2 was carried over as well and must be cleared, or the row would belong to both zones.
    editor.List3_MouseUp(2, false);
    editor.List3_MouseUp(0, true);
    editor.TxtYL_Change(QStringLiteral("90"));
    editor.Text2_Change(QStringLiteral("午休"));
    editor.Command3_Click();
    ASSERT_EQ(editor.rows().size(), 2);
    editor.Command2_Click();
    ASSERT_EQ(prompts.lastNotice(), QStringLiteral("数据已保存"));

    RowModel rows;
    ZoneTables zones;
    zones.read();
    ASSERT_EQ(DayLoading(rows, zones).load(wednesday), QStringLiteral("A"));
    ASSERT_EQ(rows.DayRows, 2);
    EXPECT_EQ(rows.Rows[0].Item.timeSpan.startTime(), QStringLiteral("07:30:00"));
    EXPECT_EQ(rows.Rows[0].HasEndTime, HasEndTime::No);
    EXPECT_EQ(rows.Rows[0].Item.groupList.text(), QStringLiteral(",2,"));
    EXPECT_EQ(rows.Rows[0].Item.itemVolume, QStringLiteral("65"));
    // The row's own marks plus its zone's member (terminal 9, marked by the editor too).
    QString mask0(275, u'0');
    // Position 3 is the List2 click, 9 comes from zone 2, and 257 is 256 + 1 for ChDY 1.
    mask0[3] = mask0[9] = mask0[257] = u'1';
    EXPECT_EQ(rows.Rows[0].Item.targetMask.text(), mask0);
    EXPECT_EQ(rows.Rows[1].Item.timeSpan.startTime(), QStringLiteral("12:00:00"));
    EXPECT_EQ(rows.Rows[1].Item.timeSpan.endTime(), QStringLiteral("12:45:00"));
    EXPECT_EQ(rows.Rows[1].HasEndTime, HasEndTime::Yes);
    EXPECT_EQ(rows.Rows[1].Item.groupList.text(), QStringLiteral(",0,"));
    EXPECT_EQ(rows.Rows[1].Item.itemVolume, QStringLiteral("90"));
    QString mask1 = mask0;
    mask1[9] = u'0';
    // Zone 0 brings terminals 0 and 1, while clearing zone 2 took 9 away.
    mask1[0] = mask1[1] = u'1';
    EXPECT_EQ(rows.Rows[1].Item.targetMask.text(), mask1);
}
