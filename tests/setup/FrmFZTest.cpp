/*
 * Drives the zone settings window through its real controls and checks the zones it holds, the
 * questions and notices it raises and the files it saves. The fixture writes 256 terminal names
 * and four zones into a temporary program folder, then the tests open the window, click, and read
 * the result from the controls, from setup() or from disk. Changes stay in the window until
 * Command4 saves them, and Command3 or closing the window drops them. Prompts are answered by a
 * script, so a test sets the answers before the click that asks.
 */
#include "setup/FrmFZ.h"
#include "ScopedWriteFailure.h"
#include "formats/ZoneFiles.h"
#include "services/ConsolePorts.h"
#include "services/WindowRegistry.h"
#include "setup/ZoneStore.h"

#include "Hand.h"
#include "ProgramFolder.h"
#include "QtPrinters.h"
#include "ScriptedPrompts.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// Terminals and zones are counted from 0 in lists and member strings, while names and the L1 label
// count from 1: row 5 is 分机6.
class FrmFZTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStringList names;
        for (int i = 1; i <= 256; ++i)
            names.append(QStringLiteral("分机%1").arg(i));
        m_folder.put("data/fenji.dat", names.join("\r\n") + "\r\n");
        // A member list has a comma on both sides of each number, and a lone comma means no
        // members. Terminal 5 is in zones 0 and 3, and zone 2 is empty; several tests depend on
        // this.
        ASSERT_TRUE(ZoneFiles::save({"一楼", "二楼", "三楼", "四楼"}, {",5,", ",1,2,", ",", ",15,5,25,"}).ok());
    }

    void TearDown() override
    {
        // The window goes first, then the port is cleared, because one test stores a function
        // there that refers to a local variable of its own.
        UnloadNow<FrmFZ>();
        Ports().windows.zoneHoldersOpen = nullptr;
    }

    FrmFZ& Open()
    {
        FrmFZ& window = Form<FrmFZ>();
        window.show();
        return window;
    }

    template <class T>
    T* Control(FrmFZ& window, const char* name)
    {
        T* control = window.findChild<T*>(name);
        // EXPECT_NE records the failing name but lets the test go on, and the null pointer is
        // still returned.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    void Click(FrmFZ& window, const char* button)
    {
        QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
    }

    // The zone is the row in List2, from 0.
    void PickZone(FrmFZ& window, int zone) { EXPECT_TRUE(ClickRow(Control<QListWidget>(window, "List2"), zone)); }

    // Clicks the check box of a terminal as the operator does: press and release.
    void ClickCheckBox(FrmFZ& window, int terminal)
    {
        QListWidget* list1 = Control<QListWidget>(window, "List1");
        EXPECT_TRUE(ClickCheckSquare(list1, list1->model()->index(terminal, 0)));
    }

    // Rows are read from top to bottom, so the result is ascending whatever the order in the
    // member string.
    std::vector<int> Ticked(FrmFZ& window)
    {
        QListWidget* list1 = Control<QListWidget>(window, "List1");
        std::vector<int> ticked;
        for (int t = 0; t < list1->count(); ++t)
            if (list1->item(t)->checkState() == Qt::Checked)
                ticked.push_back(t);
        return ticked;
    }

    ProgramFolder m_folder{ProgramFolder::AsAppDir};
    ScriptedPrompts m_prompts;
};

} // namespace

TEST_F(FrmFZTest, OpensWithTheZonesAndZoneZeroCurrent)
{
    FrmFZ& window = Open();
    EXPECT_EQ(window.windowTitle(), "分区设置");
    QListWidget* list1 = Control<QListWidget>(window, "List1");
    QListWidget* list2 = Control<QListWidget>(window, "List2");
    ASSERT_EQ(list1->count(), 256);
    EXPECT_EQ(list1->item(255)->text(), "分机256");
    ASSERT_EQ(list2->count(), 4);
    EXPECT_EQ(list2->item(3)->text(), "四楼");
    EXPECT_EQ(list2->currentRow(), 0);
    EXPECT_EQ(Ticked(window), std::vector<int>{5});

    PickZone(window, 3);
    // Zone 3 is stored as ",15,5,25,", which shows as these three ticks in row order.
    EXPECT_EQ(Ticked(window), (std::vector<int>{5, 15, 25}));

    QLabel* l1 = Control<QLabel>(window, "L1");
    // Picking a zone leaves the label empty; it takes a click on a terminal to fill it.
    EXPECT_EQ(l1->text(), "");
    QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, list1->visualItemRect(list1->item(0)).center());
    EXPECT_EQ(l1->text(), "第1号分机");
}

TEST_F(FrmFZTest, AddingNamesTheDuplicateAndIgnoresAnEmptyBox)
{
    FrmFZ& window = Open();
    QLineEdit* t1 = Control<QLineEdit>(window, "T1");
    // The box is still empty here, so the click adds nothing and says nothing.
    Click(window, "Command1");
    EXPECT_TRUE(m_prompts.notices.isEmpty());

    t1->setText("二楼");
    Click(window, "Command1");
    ASSERT_EQ(m_prompts.notices.size(), 1);
    EXPECT_EQ(m_prompts.notices[0].text, "二楼已存在于列表中!");
    EXPECT_EQ(m_prompts.notices[0].title, QCoreApplication::applicationName());
    EXPECT_EQ(m_prompts.notices[0].icon, QMessageBox::NoIcon);

    // Zones are stored in fz.dat as name=members, so a name containing the equals sign is refused.
    // The count of 5 further down confirms that neither this name nor the duplicate was added.
    t1->setText("a=b");
    Click(window, "Command1");
    ASSERT_EQ(m_prompts.notices.size(), 2);
    EXPECT_EQ(m_prompts.notices[1].title, "输入");

    t1->setText("五楼");
    Click(window, "Command1");
    QListWidget* list2 = Control<QListWidget>(window, "List2");
    ASSERT_EQ(list2->count(), 5);
    EXPECT_EQ(list2->item(4)->text(), "五楼");
    // Adding leaves the text in the box and doesn't move the selection to the new zone.
    EXPECT_EQ(t1->text(), "五楼");
    EXPECT_EQ(list2->currentRow(), 0);

    // Saved without ticks, the new zone is stored with the member list ",".
    Click(window, "Command4");
    // Notices pile up over the test: the duplicate, the refused name, and now the save.
    ASSERT_EQ(m_prompts.notices.size(), 3);
    EXPECT_EQ(m_prompts.notices[2].text, "数据已保存");
    EXPECT_EQ(m_prompts.notices[2].title, "提示");
    EXPECT_EQ(ZoneFiles::readMemberList("五楼"), ",");
    EXPECT_EQ(ZoneFiles::readZoneList().size(), 5);
}

TEST_F(FrmFZTest, TickingATerminalOfAnotherZoneAsksAboutThatZone)
{
    // One pass accepts the question and one declines it, with a newly opened window each time.
    for (const bool yes : {true, false}) {
        FrmFZ& window = Open();
        PickZone(window, 2);
        m_prompts.answers = {yes};
        m_prompts.questions.clear();
        ClickCheckBox(window, 5);
        // Terminal 5 is also in zone 3, but the question names 一楼, the first zone that holds it.
        EXPECT_EQ(m_prompts.questions, QStringList{"该分机已属一楼,确定加入本组吗？"});
        EXPECT_EQ(window.setup().zoneMember(2), yes ? ",5," : ",");
        // Joining a second zone doesn't remove the terminal from the first one.
        EXPECT_EQ(window.setup().zoneMember(0), ",5,");
        // Declining also takes back the tick that the click had set.
        EXPECT_EQ(Ticked(window), yes ? std::vector<int>{5} : std::vector<int>{});
        // Nothing was saved, so after the unload the second pass starts again from the zones
        // written by SetUp.
        Unload<FrmFZ>();
        Pump(0);
    }
}

TEST_F(FrmFZTest, ALeftClickAnywhereOnATerminalJoinsOrLeavesOnceAndAsksAsItsSquareDoes)
{
    FrmFZ& window = Open();
    PickZone(window, 2);
    QListWidget* list1 = Control<QListWidget>(window, "List1");
    QLabel* l1 = Control<QLabel>(window, "L1");
    enum How {
        Name,
        Square,
        Space
    };
    // The steps build on each other, so their order matters. Zone 2 goes from "," to ",5,", then
    // ",5,9,"; leaving takes 5 out to give ",9,", and joining again puts it at the end as ",9,5,".
    // Terminal 9 is in no other zone and joins without a question, but leaving is asked about for
    // it as well.
    const struct
    {
        int terminal;
        How how;
        Qt::MouseButton button;
        bool answer;
        const char* question; // empty: none asked
        const char* members;  // of 三楼 afterwards
    } steps[] = {
        {5, Name, Qt::LeftButton, true, "该分机已属一楼,确定加入本组吗？", ",5,"},
        {9, Name, Qt::RightButton, true, "", ",5,"},
        {9, Square, Qt::MiddleButton, true, "", ",5,"},
        {9, Name, Qt::LeftButton, true, "", ",5,9,"},
        {1, Name, Qt::LeftButton, false, "该分机已属二楼,确定加入本组吗？", ",5,9,"},
        {5, Name, Qt::LeftButton, true, "确定要从三楼中退出本分机吗？", ",9,"},
        {9, Name, Qt::LeftButton, false, "确定要从三楼中退出本分机吗？", ",9,"},
        {5, Square, Qt::LeftButton, true, "该分机已属一楼,确定加入本组吗？", ",9,5,"},
        {2, Space, Qt::NoButton, true, "该分机已属二楼,确定加入本组吗？", ",9,5,2,"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "terminal " << s.terminal << " how " << s.how << " button " << s.button);
        m_prompts.questions.clear();
        // An answer is prepared even for steps that ask nothing; it is replaced at the next step.
        m_prompts.answers = {s.answer};
        const QModelIndex index = list1->model()->index(s.terminal, 0);
        switch (s.how) {
        case Name:
            ASSERT_TRUE(ClickItem(list1, index, s.button));
            break;
        case Square:
            // The check square can be clicked only where it is visible, so the row is scrolled
            // into view before its point is worked out.
            list1->scrollTo(index);
            QTest::mouseClick(list1->viewport(), s.button, {}, CheckSquarePoint(list1, index));
            break;
        case Space:
            // Space acts on the current row. The right button moves there without marking, so a
            // question that follows comes from the key alone.
            ASSERT_TRUE(ClickItem(list1, index, Qt::RightButton)); // makes it current, marks nothing
            ASSERT_TRUE(m_prompts.questions.isEmpty());
            QTest::keyClick(list1, Qt::Key_Space);
            break;
        }
        // An empty question text stands for an empty list, so a step that should ask nothing fails
        // if something is asked.
        EXPECT_EQ(m_prompts.questions,
                  QString::fromUtf8(s.question).isEmpty() ? QStringList() : QStringList{QString::fromUtf8(s.question)});
        EXPECT_EQ(window.setup().zoneMember(2), QString::fromUtf8(s.members));
        // The commas are part of the search: ",5," isn't found in ",15,", where a bare 5 would be.
        EXPECT_EQ(list1->item(s.terminal)->checkState() == Qt::Checked,
                  QString::fromUtf8(s.members).contains(QStringLiteral(",%1,").arg(s.terminal)));
        // The label follows the clicked terminal even when the button marks nothing or the answer
        // is no.
        EXPECT_EQ(l1->text(), QStringLiteral("第%1号分机").arg(s.terminal + 1));
    }
    // The other zones keep their members, whatever was asked.
    EXPECT_EQ(window.setup().zoneMember(0), ",5,");
    EXPECT_EQ(window.setup().zoneMember(1), ",1,2,");

    // A press on one terminal and a release on another is no click: nothing is marked or asked.
    m_prompts.questions.clear();
    // Neither terminal 3 nor 4 is in a zone, so a wrongly counted click would join silently; the
    // member check below catches what the question check can't.
    QTest::mousePress(list1->viewport(), Qt::LeftButton, {}, ItemPoint(list1, list1->model()->index(3, 0)));
    QTest::mouseRelease(list1->viewport(), Qt::LeftButton, {}, ItemPoint(list1, list1->model()->index(4, 0)));
    EXPECT_TRUE(m_prompts.questions.isEmpty());
    EXPECT_EQ(window.setup().zoneMember(2), ",9,5,2,");
}

TEST_F(FrmFZTest, UntickingAsksOnceAndKeepsTheNeighbours)
{
    FrmFZ& window = Open();
    PickZone(window, 3);
    m_prompts.answers = {true};
    // Terminal 5 sits in the middle of ",15,5,25,", so removing it must close the gap to ",15,25,"
    // without losing a comma or a neighbour.
    ClickCheckBox(window, 5);
    EXPECT_EQ(m_prompts.questions, QStringList{"确定要从四楼中退出本分机吗？"});
    EXPECT_EQ(window.setup().zoneMember(3), ",15,25,");
    EXPECT_EQ(Ticked(window), (std::vector<int>{15, 25}));
}

TEST_F(FrmFZTest, DeletingRenumbersAndLeavesNoZoneSelected)
{
    FrmFZ& window = Open();
    PickZone(window, 1);
    Click(window, "Command2");
    QListWidget* list2 = Control<QListWidget>(window, "List2");
    ASSERT_EQ(list2->count(), 3);
    EXPECT_EQ(list2->item(1)->text(), "三楼");
    EXPECT_EQ(list2->selectedItems().size(), 0);
    // These are still the ticks of the deleted zone 1; they stay on display because no other zone
    // was picked.
    EXPECT_EQ(Ticked(window), (std::vector<int>{1, 2}));

    // With no zone current, ticking changes no zone.
    ClickCheckBox(window, 7);
    EXPECT_TRUE(m_prompts.questions.isEmpty());
    // Names and member lists must move up together: 三楼 is now zone 1 and brings its empty list
    // along.
    EXPECT_EQ(window.setup().zoneMembers(), (QStringList{",5,", ",", ",15,5,25,"}));

    Click(window, "Command4");
    // The name list starts with the count and quotes the names, while fz.dat holds the count and
    // one key per zone. Both must drop 二楼, and the click on terminal 7 must not appear.
    EXPECT_EQ(m_folder.text("data/fzmc.dat"), "3\r\n\"一楼\"\r\n\"三楼\"\r\n\"四楼\"\r\n");
    EXPECT_EQ(m_folder.text("data/fz.dat"), "[group]\r\n组数=3\r\n一楼=,5,\r\n三楼=,\r\n四楼=,15,5,25,\r\n");
}

TEST_F(FrmFZTest, DeletingEveryZoneAndSavingWritesNothing)
{
    // The bytes of both files are kept for comparison after the save.
    const QByteArray list = m_folder.take("data/fzmc.dat");
    const QByteArray members = m_folder.take("data/fz.dat");
    FrmFZ& window = Open();
    for (int i = 0; i < 4; ++i) {
        // A deletion leaves no zone selected, so the new first row has to be picked before the
        // next one.
        PickZone(window, 0);
        Click(window, "Command2");
    }
    ASSERT_EQ(window.setup().zoneCount(), 0);
    Click(window, "Command4");
    // With no zones left the save shows neither the success notice nor an error, and both files
    // keep their bytes.
    EXPECT_TRUE(m_prompts.notices.isEmpty());
    EXPECT_EQ(m_folder.take("data/fzmc.dat"), list);
    EXPECT_EQ(m_folder.take("data/fz.dat"), members);

    Click(window, "Command3");
    EXPECT_FALSE(IsLoaded<FrmFZ>());
    Pump(0);
    // Opening again reads the untouched files, so the four zones are back.
    EXPECT_EQ(Open().setup().zoneCount(), 4);
}

TEST_F(FrmFZTest, DeletionWaitsUntilTheRowWindowsAreClosed)
{
    // The console tells whether a row editor or a week view is loaded.
    bool rowEditorOpen = true;
    // The function refers to the local flag, so changing the flag later changes the answer without
    // setting the port again.
    Ports().windows.zoneHoldersOpen = [&] { return rowEditorOpen; };
    ASSERT_TRUE(ZoneStore::zoneHoldersOpen(Ports().windows));

    FrmFZ& window = Open();
    PickZone(window, 1);
    Click(window, "Command2");
    ASSERT_EQ(m_prompts.notices.size(), 1);
    EXPECT_EQ(m_prompts.notices[0].title, "提示");
    EXPECT_EQ(m_prompts.notices[0].icon, QMessageBox::Warning);
    // The refused deletion shows a warning and keeps zone 1.
    EXPECT_EQ(window.setup().zoneCount(), 4);

    rowEditorOpen = false;
    EXPECT_FALSE(ZoneStore::zoneHoldersOpen(Ports().windows));
    // The same window now deletes, which shows that the open row windows are checked at each
    // attempt and not just on loading.
    PickZone(window, 1);
    Click(window, "Command2");
    EXPECT_EQ(window.setup().zoneCount(), 3);
}

TEST_F(FrmFZTest, AFailedSaveIsReportedAndTheWorkCanBeSavedAgain)
{
    FrmFZ& window = Open();
    PickZone(window, 2);
    // Terminal 9 belongs to no zone, so it joins 三楼 without a question and gives the save
    // something new to write.
    ClickCheckBox(window, 9);
    {
        // The failure lasts until the closing brace, so the second save below can succeed.
        ScopedWriteFailure failure(FailAt::Write, "fz.dat");
        Click(window, "Command4");
    }
    ASSERT_EQ(m_prompts.notices.size(), 1);
    EXPECT_EQ(m_prompts.notices[0].text, "无法保存数据 ");
    EXPECT_EQ(m_prompts.notices[0].icon, QMessageBox::Warning);
    // The failed write leaves the old list on disk, while the window stays open and still holds
    // the change.
    EXPECT_EQ(ZoneFiles::readMemberList("三楼"), ",");
    EXPECT_TRUE(IsLoaded<FrmFZ>());

    Click(window, "Command4");
    EXPECT_EQ(m_prompts.notices.last().text, "数据已保存");
    // The retry writes the tick made before the failure; the operator doesn't have to set it
    // again.
    EXPECT_EQ(ZoneFiles::readMemberList("三楼"), ",9,");
}

TEST_F(FrmFZTest, ReturnDropsWhatWasNotSaved)
{
    FrmFZ& window = Open();
    Control<QLineEdit>(window, "T1")->setText("新区");
    // The new zone exists in the window's data but in no file yet.
    Click(window, "Command1");
    window.close(); // the close box acts as "返回"
    EXPECT_FALSE(IsLoaded<FrmFZ>());
    Pump(0);
    // The count is back to the stored four, so closing did not save the fifth.
    EXPECT_EQ(Open().setup().zoneCount(), 4);
}

TEST_F(FrmFZTest, ShownModallyItReturnsWhenClosed)
{
    // ShowModal blocks until the window closes, so the closing click is queued beforehand and runs
    // inside the modal event loop. It waits up to 3000 ms for the window to be visible and then
    // presses Command3, which lets ShowModal return.
    QTimer::singleShot(0, [] {
        WaitFor([] { return IsLoaded<FrmFZ>() && Form<FrmFZ>().isVisible(); }, 3000);
        Form<FrmFZ>().findChild<QPushButton*>("Command3")->click();
    });
    ShowModal<FrmFZ>();
    EXPECT_FALSE(IsLoaded<FrmFZ>());
}
