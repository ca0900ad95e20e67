#include "programmes/Frmlist.h"

#include "formats/GbkCodec.h"
#include "services/UpDown.h"
#include "services/WindowRegistry.h"

#include "EditorFakes.h"
#include "Hand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvista {
namespace {

using test::EditorFolder;
using test::FakePlayerPort;
using test::ScriptedPrompts;

class FrmlistWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.put(QStringLiteral("ListM.dat"),
                   QStringLiteral("[p]\r\n曲目数=3\r\nkeyval1=/m/a.mp3|A13<70>\r\nkeyval2=^插播|1010125\r\n"
                                  "keyval3=/m/b.mp3|M060<80>\r\n"));
        player.lengths[QStringLiteral("/m/a.mp3")] = 185;
        player.lengths[QStringLiteral("/m/b.mp3")] = 300;
        // Loaded as the menu loads it: registered first, then its loading runs.
        window = new Frmlist(logic);
        WindowRegistry::instance().put(typeid(Frmlist), window);
        window->Form_Load();
        window->show();
    }
    void TearDown() override { Unload<Frmlist>(); }

    QByteArray listBytes() const { return folder.take(QStringLiteral("ListM.dat")); }
    void type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    EditorFolder folder;
    ScriptedPrompts prompts;
    FakePlayerPort player;
    QString defaultSong;
    FrmlistLogic logic{player, prompts, defaultSong};
    Frmlist* window = nullptr;
};

TEST_F(FrmlistWindowTest, ShowingFillsTheControlsAndChangesNothing)
{
    const QByteArray before = listBytes();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("一般节目编辑"));
    EXPECT_EQ(window->List1->count(), 3);
    EXPECT_EQ(window->TxtH->text(), QStringLiteral(" 0"));
    EXPECT_EQ(window->TxtS->text(), QStringLiteral("03"));
    EXPECT_EQ(window->TxtQH->text(), QStringLiteral("3"));
    EXPECT_EQ(window->TxtYL->text(), QStringLiteral("70"));
    EXPECT_TRUE(window->Check2->isChecked());
    EXPECT_FALSE(window->TxtH->isEnabled());

    // The operator moves through every item: each shows, none changes.
    for (int row : {1, 2, 0, 2}) {
        ASSERT_TRUE(test::ClickRow(window->List1, row));
        EXPECT_EQ(logic.face().List1Index, row);
    }
    EXPECT_TRUE(window->Frame1->isEnabled());
    EXPECT_EQ(window->TxtYL->text(), QStringLiteral("80"));
    EXPECT_FALSE(window->Check1->isChecked());
    EXPECT_TRUE(window->TxtH->isEnabled());
    ASSERT_TRUE(test::ClickRow(window->List1, 1));
    EXPECT_FALSE(window->Frame1->isEnabled());
    EXPECT_EQ(window->Tcb->text(), QStringLiteral("插播"));
    EXPECT_EQ(window->TM->text(), QStringLiteral("2"));
    EXPECT_EQ(window->TS->text(), QStringLiteral("5"));
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    EXPECT_EQ(prompts.lastNotice(), QStringLiteral("数据已保存"));
    EXPECT_EQ(listBytes(), before);
}

TEST_F(FrmlistWindowTest, TheOperatorsTypingAndSpinsEditTheCurrentItem)
{
    ASSERT_TRUE(test::ClickRow(window->List1, 2));
    type(window->TxtH, QStringLiteral("1.5"));
    EXPECT_EQ(logic.item(2).playSeconds(), 90 + 0); // TxtS reads "00"
    type(window->TxtS, QStringLiteral("75"));
    EXPECT_EQ(logic.item(2).playSeconds(), 165);

    // The volume spin runs 0 to 100 and steps what the box holds.
    type(window->TxtYL, QStringLiteral("16"));
    window->UpDYL->upButton()->click();
    EXPECT_EQ(window->TxtYL->text(), QStringLiteral("17"));
    EXPECT_EQ(logic.item(2).itemVolume, QStringLiteral("17"));
    type(window->TxtYL, QStringLiteral("100"));
    window->UpDYL->upButton()->click();
    EXPECT_EQ(logic.item(2).itemVolume, QStringLiteral("100"));
    type(window->TxtYL, QStringLiteral("x"));
    EXPECT_EQ(window->TxtYL->text(), QStringLiteral("100"));
    EXPECT_EQ(prompts.lastNotice(), QStringLiteral("音量须为0到100的整数!"));

    // The play-length spins stop at the shown file's length: 5 minutes, 59 seconds.
    for (int i = 0; i < 8; ++i)
        window->UpDH->upButton()->click();
    EXPECT_EQ(window->TxtH->text(), QStringLiteral("5"));

    // An insert item's length follows its boxes.
    ASSERT_TRUE(test::ClickRow(window->List1, 1));
    window->UDH->upButton()->click();
    EXPECT_EQ(logic.item(1).playSeconds(), 3600 + 125);

    // Moving keeps the moved item current and shown.
    QTest::mouseClick(window->UpDown1->findChild<QToolButton*>(QStringLiteral("UpDown1_Down")), Qt::LeftButton);
    EXPECT_EQ(window->List1->currentItem()->text(), QStringLiteral("^插播"));
    EXPECT_EQ(window->List1->currentRow(), 2);
}

TEST_F(FrmlistWindowTest, AnUnreadableDriveLeavesTheFileBoxAsItWas)
{
    QTemporaryDir music;
    QFile(music.filePath(QStringLiteral("a.MP3"))).open(QIODevice::WriteOnly);
    QFile(music.filePath(QStringLiteral("b.txt"))).open(QIODevice::WriteOnly);
    window->setDir1Path(music.path());
    ASSERT_EQ(window->File1->count(), 1); // the audio files only, whatever their letter case
    window->Drive1->addItem(QStringLiteral("/no/such/volume"));
    window->Drive1->setCurrentIndex(window->Drive1->count() - 1);
    emit window->Drive1->activated(window->Drive1->count() - 1);
    EXPECT_EQ(window->dir1Path(), music.path());
    EXPECT_EQ(window->File1->count(), 1);

    // A double click on a folder opens it; on ".." it goes back up.
    ASSERT_TRUE(QDir(music.path()).mkdir(QStringLiteral("sub")));
    QFile(music.filePath(QStringLiteral("sub/c.wav"))).open(QIODevice::WriteOnly);
    window->setDir1Path(music.path());
    auto open = [this](const QString& name) {
        const QList<QListWidgetItem*> found = window->Dir1->findItems(name, Qt::MatchExactly);
        return found.size() == 1 && test::DoubleClickItem(window->Dir1, window->Dir1->indexFromItem(found.front()));
    };
    ASSERT_TRUE(open(QStringLiteral("sub")));
    EXPECT_EQ(window->dir1Path(), music.filePath(QStringLiteral("sub")));
    ASSERT_EQ(window->File1->count(), 1);
    EXPECT_EQ(window->File1->item(0)->text(), QStringLiteral("c.wav"));
    ASSERT_TRUE(open(QStringLiteral("..")));
    EXPECT_EQ(window->dir1Path(), music.path());

    // Choosing the file stops player 0; adding it measures it.
    player.calls.clear();
    ASSERT_TRUE(test::ClickRow(window->File1, 0));
    EXPECT_EQ(player.calls, (QStringList{"take", "stopPlayer0"}));
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    ASSERT_EQ(window->List1->count(), 4);
    EXPECT_EQ(window->List1->item(3)->text(), music.filePath(QStringLiteral("a.MP3")));
}

TEST_F(FrmlistWindowTest, ReturningUnloadsAndShowsFrmPlay)
{
    player.calls.clear();
    QTest::mouseClick(window->Command7, Qt::LeftButton);
    EXPECT_FALSE(IsLoaded<Frmlist>());
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("showFrmPlay")});
}

} // namespace
} // namespace halvista
