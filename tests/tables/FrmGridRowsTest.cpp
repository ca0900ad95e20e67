// The row editor's add, rename, delete and move commands.
#include "FrmGridFakes.h"

#include "tables/FrmGridLogic.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// Drives the row editor's logic through its control handlers, in the order an operator would use
// them, and checks two results: the rows held in memory and the face, which is what the controls
// show. An Editor first puts zone names and weekday 4 of one table in a folder, then loads them.
// Command8_Click switches to modify mode, and that decides whether Command3_Click adds a row from
// the controls or renames the current one. Edits stay in memory until Command2_Click saves them.
const QString kTable = QStringLiteral("A");

struct Editor
{
    explicit Editor(const QList<ScheduleItem>& rows, bool modify)
    {
        QStringList zoneNames;
        // Thirteen zones give indexes 0 to 12, so a test can mark zone 12 and see a two-digit
        // number in the group list.
        for (int g = 0; g < 13; ++g)
            zoneNames.append(QStringLiteral("区%1").arg(g));
        folder.names(zoneNames, {});
        // The folder must be filled before Form_Load, which takes the day's rows from it.
        folder.day(kTable, 4, rows);
        logic.Form_Load(kTable, 4);
        if (modify)
            logic.Command8_Click();
    }
    const ScheduleItem& row(int r) const { return logic.rows()[r]; }
    const FrmGridFace& face() const { return logic.face(); }
    QStringList names() const
    {
        QStringList names;
        for (const ScheduleItem& row : logic.rows())
            names.append(row.itemName);
        return names;
    }

    GridFolder folder;
    FakePlayerPort player;
    ScriptedPrompts prompts;
    ScriptedFileChooser files;
    // Declared last because it is built from player, prompts and files, which must exist before it
    // and outlive it.
    FrmGridLogic logic{player, prompts, files};
};

QList<ScheduleItem> Abc()
{
    ScheduleItem a = GridRow("080000000000", "A", "0", "10");
    ScheduleItem b = GridRow("090000000000", "B", "0", "20");
    ScheduleItem c = GridRow("100000000000", "C", "0", "30");
    // A volume found in no other row shows whether a row's fields travel with it when rows are
    // deleted or moved.
    b.itemVolume = QStringLiteral("55");
    return {a, b, c};
}

} // namespace

TEST(FrmGridRows, AnAddTakesEveryFieldFromTheControls)
{
    Editor editor({}, false);
    editor.logic.Txt_Change(0, QStringLiteral("7"));
    editor.logic.Txt_Change(1, QStringLiteral("30"));
    editor.logic.Check3_Click(false);
    editor.logic.Check1_Click(1, false);
    // The play length is given as minutes and seconds: 1 and 30 become playSecs 90.
    editor.logic.TxtH_Change(QStringLiteral("1"));
    editor.logic.TxtS_Change(QStringLiteral("30"));
    // Clicked out of order on purpose: the stored list comes out ascending, as ",0,5,12,".
    for (const int g : {12, 0, 5})
        editor.logic.List3_MouseUp(g, true);
    editor.logic.List2_Click(200, true);
    editor.logic.ChDY_Click(3, true);
    editor.logic.Text1_Change(QStringLiteral("/srv/早操.mp3"));
    editor.logic.TxtYL_Change(QStringLiteral("70"));
    editor.logic.Command3_Click(); // no name: nothing
    EXPECT_TRUE(editor.logic.rows().isEmpty());
    EXPECT_TRUE(editor.prompts.notices.isEmpty());
    editor.logic.Text2_Change(QStringLiteral("早操"));
    editor.logic.Command3_Click();

    ASSERT_EQ(editor.logic.rows().size(), 1);
    const ScheduleItem& row = editor.row(0);
    // Start and end share one text of six digits each. With Check3 off the end half is all zeros,
    // and the untouched seconds give 00.
    EXPECT_EQ(row.timeSpan.text(), QStringLiteral("073000000000"));
    EXPECT_EQ(editor.face().Txt[2], QStringLiteral("00"));
    EXPECT_EQ(editor.face().List1[0], QStringLiteral("07:30:00") + QString(9, u' ') + QStringLiteral("  早操"));
    EXPECT_EQ(row.hasEndTime, QStringLiteral("0"));
    EXPECT_EQ(row.sourceSel, QStringLiteral("0"));
    EXPECT_EQ(row.progKind, QStringLiteral("0"));
    EXPECT_EQ(row.trackPath, QStringLiteral("/srv/早操.mp3"));
    EXPECT_EQ(row.playMode, QStringLiteral("A"));
    EXPECT_EQ(row.wholeTrack, QStringLiteral("0"));
    EXPECT_EQ(row.playSecs, QStringLiteral("90"));
    EXPECT_EQ(row.groupList.text(), QStringLiteral(",0,5,12,"));
    EXPECT_EQ(row.itemVolume, QStringLiteral("70"));
    QString mask(275, u'0');
    // List2 index 200 is mask position 200. ChDY positions follow the 256 terminals, so index 3
    // lands at 256 + 3 = 259.
    mask[200] = mask[259] = u'1';
    EXPECT_EQ(row.targetMask.text(), mask);
    // The add shows the new row for a moment, then leaves no row current and the name empty.
    EXPECT_EQ(editor.face().List1Current, -1);
    EXPECT_TRUE(editor.face().Text2.isEmpty());
    // One entry means that typing the path and adding the row measured the track only once between
    // them.
    EXPECT_EQ(editor.player.measured, (QStringList{QStringLiteral("/srv/早操.mp3")}));

    // A general programme without a name is added as a common one.
    editor.logic.Option1_Click(2);
    // The name has to be entered again for each add, since the one before emptied the box.
    editor.logic.Text2_Change(QStringLiteral("空"));
    editor.logic.Command3_Click();
    EXPECT_EQ(editor.row(1).progKind, QStringLiteral("1"));
    // A name the row's format cannot carry is refused.
    editor.logic.Text2_Change(QStringLiteral("a,b"));
    editor.logic.Command3_Click();
    EXPECT_EQ(editor.logic.rows().size(), 2);
    EXPECT_EQ(editor.prompts.notices.back().title, QStringLiteral("输入"));
}

TEST(FrmGridRows, A152ndRowIsRefused)
{
    QList<ScheduleItem> rows;
    // Rows start one minute apart, from 00:00:00 to 02:29:00, so no two share a time.
    for (int i = 0; i < 150; ++i)
        rows.append(GridRow(TimeSpan::fromSeconds(i * 60, 0).text(), QStringLiteral("r%1").arg(i)));
    Editor editor(rows, false);
    editor.logic.Text2_Change(QStringLiteral("n"));
    editor.logic.Command3_Click();
    // The add onto 150 rows succeeds and fills the day at 151. The next one changes nothing and
    // gives the only notice.
    EXPECT_EQ(editor.logic.rows().size(), 151);
    editor.logic.Text2_Change(QStringLiteral("m"));
    editor.logic.Command3_Click();
    EXPECT_EQ(editor.logic.rows().size(), 151);
    ASSERT_EQ(editor.prompts.notices.size(), 1);
    EXPECT_EQ(editor.prompts.notices[0].title, QStringLiteral("增加"));
    EXPECT_EQ(editor.prompts.notices[0].text, QStringLiteral("容量不够，不能加了!"));
    EXPECT_EQ(editor.prompts.notices[0].icon, QMessageBox::Warning);
}

TEST(FrmGridRows, RenameNeedsACurrentRow)
{
    Editor editor(Abc(), true);
    // Index -1 leaves no row current, so the rename has no target and must report that instead of
    // changing a row.
    editor.logic.List1_Click(-1);
    editor.logic.Text2_Change(QStringLiteral("新名"));
    editor.logic.Command3_Click();
    EXPECT_EQ(editor.prompts.lastNotice(), QStringLiteral("你没有选择作息项"));
    EXPECT_EQ(editor.prompts.notices.back().title, QStringLiteral("提示"));
    editor.logic.List1_Click(0);
    // Typed again because selecting a row puts that row's own name in the box.
    editor.logic.Text2_Change(QStringLiteral("新名"));
    editor.logic.Command3_Click();
    EXPECT_EQ(editor.row(0).itemName, QStringLiteral("新名"));
    EXPECT_EQ(editor.face().List1[0], QStringLiteral("08:00:00") + QString(9, u' ') + QStringLiteral("  新名"));
    EXPECT_EQ(editor.face().List1Current, 0);
}

TEST(FrmGridRows, DeleteMovesTheLaterRowsUpWhole)
{
    const QList<ScheduleItem> rows = Abc();
    Editor editor(rows, true);
    // Row 0 is deleted without a click on the list, because entering modify mode already made it
    // current.
    editor.logic.Command6_Click();
    // Whole rows are compared, so B must arrive at index 0 with its volume of 55 and not just its
    // name.
    EXPECT_EQ(editor.logic.rows(), (QList<ScheduleItem>{rows[1], rows[2]}));
    EXPECT_EQ(editor.face().List1.size(), 2);
    EXPECT_EQ(editor.face().List1Current, -1);
    editor.logic.Command6_Click(); // nothing current: nothing happens
    EXPECT_EQ(editor.logic.rows().size(), 2);
    // Index 1 is C now that A is gone, so B alone remains.
    editor.logic.List1_Click(1);
    editor.logic.Command6_Click();
    EXPECT_EQ(editor.logic.rows(), (QList<ScheduleItem>{rows[1]}));
    // Nothing reached the file.
    editor.logic.Combo3_Click(4);
    // Choosing weekday 4 again reloads it from the folder, which brings back all three rows as the
    // deletes were never saved.
    EXPECT_EQ(editor.logic.rows(), rows);
}

TEST(FrmGridRows, AMovedRowIsShownAndEditedAtItsNewPlace)
{
    Editor editor(Abc(), true);
    editor.logic.List1_Click(1);
    editor.logic.Check1_Click(1, false);
    editor.logic.TxtH_Change(QStringLiteral("0"));
    editor.logic.TxtS_Change(QStringLiteral("20"));
    const QString minutes = editor.face().TxtH;
    editor.logic.UpDown3_DownClick();
    EXPECT_EQ(editor.names(), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
    EXPECT_EQ(editor.face().List1Current, 2);
    EXPECT_EQ(editor.face().List1[2], QStringLiteral("09:00:00") + QString(9, u' ') + QStringLiteral("  B"));
    EXPECT_EQ(editor.face().Text2, QStringLiteral("B"));
    EXPECT_EQ(editor.face().TxtYL, QStringLiteral("55"));
    // The arrows leave the play-length boxes alone.
    EXPECT_EQ(editor.face().TxtH, minutes);
    // An edit now lands in the moved row, the one the controls show.
    editor.logic.TxtYL_Change(QStringLiteral("66"));
    EXPECT_EQ(editor.row(2).itemVolume, QStringLiteral("66"));
    // Index 1 now holds C. Had the edit gone to B's old index, C's 80 would have become 66.
    EXPECT_EQ(editor.row(1).itemVolume, QStringLiteral("80"));
    // A move down from the last place does nothing, so the single move up that follows is enough
    // to restore A, B, C.
    editor.logic.UpDown3_DownClick(); // already last
    editor.logic.UpDown3_UpClick();
    EXPECT_EQ(editor.names(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(editor.face().List1Current, 1);
    editor.logic.List1_Click(0);
    editor.logic.UpDown3_UpClick(); // already first
    editor.logic.List1_Click(-1);
    editor.logic.UpDown3_DownClick();
    EXPECT_EQ(editor.names(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

    editor.logic.List1_Click(1);
    editor.logic.UpDown3_DownClick();
    // B stands after C, which starts at 10:00, so its hour goes from 9 to 11 before saving.
    editor.logic.Txt_Change(0, QStringLiteral("11")); // keeps the day in order
    editor.logic.Command2_Click();
    EXPECT_EQ(editor.prompts.lastNotice(), QStringLiteral("数据已保存"));
    const QByteArray saved = editor.folder.take(GridFolder::dayFile(kTable, 4));
    EXPECT_LT(saved.indexOf(",C,"), saved.indexOf(",B,"));
    // The key joins the weekday and the row's place counted from one: index 2 on weekday 4 is 4-3.
    EXPECT_TRUE(saved.contains("4-3=0,110000000000,B,"));
}
