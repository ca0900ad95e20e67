/*
 * Drives the real chooser, week view and new-table windows, with the main window, the clock, the
 * operator's answers and the row editor replaced. Control runs through Module1(): PickDone and
 * PickDefault decide what confirming a name in the chooser means, and EditTable names the table
 * that the week view or the row editor opens on. Tests set these first, then show a window, act on
 * it, and check files, prompts and the windows still loaded. A modal chooser blocks the test's own
 * code, so its clicks are queued in ModalSteps before the command runs.
 */
#include "FakeMainWindow.h"
#include "Hand.h"
#include "ModalSteps.h"
#include "QtPrinters.h"
#include "TablesFolder.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include "ScriptedPrompts.h"
#include "TestClock.h"

#include "printing/PrintProgrammeSheet.h"
#include "printing/SystemSheetPrinterPort.h"
#include "services/Clock.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "tables/FrmAllFile.h"
#include "tables/FrmW.h"
#include "tables/NewTableCommand.h"
#include "tables/NewTableWindowsPort.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace halvista;
using namespace halvista::test;

namespace {

// Ports() outlives a test but points at members of this fixture, so what SetUp hangs in there has
// to be taken out again in TearDown.
class TableWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_clock.install();
        Ports().mainWindow = &host;
        Ports().sheetPrinter = &printer;
        // Stands in for the row editor: no window opens, and the table it would have opened on is
        // noted.
        Ports().windows.openRowEditor = [this] { rowEditorOn.append(Module1().EditTable); };
        // Module1() is shared between tests; this drops what an earlier one left in it before a
        // test sets its own flags.
        Module1().setStartValues();
        // The row starts at 08:00:00 and lasts 183 seconds, which the week view shows as 0:03:03.
        // Exam gets no rows, and Week is the current table at the start.
        folder.table(QStringLiteral("Week"),
                     {Row(QStringLiteral("080000000000"), QStringLiteral("早操"), QStringLiteral("0"), {},
                          QStringLiteral("/a/march.wav"), QStringLiteral("183"))});
        folder.table(QStringLiteral("Exam"));
        folder.put(QStringLiteral("data/defb.dat"), "Week.dat\r\n");
    }
    void TearDown() override
    {
        // The windows go first, while the ports they may still use are set; the reset then drops
        // the pointers before the members behind them are destroyed.
        UnloadNow<FrmAllFile, FrmW>();
        Pump(20);
        Ports().reset();
    }

    // Shows the chooser in one of its two modes outside a new-table pick. PickDone is true because
    // no copy source is being picked; PickDefault then selects making the table current (true) or
    // opening its week view (false). Both are set before the window is shown.
    FrmAllFile& chooser(bool makeCurrent)
    {
        Module1().PickDone = true;
        Module1().PickDefault = makeCurrent;
        return Show<FrmAllFile>();
    }

    // The assertions leave this helper and not the test that called it, so after a failed
    // selection the test still runs on.
    static void select(FrmAllFile& window, const QString& name)
    {
        const auto found = window.List1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        ASSERT_TRUE(ClickRow(window.List1, name));
    }

    TestClock m_clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0))}; // a Wednesday
    FakeMainWindow host;
    // The system's printer, of which there is none here.
    SystemSheetPrinterPort printer;
    // One entry for each request to open the row editor, holding EditTable as it was at that
    // moment.
    QStringList rowEditorOn;
    ScriptedPrompts prompts;
    TablesFolder folder;
};

} // namespace

TEST_F(TableWindows, ChooserMakesTheChosenTableCurrentAndCloses)
{
    FrmAllFile& window = chooser(true);
    EXPECT_EQ(window.List1->count(), 2);
    // Also shows that confirming without a selection does not fall back to the first name.
    window.Command1_Click(); // nothing selected: stays open, changes nothing
    EXPECT_TRUE(IsLoaded<FrmAllFile>());
    EXPECT_EQ(host.restegrids, 0);

    select(window, QStringLiteral("Exam"));
    window.Command1_Click();
    EXPECT_EQ(folder.take(QStringLiteral("data/defb.dat")), "Exam.dat\r\n");
    // The main window is told once, for the confirmed choice; the click without a selection did
    // not count.
    EXPECT_EQ(host.restegrids, 1);
    EXPECT_FALSE(IsLoaded<FrmAllFile>());
}

TEST_F(TableWindows, ChooserRefusesATableTheCurrentTableFileCannotName)
{
    // Put on disk directly, because creating a table with a dot in its name through the command is
    // refused. The chooser lists it all the same.
    folder.table(QStringLiteral("A.B"));
    FrmAllFile& window = chooser(true);
    select(window, QStringLiteral("A.B"));
    window.Command1_Click();
    ASSERT_EQ(prompts.notices.size(), 1);
    EXPECT_EQ(prompts.notices[0].title, QStringLiteral("输入"));
    EXPECT_EQ(prompts.notices[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(folder.take(QStringLiteral("data/defb.dat")), "Week.dat\r\n");
    EXPECT_EQ(host.restegrids, 0);
    // The chooser stays open so that the operator can choose another table.
    EXPECT_TRUE(IsLoaded<FrmAllFile>());
}

TEST_F(TableWindows, ChooserOpensOneWeekViewOnTheChosenTable)
{
    select(chooser(false), QStringLiteral("Week"));
    Form<FrmAllFile>().Command1_Click();
    ASSERT_TRUE(IsLoaded<FrmW>());
    EXPECT_EQ(Form<FrmW>().Lzxb->text(), QStringLiteral("Week"));
    Pump(20);

    // Choosing another table while the view is open gives a view of that table.
    select(chooser(false), QStringLiteral("Exam"));
    Form<FrmAllFile>().Command1_Click();
    Pump(20);
    EXPECT_EQ(Form<FrmW>().Lzxb->text(), QStringLiteral("Exam"));
    // Checked besides the label: a view that was merely relabelled would still work on Week.
    EXPECT_EQ(Form<FrmW>().logic().table(), QStringLiteral("Exam"));
    // Opening a week view leaves the current table alone.
    EXPECT_EQ(folder.take(QStringLiteral("data/defb.dat")), "Week.dat\r\n");
}

TEST_F(TableWindows, ChooserDeletesAfterYesOnly)
{
    FrmAllFile& window = chooser(false);
    select(window, QStringLiteral("Exam"));
    // Used up in order: the first delete gets No, the second Yes.
    prompts.answers = {false, true};
    window.Command3_Click();
    EXPECT_TRUE(folder.exists(QStringLiteral("table/Exam.dat")));
    window.Command3_Click();
    EXPECT_EQ(prompts.questions, QStringList(2, QStringLiteral("确实要删除本作息项吗？")));
    EXPECT_TRUE(prompts.notices.isEmpty());
    EXPECT_FALSE(folder.exists(QStringLiteral("table/Exam.dat")));
    for (int d = 0; d < 7; ++d)
        EXPECT_FALSE(folder.exists(QStringLiteral("table/days/Exam%1.dat").arg(d)));
    // The list shrinks from two names to one while the window stays open for further work.
    EXPECT_EQ(window.List1->count(), 1);
    EXPECT_TRUE(IsLoaded<FrmAllFile>());
}

// A double click on a name in any mode of the chooser does what picking it and "确定所选表" do;
// a right-button double click, or one below the names, does nothing.
TEST_F(TableWindows, ADoubleClickOnANameConfirmsItInEveryMode)
{
    // Returns false when the name is not listed exactly once, and in that case front() is never
    // reached.
    const auto doubleClick = [](FrmAllFile& window, const QString& name, Qt::MouseButton button) {
        const auto found = window.List1->findItems(name, Qt::MatchExactly);
        return found.size() == 1 && DoubleClickItem(window.List1, window.List1->indexFromItem(found.front()), button);
    };
    // Returns whether the chooser stayed open with nothing confirmed.
    const auto ignoresOtherDoubleClicks = [&](FrmAllFile& window) {
        // True here says that the click was delivered, not that it had an effect; the effect is
        // judged by the window still being open at the end.
        EXPECT_TRUE(doubleClick(window, QStringLiteral("Exam"), Qt::RightButton));
        const QRect last = window.List1->visualItemRect(window.List1->item(window.List1->count() - 1));
        // One row height below the last row: if that row ends at y = 39 and is 20 high, the point
        // is at y = 59. The check after it makes sure that no name lies there.
        const QPoint blank(last.center().x(), last.bottom() + last.height());
        EXPECT_FALSE(window.List1->itemAt(blank));
        QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, {}, blank);
        QTest::mouseDClick(window.List1->viewport(), Qt::LeftButton, {}, blank);
        QTest::mouseRelease(window.List1->viewport(), Qt::LeftButton, {}, blank);
        // Lets queued work run first, so that a chooser about to close is not mistaken for one
        // that stayed open.
        QApplication::processEvents();
        return IsLoaded<FrmAllFile>() && window.isVisible();
    };

    // Make current.
    {
        FrmAllFile& window = chooser(true);
        ASSERT_TRUE(ignoresOtherDoubleClicks(window));
        EXPECT_EQ(host.restegrids, 0);
        ASSERT_TRUE(doubleClick(window, QStringLiteral("Exam"), Qt::LeftButton));
        EXPECT_EQ(folder.take(QStringLiteral("data/defb.dat")), "Exam.dat\r\n");
        EXPECT_EQ(host.restegrids, 1);
        EXPECT_FALSE(IsLoaded<FrmAllFile>());
        Pump(20);
    }
    // Week view.
    {
        FrmAllFile& window = chooser(false);
        ASSERT_TRUE(ignoresOtherDoubleClicks(window));
        EXPECT_FALSE(IsLoaded<FrmW>());
        ASSERT_TRUE(doubleClick(window, QStringLiteral("Exam"), Qt::LeftButton));
        EXPECT_FALSE(IsLoaded<FrmAllFile>());
        ASSERT_TRUE(IsLoaded<FrmW>());
        EXPECT_EQ(Form<FrmW>().Lzxb->text(), QStringLiteral("Exam"));
        Pump(20);
    }
    // The copy source of a new table.
    {
        // Replaces day 3 of Exam with text that no other file holds, so the copy can be recognised
        // as Exam23.dat, day 3 of the new table Exam2.
        folder.put(QStringLiteral("table/days/Exam3.dat"), "exam day\r\n");
        prompts.texts = {{1, QStringLiteral("Exam2")}};
        ModalSteps steps;
        // Runs from the timer of ModalSteps while run() is still waiting in the modal chooser.
        // Returning false for another window keeps the step queued for the next poll.
        steps.then([&](QWidget* modal) {
            auto* pick = qobject_cast<FrmAllFile*>(modal);
            if (!pick)
                return false;
            EXPECT_TRUE(ignoresOtherDoubleClicks(*pick));
            // This flag tells a copy-source pick from the two modes above.
            EXPECT_FALSE(Module1().PickDone);
            // EXPECT rather than ASSERT, since ASSERT returns no value and this lambda has to
            // return a bool. The double click also ends the modal wait.
            EXPECT_TRUE(doubleClick(*pick, QStringLiteral("Exam"), Qt::LeftButton));
            return true;
        });
        NewTableWindowsPort windows;
        NewTableCommand::run(windows, Module1());
        EXPECT_TRUE(steps.finished());
        EXPECT_EQ(rowEditorOn, QStringList{QStringLiteral("Exam2")});
        EXPECT_EQ(folder.take(QStringLiteral("table/days/Exam23.dat")), "exam day\r\n");
    }
}

TEST_F(TableWindows, NewTableCopiedFromAPickedTableOpensTheRowEditor)
{
    prompts.texts = {{1, QStringLiteral("Week2")}};
    ModalSteps steps;
    steps.then([](QWidget* modal) {
        auto* pick = qobject_cast<FrmAllFile*>(modal);
        if (!pick)
            return false;
        // While a copy source is picked the chooser has its own prompt, its second button means
        // "no copy", and deleting is switched off.
        EXPECT_EQ(pick->Label1->text(), QStringLiteral("请选择与哪一表相同"));
        EXPECT_EQ(pick->Command2->text(), QStringLiteral("不复制"));
        EXPECT_FALSE(pick->Command3->isEnabled());
        EXPECT_TRUE(ClickRow(pick->List1, QStringLiteral("Week")));
        pick->Command1->click();
        return true;
    });
    // A chooser open for managing tables makes way for the pick.
    chooser(false);
    NewTableWindowsPort windows;
    NewTableCommand::run(windows, Module1());
    EXPECT_TRUE(steps.finished());
    EXPECT_EQ(prompts.prompts, QStringList{QStringLiteral("请输入作息表名")});
    // Back to true, or a later confirmation in the chooser would be taken for a copy source.
    EXPECT_TRUE(Module1().PickDone);
    EXPECT_EQ(rowEditorOn, QStringList{QStringLiteral("Week2")});
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(folder.take(QStringLiteral("table/days/Week2%1.dat").arg(d)),
                  folder.take(QStringLiteral("table/days/Week%1.dat").arg(d)));

    // The next make-current confirmation is no copy-source pick.
    select(chooser(true), QStringLiteral("Week2"));
    Form<FrmAllFile>().Command1_Click();
    // Confirming writes the current-table file again, so the pick left no trace in the chooser's
    // behaviour.
    EXPECT_EQ(folder.take(QStringLiteral("data/defb.dat")), "Week2.dat\r\n");
}

TEST_F(TableWindows, NewTableWithoutCopyAndWithARefusedName)
{
    prompts.texts = {{1, QStringLiteral("a/b")}, {1, QStringLiteral("A.B")}, {1, QStringLiteral("Empty")}};
    ModalSteps steps;
    // One step is enough for three runs: the first two names are refused before a chooser opens.
    steps.then([](QWidget* modal) {
        auto* pick = qobject_cast<FrmAllFile*>(modal);
        if (pick)
            pick->Command2->click();
        // Any other modal window is declined, and the step waits for the chooser.
        return pick != nullptr;
    });
    NewTableWindowsPort windows;
    NewTableCommand::run(windows, Module1());
    NewTableCommand::run(windows, Module1());
    NewTableCommand::run(windows, Module1());
    EXPECT_TRUE(steps.finished());
    ASSERT_EQ(prompts.notices.size(), 2);
    for (const ScriptedPrompts::Notice& notice : prompts.notices) {
        EXPECT_EQ(notice.text, QStringLiteral("作息表名不能为空及\\/:*?<>|,.等字符!"));
        EXPECT_EQ(notice.title, QStringLiteral("输入"));
        EXPECT_EQ(notice.icon, QMessageBox::NoIcon);
    }
    // The slash in "a/b" must not turn into a folder below table/.
    EXPECT_FALSE(folder.exists(QStringLiteral("table/a/b.dat")));
    EXPECT_EQ(folder.take(QStringLiteral("table/Empty.dat")), QByteArray());
    EXPECT_EQ(folder.take(QStringLiteral("table/days/Empty6.dat")), QByteArray());
    EXPECT_EQ(rowEditorOn, QStringList{QStringLiteral("Empty")});
}

TEST_F(TableWindows, WeekViewShowsTodayAndFillsATabWhenItIsChosen)
{
    Module1().EditTable = QStringLiteral("Week");
    FrmW& view = Show<FrmW>();
    // Tabs are numbered from Sunday as 0, and the test clock stands on a Wednesday, hence 3.
    EXPECT_EQ(view.SSTab1->currentIndex(), 3);
    EXPECT_EQ(view.SSTab1->tabText(0), QStringLiteral("星期日"));
    EXPECT_EQ(view.MSF1[3]->horizontalHeaderItem(3)->text(), QStringLiteral("节目内容 "));
    EXPECT_EQ(view.MSF1[3]->item(0, 1)->text(), QStringLiteral("08:00:00"));
    // 183 seconds are 3 minutes and 3 seconds; the hour is padded with a blank instead of a zero.
    EXPECT_EQ(view.MSF1[3]->item(0, 4)->text(), QStringLiteral(" 0:03:03"));
    // A cell that was never filled has no item. Friday's rows are read when its tab is chosen, so
    // before that the grid is blank although the file has a row.
    EXPECT_EQ(view.MSF1[5]->item(0, 1), nullptr);
    ASSERT_TRUE(ClickTab(view.SSTab1, 5));
    EXPECT_EQ(view.logic().ShownDay(), 5);
    EXPECT_EQ(view.MSF1[5]->item(0, 2)->text(), QStringLiteral("早操"));
    EXPECT_FALSE(view.Command2->isVisible());
}

TEST_F(TableWindows, WeekViewPrintsTheShownWeekdayAndOpensTheRowEditorOnItsTable)
{
    Module1().EditTable = QStringLiteral("Week");
    FrmW& view = Show<FrmW>();
    // The sheet follows the shown weekday, here Wednesday, and its title names that day.
    const ProgrammeSheet sheet = view.logic().sheet();
    EXPECT_EQ(sheet.layout().title, QStringLiteral("Velcaro节目单(星期三)"));
    EXPECT_EQ(sheet.layout().firstTitleX, 3000);
    EXPECT_EQ(sheet.layout().laterTitleX, 4000);
    ASSERT_EQ(sheet.lines().size(), 1);
    EXPECT_EQ(sheet.lines()[0][3], QStringLiteral(" 0:03:03"));
    // No printer here: the operator is told so.
    view.Command3_Click();
    ASSERT_EQ(prompts.notices.size(), 1);
    EXPECT_EQ(prompts.notices[0].text, kNoPrinterMessage);
    EXPECT_EQ(prompts.notices[0].title, QStringLiteral("提示"));

    Module1().EditTable = QStringLiteral("Exam"); // changed elsewhere meanwhile
    // The view puts its own table back into EditTable before it asks for the row editor; otherwise
    // the editor would open on Exam.
    ASSERT_TRUE(DoubleClickTab(view.SSTab1, 2));
    EXPECT_EQ(rowEditorOn, QStringList{QStringLiteral("Week")});
    EXPECT_FALSE(IsLoaded<FrmW>());
}

TEST_F(TableWindows, WeekViewCopyAndPaste)
{
    Module1().EditTable = QStringLiteral("Week");
    FrmW& view = Show<FrmW>();
    const QByteArray friday = folder.take(QStringLiteral("table/days/Week5.dat"));
    ASSERT_TRUE(ClickTab(view.SSTab1, 5));
    view.Command5_Click(); // nothing copied yet in this run
    // Pasting with nothing copied must leave the file as it is, not empty it.
    EXPECT_EQ(folder.take(QStringLiteral("table/days/Week5.dat")), friday);

    ASSERT_TRUE(ClickTab(view.SSTab1, 6));
    // Written behind the view's back while Saturday is shown. Going to Sunday and back makes the
    // view read the day again, so the copy below takes the empty day.
    folder.day(QStringLiteral("Week"), 6, {});
    ASSERT_TRUE(ClickTab(view.SSTab1, 0));
    ASSERT_TRUE(ClickTab(view.SSTab1, 6));
    view.Command4_Click(); // an empty Saturday
    ASSERT_TRUE(ClickTab(view.SSTab1, 5));
    view.Command5_Click();
    // An empty day is a valid copy: pasting it clears Friday down to a file of no bytes, without a
    // question.
    EXPECT_EQ(folder.take(QStringLiteral("table/days/Week5.dat")), QByteArray());
    EXPECT_EQ(view.MSF1[5]->item(0, 1), nullptr);

    // A copied day that lost a row asks first; No keeps the target as it was.
    QString monday = GbkCodec::decode(folder.take(QStringLiteral("table/days/Week1.dat")));
    // The file now announces two rows but holds one, which counts as a lost row when the day is
    // pasted.
    monday.replace(QStringLiteral("num=1"), QStringLiteral("num=2"));
    folder.putText(QStringLiteral("table/days/Week1.dat"), monday);
    ASSERT_TRUE(ClickTab(view.SSTab1, 1));
    view.Command4_Click();
    ASSERT_TRUE(ClickTab(view.SSTab1, 4));
    const QByteArray thursday = folder.take(QStringLiteral("table/days/Week4.dat"));
    prompts.answers = {false, true};
    view.Command5_Click();
    EXPECT_EQ(folder.take(QStringLiteral("table/days/Week4.dat")), thursday);
    view.Command5_Click();
    EXPECT_EQ(prompts.questions.size(), 2);
    // After Yes the rows that could be read are written under Thursday's own numbering: the count
    // is 1 again and the key is 4-1, not Monday's 1-1.
    EXPECT_TRUE(GbkCodec::decode(folder.take(QStringLiteral("table/days/Week4.dat")))
                    .contains(QStringLiteral("num=1\r\n4-1=")));
    EXPECT_EQ(view.MSF1[4]->item(0, 2)->text(), QStringLiteral("早操"));
}

TEST_F(TableWindows, TabChosenDuringThePastesQuestionDoesNotMoveThePaste)
{
    QString monday = GbkCodec::decode(folder.take(QStringLiteral("table/days/Week1.dat")));
    // Moves Monday's row to place 2 and leaves place 1 empty, so the paste has a lost row to ask
    // about. The new name tells Monday's row from the one Thursday already has.
    monday.replace(QStringLiteral("1-1="), QStringLiteral("1-2="));
    monday.replace(QStringLiteral("num=1"), QStringLiteral("num=2"));
    monday.replace(QStringLiteral("早操"), QStringLiteral("周一"));
    folder.putText(QStringLiteral("table/days/Week1.dat"), monday);
    folder.day(QStringLiteral("Week"), 6, {});
    const QByteArray saturday = folder.take(QStringLiteral("table/days/Week6.dat"));

    Module1().EditTable = QStringLiteral("Week");
    FrmW& view = Show<FrmW>();
    ASSERT_TRUE(ClickTab(view.SSTab1, 1));
    view.Command4_Click();
    ASSERT_TRUE(ClickTab(view.SSTab1, 4));
    // The operator answers the question only after choosing Saturday's tab.
    prompts.answers = {true};
    // Called while the question is open, so the shown tab changes from Thursday to Saturday
    // between the paste command and its answer.
    prompts.whileAsked = [&view] { EXPECT_TRUE(ClickTab(view.SSTab1, 6)); };
    view.Command5_Click();
    EXPECT_EQ(prompts.questions.size(), 1);
    // The target is the day shown when the paste was started. The surviving row moves up from
    // place 2 to 4-1.
    EXPECT_TRUE(GbkCodec::decode(folder.take(QStringLiteral("table/days/Week4.dat")))
                    .contains(QStringLiteral("4-1=0,080000000000,周一,")));
    EXPECT_EQ(folder.take(QStringLiteral("table/days/Week6.dat")), saturday);
    // Afterwards the view shows the tab that was chosen, with its own rows.
    EXPECT_EQ(view.logic().ShownDay(), 6);
    // Saturday was emptied above, so any row shown here would have come from the paste.
    EXPECT_EQ(view.logic().ShownRows(), 0);
}
