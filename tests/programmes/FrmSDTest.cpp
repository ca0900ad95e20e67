// Manual control's window and the insert-device names dialog over scripted dialogs and a
// fake player window.
#include "FakePlayerPort.h"
#include "FakeTimers.h"
#include "Hand.h"
#include "ProgramFolder.h"
#include "ProgrammeFakes.h"
#include "QtPrinters.h"
#include "UnloadNow.h"

#include "formats/AppPaths.h"
#include "formats/CommonProgramme.h"
#include "formats/NameLists.h"
#include "formats/ZoneFiles.h"
#include "programmes/FrmCB.h"
#include "programmes/FrmSD.h"
#include "programmes/FrmSDKept.h"
#include "services/FrameSender.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace halvista::test {
namespace {

// Drives manual control's window and the insert-device names dialog by clicks, and checks the
// controls, the shared state image and the calls made to a fake player. SetUp writes zones, names
// and one programme to a temporary folder before a window opens, since the windows show what those
// files hold. Playback state lives in FrmSDKept and Module1(), outside the window, which is why a
// programme can go on after the window closes. The playing test calls Timer1_Timer() by hand
// instead of waiting for the timer.
class FrmSDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetAppDir(m_folder.path());
        Module1().setStartValues();
        StateImage() = AllOffImage();
        FrameSender::instance().setStatusPollHook([this] { ++m_polls; });
        Ports().player = &m_player;
        Ports().mainWindow = &m_mainWindow;
        ASSERT_TRUE(ZoneFiles::save({QStringLiteral("教学楼"), QStringLiteral("操场")},
                                    {QStringLiteral(",0,5,17,"), QStringLiteral(",1,")}));
        ASSERT_TRUE(NameLists::write(NameLists::insertDeviceNamesPath(),
                                     {QStringLiteral("收音机"), QStringLiteral("卡座"), QStringLiteral("CD")}));
        ASSERT_TRUE(NameLists::write(NameLists::deviceNamesPath(), {QStringLiteral("功放"), QStringLiteral("灯")}));
        CommonProgramme bell;
        // Path, start letter, whole-track flag, seconds and volume; played below as AtOnce, Whole,
        // 183 and 90.
        bell.mainItem = {"/m/main.wav", "A", "1", "183", "90"};
        ASSERT_TRUE(CommonProgramme::write(CommonProgramme::path(), QStringLiteral("上课"), bell));
    }
    void TearDown() override
    {
        // Windows go first, and pending events are run while the fakes are still in place.
        // FrmSDKept outlives the window, so its timer has to be stopped here or it could tick into
        // the next test, and the ports are reset because they point at this fixture's members.
        UnloadNow<FrmSD, FrmCB>();
        QCoreApplication::processEvents();
        FrmSDKept& kept = Kept<FrmSDKept>();
        kept.Timer1.stop();
        Ports().reset();
        FrameSender::instance().setStatusPollHook({});
    }

    ProgramFolder m_folder;
    FakePlayerPort m_player;
    ScriptedPrompts m_prompts;
    FakeMainWindow m_mainWindow;
    int m_polls = 0;
};

TEST_F(FrmSDTest, ChoicesInTheWindowAndTheSwitchingCommands)
{
    FrmSD& w = Show<FrmSD>();
    ASSERT_EQ(w.List1->count(), 256);
    ASSERT_EQ(w.List2->count(), 2);
    EXPECT_EQ(w.ChDY[1]->text(), QStringLiteral("灯"));
    EXPECT_FALSE(w.ChDY[6]->isVisibleTo(&w));
    EXPECT_EQ(w.Op1[1]->text(), QStringLiteral("卡座"));
    EXPECT_EQ(w.Op1[3]->text(), QStringLiteral("主 音 源"));
    // The option after the three names from the file stands for no external source and is the one
    // chosen at the start, matching the source byte 0x07 checked further down.
    EXPECT_TRUE(w.Op1[3]->isChecked());
    EXPECT_FALSE(w.Frame3->isVisibleTo(&w));

    ASSERT_TRUE(ClickRow(w.List2, QStringLiteral("教学楼")));
    EXPECT_EQ(w.List2->item(0)->checkState(), Qt::Checked) << "a click on a zone's name marks it";
    EXPECT_EQ(w.List1->item(17)->checkState(), Qt::Checked);
    EXPECT_EQ(w.List1->item(1)->checkState(), Qt::Unchecked);
    ASSERT_TRUE(ClickWidget(w.Cc));
    EXPECT_EQ(w.List1->item(200)->checkState(), Qt::Checked);
    // With everything selected, the first click marks the zone and the second clears it, which
    // takes terminal 1 off and leaves the other terminals on.
    ASSERT_TRUE(ClickRow(w.List2, 1));
    ASSERT_TRUE(ClickRow(w.List2, 1));
    EXPECT_EQ(w.List2->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.List1->item(1)->checkState(), Qt::Unchecked) << "clearing a zone clears its members";
    EXPECT_TRUE(w.Cc->isChecked());
    EXPECT_EQ(w.L1->text(), QString());
    ASSERT_TRUE(ClickRow(w.List1, 0));
    EXPECT_EQ(w.L1->text(), QStringLiteral("第1号分机"));
    EXPECT_EQ(w.List1->item(0)->checkState(), Qt::Unchecked);
    // The second click puts terminal 0 back on, so terminal 1 is the one left off in byte 0.
    ASSERT_TRUE(ClickRow(w.List1, 0));
    EXPECT_EQ(w.List1->item(0)->checkState(), Qt::Checked);
    w.ChDY[0]->click();
    EXPECT_TRUE(w.ChDY[0]->styleSheet().contains(QStringLiteral("255, 68, 96")));

    w.Command2->click();
    EXPECT_EQ(w.Label2->text(), QStringLiteral("***已开启***"));
    EXPECT_EQ(m_polls, 1) << "the status poll follows even with no link";
    // A set bit is off: 0x02 is terminal 1 alone, and 0xFE in byte 32 is device 0 on. The image
    // changes although this fixture attaches no port.
    EXPECT_EQ(StateImage()[0], 0x02);
    EXPECT_EQ(StateImage()[32], 0xFE);
    EXPECT_EQ(StateImage()[kSourceByteIndex], 0x07);
    EXPECT_EQ(m_player.calls.last(), QStringLiteral("showFrmPlay"));
    w.Check2->click();
    w.Command2->click();
    EXPECT_EQ(StateImage()[kSourceByteIndex], 0xF7);
    w.Command3->click();
    EXPECT_EQ(w.Label2->text(), QStringLiteral("***已关闭***"));
    EXPECT_EQ(StateImage(), AllOffImage());
}

TEST_F(FrmSDTest, AProgrammePlaysOnAfterTheWindowCloses)
{
    FrmSD& w = Form<FrmSD>();
    w.Command5->click();
    EXPECT_EQ(w.Command5->text(), QStringLiteral("停止")) << "no kind chosen: only the caption changes";
    EXPECT_FALSE(Kept<FrmSDKept>().Timer1.isActive());
    w.Command5->click();
    EXPECT_EQ(w.Command5->text(), QStringLiteral("播放"));
    EXPECT_EQ(m_player.calls.last(), QStringLiteral("stopPlayer0"));

    w.O1[0]->click();
    EXPECT_EQ(w.Combo1->count(), 1);
    // The blanks around the name must not keep the programme from being found.
    w.Combo1->setEditText(QStringLiteral(" 上课 "));
    w.Command5->click();
    ASSERT_TRUE(Kept<FrmSDKept>().Timer1.isActive());
    Kept<FrmSDKept>().queue.Timer1_Timer();
    EXPECT_EQ(m_player.played.last(), (PlayItem{"/m/main.wav", PlayMode::AtOnce, WholeTrack::Whole, 183, 90}));
    // PlayFrom is 3 while manual control's programme plays and goes to 1 once its queue has run
    // out.
    EXPECT_EQ(Module1().PlayFrom, 3);

    w.Command4->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsLoaded<FrmSD>());
    EXPECT_TRUE(m_mainWindow.tmain) << "the schedule runs again";
    EXPECT_EQ(m_mainWindow.panel1, QStringLiteral("自动状态"));
    EXPECT_EQ(m_player.calls.last(), QStringLiteral("showFrmPlay"));
    EXPECT_EQ(Module1().PlayFrom, 3) << "nothing stops playing";

    // Moving the index past the single entry imitates the end of the track. resumeTimer1() loads
    // the window again without showing it, and the next tick finds nothing left to play.
    ++Module1().QueueIndex;
    FrmSDKept::resumeTimer1();
    ASSERT_TRUE(IsLoaded<FrmSD>());
    EXPECT_FALSE(Form<FrmSD>().isVisible());
    // Set to a value other than -1 so that the reset at the queue's end can be seen.
    Module1().PlainRow = 5;
    Kept<FrmSDKept>().queue.Timer1_Timer();
    EXPECT_EQ(Module1().PlayFrom, 1);
    EXPECT_EQ(Module1().PlainRow, -1);
}

TEST_F(FrmSDTest, InsertDeviceNamesDialog)
{
    FrmCB& dialog = Show<FrmCB>();
    ASSERT_EQ(dialog.List1->count(), 3);
    dialog.Command1->click(); // nothing selected
    EXPECT_TRUE(m_prompts.prompts.isEmpty());

    ASSERT_TRUE(ClickRow(dialog.List1, 1));
    // Answers are used up in order, one for each click: a cancel whose text must be ignored, an
    // empty name that is confirmed, and a real name.
    m_prompts.texts = {{0, QStringLiteral("x")}, {1, QString()}, {1, QStringLiteral("录音机，二号")}};
    dialog.Command1->click();
    dialog.Command1->click();
    EXPECT_EQ(dialog.List1->item(1)->text(), QStringLiteral("卡座")) << "a cancel or an empty name changes nothing";
    dialog.Command1->click();
    EXPECT_EQ(m_prompts.prompts, (QStringList{"修改标题", "修改标题", "修改标题"}));
    EXPECT_EQ(m_prompts.presets, (QStringList{"卡座", "卡座", "卡座"}));
    EXPECT_EQ(dialog.List1->item(1)->text(), QStringLiteral("录音机，二号"));
    // The new name is in the list alone until Command2 writes the file and closes the dialog.
    EXPECT_EQ(NameLists::readInsertDeviceNames()[1], QStringLiteral("卡座")) << "nothing written yet";

    dialog.Command2->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsLoaded<FrmCB>());
    EXPECT_EQ(NameLists::readInsertDeviceNames(), (QStringList{"收音机", "录音机，二号", "CD"}));
    EXPECT_EQ(Form<FrmSD>().Op1[1]->text(), QStringLiteral("录音机，二号"));
}

} // namespace
} // namespace halvista::test
