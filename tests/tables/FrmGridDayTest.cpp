// The row editor's weekday loading and saving, driven without widgets.
#include "FrmGridFakes.h"

#include "ScopedWriteFailure.h"
#include "tables/FrmGridLogic.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// Nothing is loaded here, unlike in a ready-made editor: each test first lays its files in a
// GridFolder and then calls Form_Load itself. The logic is given the three fakes above it, so it
// must stay the last member.
struct Editor
{
    FakePlayerPort player;
    ScriptedPrompts prompts;
    ScriptedFileChooser files;
    FrmGridLogic logic{player, prompts, files};
};

const QString kTable = QStringLiteral("A");

} // namespace

// The parameter is the weekday number, from 0 for Sunday to 6 for Saturday.
class FrmGridWeekday : public ::testing::TestWithParam<int>
{
};

TEST_P(FrmGridWeekday, OpensOnTheWeekdayItIsGivenSundayIncluded)
{
    GridFolder folder;
    folder.names({QStringLiteral("教学楼"), QStringLiteral("操场")}, {QStringLiteral(",0,1,"), QStringLiteral(",")});
    // Every weekday gets a row of its own, so a wrong file would show at once. For d = 3 the row
    // starts at 03:00:00 and is named 第3天.
    for (int d = 0; d < 7; ++d)
        folder.day(kTable, d,
                   {GridRow(u'0' + QString::number(d) + QString(10, u'0'), QStringLiteral("第%1天").arg(d))});

    Editor editor;
    editor.logic.Form_Load(kTable, GetParam());
    const FrmGridFace& face = editor.logic.face();
    // Loading alone must not bring up the player window.
    EXPECT_FALSE(editor.player.windowShown);
    EXPECT_EQ(face.Lzxb, kTable);
    EXPECT_EQ(face.Combo3, GetParam());
    ASSERT_EQ(face.List1.size(), 1);
    // Without an end time, nine blanks fill the place that an end such as "-07:30:00" would take,
    // which keeps the names in one column.
    EXPECT_EQ(face.List1[0], QStringLiteral("0%1:00:00").arg(GetParam()) + QString(9, u' ')
                                 + QStringLiteral("  第%1天").arg(GetParam()));
    EXPECT_EQ(face.List1Current, -1);
    EXPECT_TRUE(editor.logic.addMode());
    EXPECT_FALSE(face.List1Enabled);
    EXPECT_EQ(face.List3Names, (QStringList{QStringLiteral("教学楼"), QStringLiteral("操场")}));
    // The terminals and devices are listed in full, whatever the zones hold. Their captions count
    // from one, so the last index, 255, is 分机256.
    ASSERT_EQ(face.List2Names.size(), 256);
    EXPECT_EQ(face.List2Names[255], QStringLiteral("分机256"));
    ASSERT_EQ(face.ChDYCaptions.size(), 16);
    EXPECT_EQ(face.ChDYCaptions[15], QStringLiteral("设备16"));
}

// The upper bound of Range is left out, so this runs the days 0 to 6.
INSTANTIATE_TEST_SUITE_P(EveryDay, FrmGridWeekday, ::testing::Range(0, 7));

TEST(FrmGridDay, ASaveWithoutEditsWritesTheFileAsItWasReadByteForByte)
{
    GridFolder folder;
    folder.names({}, {});
    // This row fills as many fields as it can: a long path, zones, a terminal and a device. A
    // field lost between reading and writing would change the bytes compared at the end.
    ScheduleItem longRow = GridRow(QStringLiteral("073000000000"), QStringLiteral("早操"), QStringLiteral("0"));
    // Longer than the 499 bytes an editor once read: it must come back whole.
    longRow.trackPath = QStringLiteral("/srv/") + QString(120, u'长') + QStringLiteral(".wav");
    // The folder names no zones, yet the row's list must survive: zone numbers in a row are kept
    // as read, not checked against the names.
    longRow.groupList = GroupList::fromZones({0, 2});
    longRow.targetMask.setTerminal(7, true);
    longRow.targetMask.setDevice(3, true);
    ScheduleItem programme = GridRow(QStringLiteral("120000123000"), QStringLiteral("午休"), QStringLiteral("1"));
    programme.progKind = QStringLiteral("1");
    programme.progName = QStringLiteral("午间");
    folder.day(kTable, 3, {longRow, programme});
    // Other sections of the file stay as they are.
    folder.writeFile(GridFolder::dayFile(kTable, 3), folder.take(GridFolder::dayFile(kTable, 3))
                                                         + GridFolder::gbk(QStringLiteral("[其他]\r\nk=v\r\n")));
    // Read back after the extra section was added, so the comparison covers the whole file and not
    // just the weekday's section.
    const QByteArray before = folder.take(GridFolder::dayFile(kTable, 3));
    // Guards the point of the test. In GBK each 长 takes two bytes, so the path gives 240 and the
    // mask 275, which together already exceed 499.
    ASSERT_GT(GridFolder::gbk(longRow.text()).size(), 499);

    Editor editor;
    editor.logic.Form_Load(kTable, 3);
    ASSERT_EQ(editor.logic.rows().size(), 2);
    // Checked before the save, so that a fault in reading can be told apart from one in writing.
    EXPECT_EQ(editor.logic.rows()[0], longRow);
    editor.logic.Command2_Click();
    ASSERT_EQ(editor.prompts.notices.size(), 1);
    EXPECT_EQ(editor.prompts.notices[0].title, QStringLiteral("提示"));
    EXPECT_EQ(editor.prompts.notices[0].text, QStringLiteral("数据已保存"));
    EXPECT_EQ(editor.prompts.notices[0].icon, QMessageBox::Warning);
    EXPECT_EQ(folder.take(GridFolder::dayFile(kTable, 3)), before);
}

TEST(FrmGridDay, MasksAreHeldIn275CharactersAndReadAsTheSchedulerReadsThem)
{
    GridFolder folder;
    folder.names({}, {});
    // 1 + 271 + 3 = 275 characters, with the first and the very last one on. A mask cut short by
    // even one character would lose its final mark.
    const QString mask = QStringLiteral("1") + QString(271, u'0') + QStringLiteral("001");
    // The first mask is followed by a stray blank before the comma, and the second is just three
    // characters long. Neither may shift the fields after it.
    folder.put(GridFolder::dayFile(kTable, 1),
               QStringLiteral("[星期一]\r\nnum=2\r\n1-1=0,080000000000,a,,0,,A,1,5,") + mask
                   + QStringLiteral(" ,0,{,}<80>\r\n1-2=0,090000000000,b,,0,,A,1,5,1 1,0,{,}<80>\r\n"));
    Editor editor;
    editor.logic.Form_Load(kTable, 1);
    ASSERT_EQ(editor.logic.rows().size(), 2);
    EXPECT_EQ(editor.logic.rows()[0].targetMask.text(), mask);
    // A short mask's blanks count as off, and it is saved in the written form.
    EXPECT_EQ(editor.logic.rows()[1].targetMask.text(), QStringLiteral("101") + QString(272, u'0'));
    editor.logic.Command2_Click();
    EXPECT_EQ(editor.prompts.lastNotice(), QStringLiteral("数据已保存"));
    const QByteArray saved = folder.take(GridFolder::dayFile(kTable, 1));
    // The comma now follows the mask directly: the stray blank was not written back.
    EXPECT_TRUE(saved.contains(GridFolder::gbk(mask + QStringLiteral(",0,{,}<80>\r\n"))));
}

// Rows the load could not read exist in the file alone, so a save would erase them. The editor
// counts them and asks first; a refusal leaves the file untouched.
TEST(FrmGridDay, RowsLeftOutAtTheLoadAreDroppedOnlyAfterAQuestion)
{
    GridFolder folder;
    folder.names({}, {});
    const QString file = GridFolder::dayFile(kTable, 2);
    // "num" names five rows; the third key is missing and the fifth has broken times.
    folder.put(file, QStringLiteral("[星期二]\r\nnum=5\r\n"
                                    "2-1=0,080000000000,a,,0,,A,1,5,,0,{,}<80>\r\n"
                                    "2-2=0,090000000000,b,,0,,A,1,5,,0,{,}<80>\r\n"
                                    "2-4=0,100000000000,d,,0,,A,1,5,,0,{,}<80>\r\n"
                                    "2-5=0,1100,e,,0,,A,1,5,,0,{,}<80>\r\n"));
    const QByteArray before = folder.take(file);
    Editor editor;
    editor.logic.Form_Load(kTable, 2);
    EXPECT_EQ(editor.logic.face().List1.size(), 3);
    // A missing key counts as well as a broken row: of the five that "num" names, 3 and 5 are left
    // out and 1, 2 and 4 are loaded.
    EXPECT_EQ(editor.logic.rowsLeftOut(), 2);

    editor.prompts.answers = {false};
    editor.logic.Command2_Click();
    ASSERT_EQ(editor.prompts.questions.size(), 1);
    // The question tells the user how many rows would be lost, here 2.
    EXPECT_TRUE(editor.prompts.questions[0].contains(u'2'));
    EXPECT_TRUE(editor.prompts.notices.isEmpty());
    EXPECT_EQ(folder.take(file), before);

    editor.prompts.answers = {true};
    editor.logic.Command2_Click();
    EXPECT_EQ(editor.prompts.lastNotice(), QStringLiteral("数据已保存"));
    const QByteArray saved = folder.take(file);
    // The count and the keys are written afresh from the loaded rows, so the former 2-4 becomes
    // 2-3 and no gap remains.
    EXPECT_TRUE(saved.contains("num=3\r\n"));
    EXPECT_TRUE(saved.contains("2-3=0,100000000000,d,"));
    // Saved whole, the day asks no more.
    editor.logic.Command2_Click();
    // One question was declined and one accepted. The third save added none, because the file no
    // longer holds rows that were left out.
    EXPECT_EQ(editor.prompts.questions.size(), 2);
}

struct TimeCheckCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    QList<ScheduleItem> rows;
    QString refusal; // empty: saved
};

class FrmGridTimeChecks : public ::testing::TestWithParam<TimeCheckCase>
{
};

// One body serves both outcomes: an empty refusal expects the saved notice and unchanged bytes, a
// filled one expects that exact text and an untouched file.
TEST_P(FrmGridTimeChecks, RowsOutOfOrderAreRefusedAndNothingIsWritten)
{
    const TimeCheckCase& c = GetParam();
    GridFolder folder;
    folder.names({}, {});
    folder.day(kTable, 4, c.rows);
    const QByteArray before = folder.take(GridFolder::dayFile(kTable, 4));
    // A refused save must not touch the file (here with a blank line the save would drop).
    if (!c.refusal.isEmpty())
        folder.writeFile(GridFolder::dayFile(kTable, 4), before + "\r\n");
    Editor editor;
    editor.logic.Form_Load(kTable, 4);
    // Had the load left a row out, the save would ask about it, and the time check would not see
    // all the rows of the case.
    ASSERT_EQ(editor.logic.rows().size(), c.rows.size());
    editor.logic.Command2_Click();
    ASSERT_EQ(editor.prompts.notices.size(), 1);
    const auto& notice = editor.prompts.notices[0];
    if (c.refusal.isEmpty()) {
        EXPECT_EQ(notice.text, QStringLiteral("数据已保存"));
        EXPECT_EQ(folder.take(GridFolder::dayFile(kTable, 4)), before);
    } else {
        EXPECT_EQ(notice.title, QStringLiteral("输入"));
        // A refusal over times carries its own title and no icon, unlike the notices about saving.
        EXPECT_EQ(notice.icon, QMessageBox::NoIcon);
        EXPECT_EQ(notice.text, c.refusal);
        EXPECT_EQ(folder.take(GridFolder::dayFile(kTable, 4)), before + "\r\n");
    }
    // A refused save must leave the rows in the editor for the user to correct.
    EXPECT_EQ(editor.logic.rows().size(), c.rows.size());
}

// Two checks are covered: a row may not start after the next one, and may not start after its own
// end. An explicit end stays on the same day, so 23:00:00 to 1:00:00 is refused, while 23:59:00
// plus 120 seconds runs on to 0:01:00 the next day and passes. For the huge negative length, a
// trillion seconds is whole days plus 6400 seconds, or 1:46:40, and 8:00:00 less that gives
// 6:13:20.
INSTANTIATE_TEST_SUITE_P(Cases, FrmGridTimeChecks,
                         ::testing::Values(
                             // Equal starts pass, and a play length overlapping the next row is no fault.
                             TimeCheckCase{"EqualStarts",
                                           {GridRow("080000000000", "a", "0", "600"), GridRow("080500000000", "b"),
                                            GridRow("080500000000", "c")},
                                           {}},
                             TimeCheckCase{"LaterRowEarlier",
                                           {GridRow("080000000000", "a"), GridRow("075959000000", "b")},
                                           QStringLiteral("第 1行时间8:00:00后于第 2行的时间7:59:59")},
                             TimeCheckCase{"EndBeforeStart",
                                           {GridRow("230000010000", "a", "1")},
                                           QStringLiteral("第 1行开始时间23:00:00在结束时间1:00:00之后")},
                             // Without an end time the row ends after its play length, on the next day here.
                             TimeCheckCase{"PastMidnight", {GridRow("235900000000", "a", "0", "120")}, {}},
                             // Lengths count rounded half to even: -0.5 is 0, -1.5 is -2.
                             TimeCheckCase{"HalfToEvenZero", {GridRow("080000000000", "a", "0", "-0.5")}, {}},
                             TimeCheckCase{"HalfToEvenTwo",
                                           {GridRow("080000000000", "a", "0", "-1.5")},
                                           QStringLiteral("第 1行开始时间8:00:00在结束时间7:59:58之后")},
                             // A length far beyond 16 bits is still a length, not a wrapped number.
                             TimeCheckCase{"HugeLength", {GridRow("080000000000", "a", "0", "99999999999")}, {}},
                             TimeCheckCase{"LengthPast64Bits", {GridRow("080000000000", "a", "0", "1e19")}, {}},
                             // A huge negative length ends a trillion seconds before its start.
                             TimeCheckCase{"NegativeLengthPast64Bits",
                                           {GridRow("080000000000", "a", "0", "-1e19")},
                                           QStringLiteral("第 1行开始时间8:00:00在结束时间6:13:20之后")},
                             // A half that is no time of day counts as midnight.
                             TimeCheckCase{"NoTimeOfDay",
                                           {GridRow("000001000000", "a"), GridRow("250000000000", "b")},
                                           QStringLiteral("第 1行时间0:00:01后于第 2行的时间0:00:00")}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(FrmGridDay, AnEmptyDayIsSavedWithoutItsSection)
{
    GridFolder folder;
    folder.names({}, {});
    // The one row is unreadable, so the day loads as empty. It still counts as left out, which is
    // why the save needs a yes below.
    folder.put(GridFolder::dayFile(kTable, 0), QStringLiteral("[星期日]\r\nnum=1\r\n0-1=x\r\n[其他]\r\nk=v\r\n"));
    Editor editor;
    editor.logic.Form_Load(kTable, 0);
    EXPECT_TRUE(editor.logic.rows().isEmpty());
    editor.prompts.answers = {true};
    editor.logic.Command2_Click();
    EXPECT_EQ(editor.prompts.lastNotice(), QStringLiteral("数据已保存"));
    // The weekday's header and "num" go as well, rather than staying behind with a count of zero,
    // and the other section keeps its bytes.
    EXPECT_EQ(folder.take(GridFolder::dayFile(kTable, 0)),
              QByteArray("[") + GridFolder::gbk(QStringLiteral("其他")) + "]\r\nk=v\r\n");
}

// Kind "2" needs a programme name. Without one the save turns it into "1", both in the file and in
// the editor's rows.
TEST(FrmGridDay, AGeneralProgrammeWithoutNameIsSavedAsCommon)
{
    GridFolder folder;
    folder.names({}, {});
    ScheduleItem row = GridRow("080000000000", "a");
    row.progKind = QStringLiteral("2");
    folder.day(kTable, 5, {row});
    Editor editor;
    editor.logic.Form_Load(kTable, 5);
    editor.logic.Command2_Click();
    // Changed after the save, to turn the row that was loaded into the one now expected.
    row.progKind = QStringLiteral("1");
    EXPECT_EQ(editor.logic.rows()[0], row);
    EXPECT_TRUE(folder.take(GridFolder::dayFile(kTable, 5)).contains(GridFolder::gbk(row.text())));
}

TEST(FrmGridDay, AFailedSaveKeepsTheFileAndTheRows)
{
    GridFolder folder;
    folder.names({}, {});
    ScheduleItem row = GridRow("080000000000", "a");
    // Kind "2" without a name would be changed by a successful save. It is chosen so that a failed
    // save can be caught leaving that change in the rows.
    row.progKind = QStringLiteral("2");
    folder.day(kTable, 6, {row});
    const QByteArray before = folder.take(GridFolder::dayFile(kTable, 6));
    Editor editor;
    editor.logic.Form_Load(kTable, 6);
    editor.logic.Command8_Click();
    // An unsaved edit, so that the test also shows that the user's work survives the failure.
    editor.logic.ChDY_Click(0, true);
    const QList<ScheduleItem> edited = editor.logic.rows();
    for (const auto step : {FailAt::Create, FailAt::Write, FailAt::Rename}) {
        // Lives for one turn of the loop, so each step fails alone and writing works again after
        // the loop. The file name is the table's name and the weekday's number.
        ScopedWriteFailure failure(step, QStringLiteral("A6.dat"));
        editor.prompts.notices.clear();
        editor.logic.Command2_Click();
        ASSERT_EQ(editor.prompts.notices.size(), 1);
        EXPECT_EQ(editor.prompts.notices[0].title, QStringLiteral("提示"));
        EXPECT_EQ(editor.prompts.notices[0].text, QStringLiteral("无法保存数据 "));
        EXPECT_EQ(editor.prompts.notices[0].icon, QMessageBox::Warning);
        EXPECT_EQ(folder.take(GridFolder::dayFile(kTable, 6)), before);
        // The kind must still be "2" and device 0 still on: changes made for the file may reach
        // the rows only when the save succeeds.
        EXPECT_EQ(editor.logic.rows(), edited);
    }
    // With the failure gone the same rows save normally, so a failed attempt leaves nothing behind
    // that blocks the next one.
    editor.logic.Command2_Click();
    EXPECT_EQ(editor.prompts.lastNotice(), QStringLiteral("数据已保存"));
}

TEST(FrmGridDay, AnotherWeekdayDiscardsUnsavedChangesAndSavesGoToTheChosenDay)
{
    GridFolder folder;
    folder.names({}, {});
    folder.day(kTable, 1, {GridRow("080000000000", "mon")});
    folder.day(kTable, 2, {GridRow("090000000000", "tue"), GridRow("100000000000", "tue2")});
    Editor editor;
    editor.logic.Form_Load(kTable, 1);
    editor.logic.Command8_Click();
    // Changes the hour to 07 without saving. Coming back to Monday must show 08 again, read from
    // the file.
    editor.logic.Txt_Change(0, QStringLiteral("7"));
    editor.logic.Combo3_Click(2);
    EXPECT_EQ(editor.logic.face().List1.size(), 2);
    // Even in modify mode no row is current after a change of day, so an edit cannot land in a row
    // the user has not picked.
    EXPECT_EQ(editor.logic.face().List1Current, -1);
    // The mode stays as it was.
    EXPECT_FALSE(editor.logic.addMode());
    editor.logic.Combo3_Click(1);
    EXPECT_EQ(editor.logic.rows()[0].timeSpan.text(), QStringLiteral("080000000000"));

    // Tuesday's rows loaded into Monday and saved there; Tuesday stays as it was.
    const QByteArray tuesday = folder.take(GridFolder::dayFile(kTable, 2));
    // Unlike Combo3_Click, this fetches the rows of day 2 while the chosen day remains Monday, so
    // the next save goes to Monday's file.
    editor.logic.Command7_Click(2);
    EXPECT_EQ(editor.logic.face().Combo3, 1);
    editor.logic.Command2_Click();
    EXPECT_EQ(editor.prompts.lastNotice(), QStringLiteral("数据已保存"));
    // The keys carry the day they are saved under: Tuesday's second row, once 2-2, is written as
    // 1-2.
    EXPECT_TRUE(folder.take(GridFolder::dayFile(kTable, 1)).contains("1-2=0,100000000000,tue2,"));
    EXPECT_EQ(folder.take(GridFolder::dayFile(kTable, 2)), tuesday);
}
