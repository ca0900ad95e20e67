// The common-programme editor's window over scripted dialogs, a fake measurement and a fake
// player window: what the controls show, what reaches data/cyjm.dat, and a preview that
// outlives the window.
#include "FakePlayerPort.h"
#include "FakeTimers.h"
#include "Hand.h"
#include "ModalScript.h"
#include "ProgrammeFakes.h"
#include "QtPrinters.h"
#include "TempFolder.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include "formats/AppPaths.h"
#include "formats/CommonProgramme.h"
#include "formats/ProfileFile.h"
#include "programmes/Frmcy.h"
#include "programmes/FrmcyKept.h"
#include "services/FrmInPT.h"
#include "services/SharedState.h"
#include "services/UpDown.h"
#include "services/WindowRegistry.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvista::test {
namespace {

// Works the editor's window through clicks, typing and scripted dialogs, and checks the controls,
// the player calls and the bytes of cyjm.dat. Controls write into the programme list that
// FrmcyKept holds; Command3 saves that list, while a rename with Command9 or a deletion with
// Command4 reaches the file at once. A preview is a queue run by Timer2, also in FrmcyKept, with
// its position in Module1(), so it does not need the window to be open. select() clicks a row and
// waits for Frame1 to follow. In this sample the first programme has order 1, secondary track
// first.
const QByteArray kTwo = Gbk("[上课]\r\nkeyval=1/ring/bell.wav|A1183<100>*/ring/notice.wav|M045<80>\r\n"
                            "[下课]\r\nkeyval=0/ring/out.wav|A060<90>\r\n");

class FrmcyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(m_dir.path(QStringLiteral("data")));
        // The application folder is the parent of data, because the programme file is looked up as
        // data/cyjm.dat below it.
        SetAppDir(QFileInfo(m_dir.path(QStringLiteral("data"))).path());
        Module1().setStartValues();
        Ports().player = &m_player;
        Ports().audio = &m_audio;
        // Measured lengths are in milliseconds: 183000 shows as 3:03 and 245400 as 4:05. out.wav
        // measures 62 seconds although the file stores 60, so a measured length written back
        // unasked would change the saved bytes.
        m_audio.lengths = {{"/ring/bell.wav", 183000},
                           {"/ring/notice.wav", 45000},
                           {"/ring/out.wav", 62000},
                           {"/new/song.mp3", 245400}};
        QCoreApplication::setApplicationName(QStringLiteral("Halvista"));
    }
    void TearDown() override
    {
        UnloadNow<Frmcy>();
        QCoreApplication::processEvents();
        // FrmcyKept outlives the window, so its timer and remembered file would otherwise carry
        // over into the next test. The ports are reset because they point at this fixture's fakes.
        FrmcyKept& kept = Kept<FrmcyKept>();
        kept.Timer2.stop();
        kept.lastFile.clear();
        Ports().reset();
    }

    void put(const QByteArray& bytes) const { m_dir.put(QStringLiteral("data/cyjm.dat"), bytes); }
    QByteArray take() const { return m_dir.take(QStringLiteral("data/cyjm.dat")); }

    Frmcy& window() { return Show<Frmcy>(); }
    // Frame1 follows the selection at Timer1's next tick (100 ms; longer on a busy machine).
    void followSelection()
    {
        Frmcy& w = window();
        // The frame is to be enabled exactly when a row is selected, so the same wait serves for a
        // selection and for none.
        EXPECT_TRUE(WaitFor([&] { return w.Frame1->isEnabled() == (w.selected() >= 0); }, 5000));
    }
    // A click on the programme's name.
    void select(int k)
    {
        EXPECT_TRUE(ClickRow(window().List1, k));
        followSelection();
    }

    TempFolder m_dir;
    FakePlayerPort m_player;
    ScriptedPrompts m_prompts;
    ScriptedFileChooser m_files;
    LengthAudio m_audio;
};

TEST_F(FrmcyTest, ShowingAProgrammeFillsTheControlsAndChangesNothing)
{
    put(kTwo);
    Frmcy& w = window();
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.selected(), -1);
    EXPECT_FALSE(w.Frame1->isEnabled()) << "the order can be changed only for a selected programme";

    select(0);
    EXPECT_TRUE(w.Frame1->isEnabled());
    EXPECT_EQ(w.TxtM->text(), QStringLiteral("上课"));
    EXPECT_TRUE(w.Op2->isChecked());
    EXPECT_TRUE(w.Frame3->isEnabled());
    EXPECT_EQ(m_audio.measured, (QStringList{"/ring/bell.wav", "/ring/notice.wav"}));
    EXPECT_EQ(QStringList({w.TxtQH->text(), w.TxtQS->text(), w.TxtFH->text(), w.TxtFS->text()}),
              (QStringList{"3", "03", "0", "45"}));
    EXPECT_EQ(w.UpDH->maximum(), 3);
    EXPECT_EQ(w.UpDS->maximum(), 59);
    // 45 seconds hold no full minute, so the minutes cannot go above 0 and the seconds stop at 45
    // instead of 59.
    EXPECT_EQ(w.UpDown1->maximum(), 0);
    EXPECT_EQ(w.UpDown2->maximum(), 45);
    EXPECT_EQ(w.UpDYL->maximum(), 100) << "volume spins run 0 to 100";
    EXPECT_EQ(QStringList({w.TxtH->text(), w.TxtS->text(), w.TxtFFH->text(), w.TxtFFS->text()}),
              (QStringList{" 3", "03", " 0", "45"}))
        << "the minutes keep the number's leading blank";
    EXPECT_TRUE(w.CheckZ1->isChecked());
    EXPECT_TRUE(w.CheckZ2->isChecked());
    EXPECT_FALSE(w.CheckF1->isChecked());
    EXPECT_FALSE(w.CheckF2->isChecked());
    EXPECT_EQ(w.TxtYLf->text(), QStringLiteral("80"));
    EXPECT_EQ(m_player.calls, (QStringList{"stopPlayer0", "hideFrmPlay"})) << "showing silences a preview";
    EXPECT_EQ(w.Command7->text(), QStringLiteral("试听(&T)"));

    select(1);
    EXPECT_TRUE(w.Op1->isChecked());
    // Order 0 has no secondary track in use: its frame is closed and its length boxes are empty.
    EXPECT_FALSE(w.Frame3->isEnabled());
    EXPECT_EQ(w.TxtFH->text(), QString());

    w.Command3->click();
    EXPECT_EQ(NoticeTexts(m_prompts), QStringList{"提示|数据已保存|!"});
    EXPECT_EQ(take(), kTwo) << "shown and saved without edits: saved as read";
}

TEST_F(FrmcyTest, AClickOnAProgrammesNameShowsItAndEndsAPreview)
{
    put(kTwo);
    Frmcy& w = window();
    select(0);
    EXPECT_EQ(w.TxtM->text(), QStringLiteral("上课"));
    EXPECT_EQ(w.Txt1->text(), QStringLiteral("/ring/bell.wav"));
    EXPECT_TRUE(w.Op2->isChecked());

    ASSERT_TRUE(ClickWidget(w.Command7));
    ASSERT_TRUE(Kept<FrmcyKept>().Timer2.isActive());
    // Cleared so that the calls compared below come from the second selection alone.
    m_player.calls.clear();
    select(1);
    EXPECT_EQ(w.TxtM->text(), QStringLiteral("下课"));
    EXPECT_EQ(w.Txt1->text(), QStringLiteral("/ring/out.wav"));
    EXPECT_EQ(w.TxtYL->text(), QStringLiteral("90"));
    EXPECT_EQ(m_player.calls, (QStringList{"stopPlayer0", "hideFrmPlay"}));
    EXPECT_EQ(w.Command7->text(), QStringLiteral("试听(&T)"));
}

TEST_F(FrmcyTest, TypedLengthsVolumesAndNamesAreCheckedAsInTheOtherEditors)
{
    put(kTwo);
    Frmcy& w = window();
    select(1); // whole track off: the play-length boxes are open
    ASSERT_TRUE(w.TxtH->isEnabled());
    // Reads the list in memory, which typing into a box updates without a save.
    auto stored = [] { return Kept<FrmcyKept>().programmes.track(1, FrmcyProgrammes::Track::Main); };

    // Each box is read as a number and the sum rounded half to even.
    const struct
    {
        const char* minutes;
        const char* seconds;
        int secs;
    } lengths[] = {{"1.5", "0", 90}, {"0", "2.5", 2}, {"0", "3.5", 4}, {"abc", "7", 7}, {"2", "", 120}};
    // A minute counts 60 seconds, so 1.5 gives 90; 2.5 seconds round to 2 and 3.5 to 4. Text that
    // is no number and an empty box count as 0, giving 7 and 120.
    for (const auto& c : lengths) {
        ASSERT_TRUE(TypeInto(w.TxtH, QString::fromUtf8(c.minutes)));
        ASSERT_TRUE(TypeInto(w.TxtS, QString::fromUtf8(c.seconds)));
        EXPECT_EQ(w.TxtH->text(), QString::fromUtf8(c.minutes)) << "the box keeps what was typed";
        EXPECT_EQ(stored().playSeconds(), c.secs) << c.minutes << " min " << c.seconds << " s";
    }
    EXPECT_TRUE(m_prompts.notices.isEmpty());

    // A bad volume gets the notice at the key that makes it bad, and the key is dropped; the
    // programme keeps a whole number 0..100 ("7.5" loses its point and leaves 75).
    const struct
    {
        const char* typed;
        const char* kept;
    } volumes[] = {{"abc", "90"}, {"-1", "90"}, {"7.5", "75"}, {"101", "10"}};
    for (const auto& c : volumes) {
        // Starts each case from a good value, so a refused first key leaves 90. For 101 the box
        // already holds 10 when the last 1 is dropped, and 10 stays.
        ASSERT_TRUE(TypeInto(w.TxtYL, QStringLiteral("90")));
        m_prompts.notices.clear();
        ASSERT_TRUE(TypeInto(w.TxtYL, QString::fromUtf8(c.typed)));
        ASSERT_FALSE(m_prompts.notices.isEmpty()) << c.typed;
        EXPECT_EQ(NoticeTexts(m_prompts).last(), QStringLiteral("音量|音量须为0到100的整数!"));
        EXPECT_EQ(stored().itemVolume, QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(w.TxtYL->text(), stored().itemVolume);
    }

    // A name the scheduler would cut at "," is refused, new or renamed.
    m_prompts.notices.clear();
    m_prompts.texts = {{1, QStringLiteral("晨,会")}};
    // The first click tries the name as a new programme through the scripted input, and Command9
    // tries it as a rename from TxtM; the two notices differ in their title alone.
    ASSERT_TRUE(ClickWidget(w.Command5));
    ASSERT_TRUE(TypeInto(w.TxtM, QStringLiteral("晨,会")));
    ASSERT_TRUE(ClickWidget(w.Command9));
    EXPECT_EQ(NoticeTexts(m_prompts),
              (QStringList{"增加|节目名称中不能有,{}<>等字符!", "提示|节目名称中不能有,{}<>等字符!"}));
    EXPECT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(1)->text(), QStringLiteral("下课"));
    EXPECT_EQ(take(), kTwo);
}

TEST_F(FrmcyTest, ALengthThatIsNoFiniteNumberIsRefusedAndTheLengthKept)
{
    put(kTwo);
    Frmcy& w = window();
    select(1); // 1:00, whole track off
    auto stored = [] { return Kept<FrmcyKept>().programmes.track(1, FrmcyProgrammes::Track::Main); };
    for (QLineEdit* box : {w.TxtH, w.TxtS}) {
        for (const char* text : {"1e400", "-1e400", "nan", "inf"}) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + text);
            m_prompts.notices.clear();
            // Pasting delivers the text in one piece, so the check sees the complete value and one
            // notice follows. 1e400 is beyond the range of a double, so it is no finite number
            // either.
            ASSERT_TRUE(PasteInto(box, QString::fromLatin1(text)));
            EXPECT_EQ(NoticeTexts(m_prompts), QStringList{"时间|播放时长须在0到32767秒之间!"});
            EXPECT_EQ(stored().playSeconds(), 60);
            EXPECT_EQ(QStringList({w.TxtH->text(), w.TxtS->text()}), (QStringList{" 1", "00"}));
        }
    }
    w.Command3->click();
    EXPECT_EQ(take(), kTwo);
}

TEST_F(FrmcyTest, ANamePastedIntoTheInputBoxIsTakenWholeOrRefused)
{
    put(kTwo);
    Frmcy& w = window();
    // Lets the real input dialog open instead of answering from the scripted texts, so that its
    // line box takes part in the test.
    m_prompts.inTheDialog = true;
    // The first name needs 2 × 131073 = 262146 bytes in GBK, just past kWholeBytes; the second is
    // longer than the 32767 characters a QLineEdit takes by default and must still arrive whole.
    const struct
    {
        const char* what;
        QString name;
        QStringList notices;
    } cases[] = {
        // Past the bound of a stored name, even before a line box's own maximum would cut it.
        {"131073 characters of two bytes",
         QString(ProfileFile::kWholeBytes / 2 + 1, u'名'),
         {"增加|名称太长，无法保存!", "提示|数据已保存|!"}},
        {"40000 characters, past a line box's own maximum", QString(40000, u'n'), {"提示|数据已保存|!"}},
    };
    QStringList names{QStringLiteral("上课"), QStringLiteral("下课")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_prompts.notices.clear();
        // The dialog holds up the click on Command5 until it closes, so its actions are queued
        // before that click.
        ModalScript script;
        script.then<FrmInPT>([&](FrmInPT& dialog) {
            EXPECT_TRUE(PasteInto(dialog.Text1, c.name));
            EXPECT_TRUE(ClickWidget(dialog.Command1));
        });
        ASSERT_TRUE(ClickWidget(w.Command5));
        EXPECT_TRUE(script.finished());
        ASSERT_TRUE(ClickWidget(w.Command3));
        EXPECT_EQ(NoticeTexts(m_prompts), c.notices);
        // A single notice is the save's own, meaning the name was accepted; it then stays in the
        // expected list for later cases.
        if (c.notices.size() == 1)
            names.append(c.name);
        EXPECT_EQ(CommonProgramme::names(CommonProgramme::path(), ProfileFile::kWhole), names);
    }
}

TEST_F(FrmcyTest, NewProgrammeOpensWithOrderZeroAndReachesTheFileWithASave)
{
    put(kTwo);
    Frmcy& w = window();
    // One answer per click on Command5: a cancel, which is reported like an empty name, a name
    // already listed, and one that is taken.
    m_prompts.texts = {{0, QStringLiteral("x")}, {1, QStringLiteral("下课")}, {1, QStringLiteral("早操")}};
    w.Command5->click();
    w.Command5->click();
    EXPECT_EQ(NoticeTexts(m_prompts), (QStringList{"增加|节目名称不能为空!", "Halvista|下课已存在于列表中!"}));
    EXPECT_EQ(m_prompts.prompts.first(), QStringLiteral("增加节目名称"));
    w.Command5->click();
    ASSERT_EQ(w.List1->count(), 3);
    EXPECT_EQ(w.selected(), 2);
    followSelection();
    EXPECT_EQ(w.TxtM->text(), QStringLiteral("早操"));
    EXPECT_TRUE(w.Op1->isChecked());
    EXPECT_FALSE(w.Frame3->isEnabled());
    EXPECT_EQ(w.TxtQH->text() + w.TxtQS->text(), QStringLiteral("000"));
    EXPECT_EQ(take(), kTwo);

    // A chosen track: full volume, auto play, whole track at the measured length.
    w.TxtYL->setText(QStringLiteral("30"));
    // The volume was just set to 30 so that the return to 100 can be seen to come from choosing a
    // track. The first request is answered with a cancel.
    m_files.files = {std::nullopt, QStringLiteral("/new/song.mp3")};
    w.Command1->click(); // cancelled: nothing changes
    EXPECT_EQ(w.Txt1->text(), QString());
    w.Command1->click();
    EXPECT_EQ(w.Txt1->text(), QStringLiteral("/new/song.mp3"));
    ASSERT_EQ(m_files.requests.size(), 2);
    EXPECT_EQ(m_files.requests[1].owner, &w);
    EXPECT_EQ(m_files.requests[1].filter, Frmcy::kFileFilter);
    EXPECT_EQ(w.TxtYL->text(), QStringLiteral("100"));
    EXPECT_EQ(w.TxtH->text() + u'|' + w.TxtS->text(), QStringLiteral("4|05")) << "no blank after a choice";
    EXPECT_FALSE(w.TxtH->isEnabled());

    // Whole track off: the boxes take over; a length past its field is refused.
    w.CheckZ2->click();
    EXPECT_TRUE(w.TxtH->isEnabled());
    // The order matters: with seconds at 0, 546 minutes make 32760 and are taken, and then 90
    // seconds would make 32850, past 32767. The boxes return to the stored 32760.
    w.TxtS->setText(QStringLiteral("0"));
    w.TxtH->setText(QStringLiteral("546"));
    w.TxtS->setText(QStringLiteral("90"));
    EXPECT_EQ(NoticeTexts(m_prompts).last(), QStringLiteral("时间|播放时长须在0到32767秒之间!"));
    EXPECT_EQ(w.TxtH->text() + u'|' + w.TxtS->text(), QStringLiteral(" 546|00"));
    w.CheckZ1->click();
    w.Op3->click();
    EXPECT_TRUE(w.Frame3->isEnabled());
    w.Command3->click();
    // M comes from the cleared automatic start, 0 is part of the track, then 32760 seconds. No
    // secondary track was chosen, so it is written with an empty path and the defaults.
    EXPECT_EQ(take(), kTwo + Gbk("[早操]\r\nkeyval=2/new/song.mp3|M032760<100>*|A10<100>\r\n"));

    // Unsaved, a programme and every edit go with the window.
    m_prompts.texts = {{1, QStringLiteral("午休")}};
    w.Command5->click();
    w.TxtYL->setText(QStringLiteral("7"));
    w.Command6->click();
    QCoreApplication::processEvents();
    // w names the closed window from here on; window() opens a new one, which lists the three
    // saved programmes again.
    EXPECT_EQ(window().List1->count(), 3);
    select(2);
    EXPECT_EQ(window().TxtYL->text(), QStringLiteral("100"));
}

TEST_F(FrmcyTest, RenameAndDelete)
{
    put(kTwo);
    Frmcy& w = window();
    select(0);
    w.TxtM->setText(QStringLiteral("早操"));
    w.Command9->click();
    EXPECT_EQ(NoticeTexts(m_prompts), QStringList{"提示|数据已保存|!"});
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("早操"));
    // The list keeps the row in place, while in the file the renamed section moves to the end.
    EXPECT_EQ(take(), Gbk("[下课]\r\nkeyval=0/ring/out.wav|A060<90>\r\n"
                          "[早操]\r\nkeyval=1/ring/bell.wav|A1183<100>*/ring/notice.wav|M045<80>\r\n"));

    // Row 1 is 下课 although that section now comes first in the file, so a deletion by file
    // position would take the wrong programme.
    select(1);
    w.Command4->click();
    EXPECT_EQ(w.List1->count(), 1);
    EXPECT_EQ(w.selected(), -1);
    EXPECT_EQ(w.TxtM->text(), QStringLiteral("下课")) << "the controls keep what they showed";
    EXPECT_EQ(take(), Gbk("[早操]\r\nkeyval=1/ring/bell.wav|A1183<100>*/ring/notice.wav|M045<80>\r\n"));
}

// A programme written twice is listed once, as the first one reads. "保存" and a rename drop the
// later section, so both ask first, naming it; "否" leaves the file as it was, byte for byte.
TEST_F(FrmcyTest, ARepeatedSectionIsDroppedOnlyAfterTheOperatorAgrees)
{
    // The two sections of one name differ in volume, 90 and 55, which shows at the end that the
    // first one is kept.
    const QByteArray file = Gbk("[上课铃]\r\nkeyval=0/ring/bell.wav|A1183<90>\r\n"
                                "[升旗仪式]\r\nkeyval=0/ring/out.wav|A060<90>\r\n"
                                "[上课铃]\r\nkeyval=0/ring/bell.wav|A1183<55>\r\n");
    put(file);
    Frmcy& w = window();
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("上课铃"));
    EXPECT_EQ(w.List1->item(1)->text(), QStringLiteral("升旗仪式"));
    select(1);

    for (QPushButton* button : {w.Command3, w.Command9}) {
        m_prompts.questions.clear();
        // One refusal for each button. The name box is left unchanged, so even a rename to the
        // same name has to ask.
        m_prompts.answers = {false};
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(m_prompts.questions.size(), 1) << qPrintable(button->text());
        EXPECT_TRUE(m_prompts.questions[0].contains(QStringLiteral("“上课铃”：后面的1段")))
            << qPrintable(m_prompts.questions[0]);
        EXPECT_EQ(take(), file) << qPrintable(button->text());
    }
    EXPECT_TRUE(m_prompts.notices.isEmpty());
    // A name the rename refuses is refused without the question.
    m_prompts.questions.clear();
    w.TxtM->clear();
    // An empty name is refused whatever the operator answers, so the question about the repeated
    // section would be pointless here.
    QTest::mouseClick(w.Command9, Qt::LeftButton);
    EXPECT_TRUE(m_prompts.questions.isEmpty());
    EXPECT_EQ(NoticeTexts(m_prompts), QStringList{"提示|节目名称不能为空!"});
    m_prompts.notices.clear();

    m_prompts.answers = {true};
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    EXPECT_EQ(NoticeTexts(m_prompts), QStringList{"提示|数据已保存|!"});
    EXPECT_EQ(take(), Gbk("[上课铃]\r\nkeyval=0/ring/bell.wav|A1183<90>\r\n"
                          "[升旗仪式]\r\nkeyval=0/ring/out.wav|A060<90>\r\n"));
}

TEST_F(FrmcyTest, APreviewGoesOnAfterTheEditorCloses)
{
    put(kTwo);
    Frmcy& w = window();
    w.Command7->click();
    EXPECT_EQ(w.Command7->text(), QStringLiteral("停止(&T)"));
    EXPECT_FALSE(Kept<FrmcyKept>().Timer2.isActive()) << "nothing plays without a selection";
    w.Command7->click();
    EXPECT_EQ(w.Command7->text(), QStringLiteral("试听(&T)"));

    // Order 1 queues the secondary track first, so notice.wav is played before bell.wav.
    select(0);
    w.TxtYLf->setText(QStringLiteral("55")); // unsaved edits are heard
    m_player.calls.clear();
    w.Command7->click();
    ASSERT_TRUE(Kept<FrmcyKept>().Timer2.isActive());
    Kept<FrmcyKept>().preview.Timer2_Timer();
    // M gives LoadOnly and 0 gives Part; the volume is the 55 just typed, not the 80 in the file.
    EXPECT_EQ(m_player.played.last(), (PlayItem{"/ring/notice.wav", PlayMode::LoadOnly, WholeTrack::Part, 45, 55}));
    // 2 marks the editor's preview as what is playing; the value goes to 1 when the queue is
    // through.
    EXPECT_EQ(Module1().PlayFrom, 2);

    w.Command6->click();
    QCoreApplication::processEvents();
    ASSERT_FALSE(IsLoaded<Frmcy>());
    EXPECT_EQ(m_player.calls.last(), QStringLiteral("showFrmPlay"));

    // The player window's hand-back at the end of the entry.
    ++Module1().QueueIndex;
    FrmcyKept::resumeTimer2();
    ASSERT_TRUE(IsLoaded<Frmcy>());
    EXPECT_FALSE(Form<Frmcy>().isVisible()) << "loaded, not shown";
    Kept<FrmcyKept>().preview.Timer2_Timer();
    EXPECT_EQ(m_player.played.last(), (PlayItem{"/ring/bell.wav", PlayMode::AtOnce, WholeTrack::Whole, 183, 100}));
    // The index is now 2, past both entries, so the next tick ends the preview.
    ++Module1().QueueIndex;
    Kept<FrmcyKept>().preview.Timer2_Timer();
    EXPECT_EQ(Module1().PlayFrom, 1);
}

} // namespace
} // namespace halvista::test
