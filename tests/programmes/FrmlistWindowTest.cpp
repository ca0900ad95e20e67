#include "programmes/Frmlist.h"

#include "formats/GbkCodec.h"
#include "formats/GeneralProgramme.h"
#include "formats/ProfileFile.h"
#include "services/FrmInPT.h"
#include "services/ShownName.h"
#include "services/UpDown.h"
#include "services/WindowRegistry.h"

#include "EditorFakes.h"
#include "Hand.h"
#include "ModalScript.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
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
    void TearDown() override { test::UnloadNow<Frmlist>(); }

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

TEST_F(FrmlistWindowTest, ALengthBoxRefusesWhatIsNoFiniteNumberAndKeepsTheLength)
{
    const QByteArray before = listBytes();
    // The file item of 1:00 and the insert of 2:05, each with its boxes and its notice.
    const struct
    {
        int row;
        QLineEdit* box;
        int secs;
        const char* notice;
    } boxes[] = {
        {2, window->TxtH, 60, "播放时长须在0到32767秒之间!"},
        {2, window->TxtS, 60, "播放时长须在0到32767秒之间!"},
        {1, window->TH, 125, "时长超出范围，未作修改!"},
        {1, window->TM, 125, "时长超出范围，未作修改!"},
    };
    for (const auto& b : boxes) {
        ASSERT_TRUE(test::ClickRow(window->List1, b.row));
        const QString shown = b.box->text();
        for (const char* text : {"1e400", "-1e400", "nan", "inf"}) {
            SCOPED_TRACE(b.box->objectName().toStdString() + " " + text);
            prompts.notices.clear();
            ASSERT_TRUE(test::PasteInto(b.box, QString::fromLatin1(text)));
            EXPECT_EQ(prompts.noticeTexts(), QStringList{QString::fromUtf8(b.notice)});
            EXPECT_EQ(logic.item(b.row).playSeconds(), b.secs);
            EXPECT_EQ(b.box->text(), shown);
        }
    }
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    EXPECT_EQ(listBytes(), before);
}

TEST_F(FrmlistWindowTest, ANamePastedIntoTheInputBoxIsTakenWholeOrRefused)
{
    prompts.inTheDialog = true;
    const struct
    {
        const char* what;
        QString name;
        bool taken;
    } cases[] = {
        // Past the bound of a stored name, even before a line box's own maximum would cut it.
        {"131073 characters of two bytes", QString(ProfileFile::kWholeBytes / 2 + 1, u'名'), false},
        {"40000 characters, past a line box's own maximum", QString(40000, u'n'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = listBytes();
        prompts.notices.clear();
        test::ModalScript script;
        script.then<FrmInPT>([&](FrmInPT& dialog) {
            EXPECT_TRUE(test::PasteInto(dialog.Text1, c.name));
            EXPECT_TRUE(test::ClickWidget(dialog.Command1));
        });
        ASSERT_TRUE(test::ClickWidget(window->Command5));
        EXPECT_TRUE(script.finished());
        ASSERT_TRUE(test::ClickWidget(window->Command2));
        if (c.taken) {
            EXPECT_EQ(prompts.lastNotice(), QStringLiteral("数据已保存"));
            EXPECT_EQ(GeneralProgramme::names(folder.data(QStringLiteral("ListM.dat")), GeneralProgramme::kWhole),
                      (QStringList{QStringLiteral("p"), c.name}));
        } else {
            EXPECT_EQ(prompts.noticeTexts().value(0), QStringLiteral("名称太长，无法保存!"));
            EXPECT_EQ(window->Combo1->count(), 1);
            EXPECT_EQ(listBytes(), before);
        }
    }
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

TEST_F(FrmlistWindowTest, TheButtonsStayPutWhenTheTotalLengthAppears)
{
    // The total comes with the window's timer, after the window shows: a window that grew then
    // would move 返回 and 保存 under a hand already on its way to them.
    ASSERT_TRUE(window->L17->text().isEmpty());
    const QSize size = window->size();
    const QPoint back = window->Command7->mapToGlobal(QPoint(0, 0));
    ASSERT_TRUE(test::WaitFor([&] { return !window->L17->text().isEmpty(); }, 2000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(window->Command7->mapToGlobal(QPoint(0, 0)), back);
}

TEST_F(FrmlistWindowTest, ReturningUnloadsAndShowsFrmPlay)
{
    player.calls.clear();
    QTest::mouseClick(window->Command7, Qt::LeftButton);
    EXPECT_FALSE(IsLoaded<Frmlist>());
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("showFrmPlay")});
}

// A programme name at the bound of a stored name: 131072 characters, each of two GBK bytes. The window
// shows its head, so opening lays out a line rather than the whole name (and the window keeps its
// size), while saving and renaming act on the whole name.
// A head of `name` shorter than the name box's, and "…".
bool IsCutHead(const QString& text, const QString& name)
{
    return text.endsWith(QChar(0x2026)) && text.size() > 1 && text.size() < kShownLength
           && name.startsWith(text.chopped(1));
}

class FrmlistLongNameTest : public ::testing::Test
{
protected:
    static QString LongName()
    {
        QString name;
        for (int i = 0; i < ProfileFile::kWholeBytes / 2; ++i)
            name.append(QChar(char16_t(0x4E00 + (i * 7919) % 0x51A5)));
        return name;
    }

    void SetUp() override
    {
        folder.put(QStringLiteral("ListM.dat"),
                   u'[' + name + QStringLiteral("]\r\n曲目数=1\r\nkeyval1=/m/a.mp3|A13<70>\r\n")
                       + QStringLiteral("[早操]\r\n曲目数=1\r\nkeyval1=/m/b.mp3|A13<70>\r\n"));
        before = folder.take(QStringLiteral("ListM.dat"));
        window = new Frmlist(logic);
        WindowRegistry::instance().put(typeid(Frmlist), window);
        window->Form_Load();
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override { test::UnloadNow<Frmlist>(); }

    QStringList stored() const
    {
        return GeneralProgramme::names(folder.data(QStringLiteral("ListM.dat")), GeneralProgramme::kWhole);
    }

    const QString name = LongName();
    test::EditorFolder folder;
    QByteArray before;
    ScriptedPrompts prompts;
    FakePlayerPort player;
    QString defaultSong;
    FrmlistLogic logic{player, prompts, defaultSong};
    Frmlist* window = nullptr;
};

TEST_F(FrmlistLongNameTest, TheWindowShowsTheHeadAndKeepsTheWholeName)
{
    ASSERT_EQ(GbkCodec::encode(name).size(), ProfileFile::kWholeBytes);
    EXPECT_EQ(window->TxtM->text(), name.left(kShownLength) + QChar(0x2026));
    // The combo's entry is a shorter head, so the combo never widens the window.
    const QString shown = window->Combo1->itemText(0);
    EXPECT_TRUE(IsCutHead(shown, name)) << qPrintable(shown);
    EXPECT_LT(window->Combo1->fontMetrics().horizontalAdvance(shown), window->width() / 2);
    EXPECT_EQ(window->Combo1->itemText(1), QStringLiteral("早操"));
    EXPECT_EQ(logic.face().TxtM, name);
    // Sized by its controls, not by the name (it was over half a million pixels wide).
    EXPECT_LT(window->sizeHint().width(), 8000);
    EXPECT_LT(window->width(), 8000);

    // Saved without an edit: the file keeps its bytes. Renamed without an edit: the whole name stays
    // (the renamed section goes to the end, as a rename writes it).
    ASSERT_TRUE(test::ClickWidget(window->Command2));
    EXPECT_EQ(prompts.lastNotice(), QStringLiteral("数据已保存"));
    EXPECT_EQ(folder.take(QStringLiteral("ListM.dat")), before);
    ASSERT_TRUE(test::ClickWidget(window->Command6));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("早操"), name}));

    // The other programme and back: the long one reads whole again.
    ASSERT_TRUE(test::ChooseEntry(window->Combo1, QStringLiteral("早操")));
    ASSERT_TRUE(test::ChooseEntry(window->Combo1, shown));
    EXPECT_EQ(logic.face().TxtM, name);
    EXPECT_EQ(window->List1->count(), 1);
}

TEST_F(FrmlistLongNameTest, AnEditOfTheHeadKeepsTheRestAndTypingPastTheMarkDropsIt)
{
    // The first character typed over: the "…" stays, so the rest of the name follows the new head.
    ASSERT_TRUE(test::TypeOver(window->TxtM, 0, 1, QStringLiteral("新")));
    const QString renamed = u'新' + name.mid(1);
    EXPECT_EQ(logic.face().TxtM, renamed);
    ASSERT_TRUE(test::ClickWidget(window->Command6));
    EXPECT_EQ(prompts.lastNotice(), QStringLiteral("数据已保存"));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("早操"), renamed}));
    EXPECT_TRUE(IsCutHead(window->Combo1->itemText(0), renamed));

    // A text typed after the "…" is the name as the box shows it; a whole new text is that text.
    const QString shown = window->TxtM->text();
    ASSERT_TRUE(test::TypeOver(window->TxtM, int(shown.size()), 0, QStringLiteral("x")));
    EXPECT_EQ(logic.face().TxtM, shown + u'x');
    ASSERT_TRUE(test::TypeInto(window->TxtM, QStringLiteral("晨会")));
    ASSERT_TRUE(test::ClickWidget(window->Command6));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("早操"), QStringLiteral("晨会")}));
}

// A damaged file: its first programme's name is longer than any the console writes (300 KiB), so the
// editor lists it cut to the bound and reads no programme under that cut name. A save without an edit
// must not add an empty programme of the cut name beside it.
TEST(FrmlistDamagedName, ASaveWithoutAnEditIsRefusedAndLeavesTheFile)
{
    test::EditorFolder folder;
    folder.put(QStringLiteral("ListM.dat"), u'[' + QString(300 * 1024, u'x')
                                                + QStringLiteral("]\r\n曲目数=1\r\nkeyval1=/m/a.mp3|A13<70>\r\n")
                                                + QStringLiteral("[早操]\r\n曲目数=1\r\nkeyval1=/m/b.mp3|A13<70>\r\n"));
    const QByteArray before = folder.take(QStringLiteral("ListM.dat"));
    ScriptedPrompts prompts;
    FakePlayerPort player;
    const QString defaultSong;
    FrmlistLogic logic{player, prompts, defaultSong};
    auto* window = new Frmlist(logic);
    WindowRegistry::instance().put(typeid(Frmlist), window);
    window->Form_Load();
    window->show();
    ASSERT_EQ(window->Combo1->count(), 2);
    EXPECT_EQ(logic.face().TxtM, QString(ProfileFile::kWholeBytes, u'x'));

    // Saved, and renamed to the name it shows.
    ASSERT_TRUE(test::ClickWidget(window->Command2));
    ASSERT_TRUE(test::ClickWidget(window->Command6));
    EXPECT_EQ(prompts.noticeTexts(),
              QStringList(2, QStringLiteral("节目名称在文件中长于262144字节，只读入了前面部分，不能按此名称保存!")));
    EXPECT_EQ(folder.take(QStringLiteral("ListM.dat")), before);
    test::UnloadNow<Frmlist>();
}

} // namespace
} // namespace halvista
