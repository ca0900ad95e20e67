// The row editor's programme, play length, volume and preview, and the showing of a row.
#include "FrmGridFakes.h"

#include "tables/FrmGridLogic.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// These tests drive the row editor's logic directly, with no window: each builds a program folder,
// loads one day's rows from it and then calls the click and change handlers. Checks read three
// places that must agree: the face (what the controls show), the rows held in memory, and the
// fakes that record what was measured, played, asked or announced. The first tests change a row
// through the controls; the last two move between rows and require that showing one leaves its
// stored values as they were.
const QString kTable = QStringLiteral("A");
const QString kTrack = QStringLiteral("/srv/ring/长.wav");

// The row still carries a track path and the 60 s of GridRow, although its kind names a programme.
// Tests of showing rely on that leftover length when no programme total can be worked out.
ScheduleItem Common(const QString& span, const QString& name)
{
    ScheduleItem row = GridRow(span, QStringLiteral("c"));
    row.progKind = QStringLiteral("1");
    row.progName = name;
    row.trackPath = QStringLiteral("/srv/old.wav");
    return row;
}

// Differs from Common in the kind alone, so the name is looked up in data/ListM.dat instead of
// data/cyjm.dat.
ScheduleItem General(const QString& span, const QString& name)
{
    ScheduleItem row = Common(span, name);
    row.progKind = QStringLiteral("2");
    return row;
}

// An editor on a Tuesday with programmes in both libraries.
struct Editor
{
    // Every file has to be in the folder before Form_Load reads it. With modify set,
    // Command8_Click then enters modify mode and shows row 0, which already measures that row's
    // track once if it is a single track. Without it the editor stays in add mode.
    explicit Editor(const QList<ScheduleItem>& rows = {GridRow("080000000000", "a")}, bool modify = true)
    {
        QStringList zoneNames;
        for (int g = 0; g < 13; ++g)
            zoneNames.append(QStringLiteral("区%1").arg(g));
        folder.names(zoneNames, {});
        // The first programme adds up to 120 + 60 = 180 s. The second has a fractional length of
        // 45.5 s, which exercises the rounding of totals.
        folder.put(QStringLiteral("data/cyjm.dat"),
                   QStringLiteral("[铃声]\r\nkeyval=2/srv/bell.wav|A1120<100>*/srv/notice.wav|M060<80>\r\n"
                                  "[单曲]\r\nkeyval=0/srv/one.wav|A145.5<100>\r\n"));
        // The first programme totals 100 + 30 = 130 s. The second announces three items but has no
        // keyval2, so no total can be formed for it.
        folder.put(
            QStringLiteral("data/ListM.dat"),
            QStringLiteral("[广播操]\r\n曲目数=2\r\nkeyval1=/srv/a.mp3|A1100<90>\r\nkeyval2=^收音|1100030\r\n"
                           "[残缺]\r\n曲目数=3\r\nkeyval1=/srv/a.mp3|A1100<90>\r\nkeyval3=/srv/c.mp3|A110<90>\r\n"));
        // Weekday 2 is Tuesday, counted from Sunday as 0, so the rows go to table/days/A2.dat, the
        // file Form_Load is asked for below.
        folder.day(kTable, 2, rows);
        // These two paths are given lengths. Tests that pick another path, such as
        // /srv/broken.wav, get a measurement of 0.
        player.lengths[kTrack] = 185;
        player.lengths[QStringLiteral("/srv/short.wav")] = 42;
        logic.Form_Load(kTable, 2);
        if (modify)
            logic.Command8_Click();
    }
    const ScheduleItem& row(int r = 0) const { return logic.rows()[r]; }
    const FrmGridFace& face() const { return logic.face(); }

    GridFolder folder;
    FakePlayerPort player;
    ScriptedPrompts prompts;
    ScriptedFileChooser files;
    // Declared last because it holds on to the three fakes above: members are built in order and
    // destroyed in reverse, so the fakes and the folder outlive the logic.
    FrmGridLogic logic{player, prompts, files};
};

} // namespace

// Whole play is unticked and the volume set to 30 beforehand, so the test can see that choosing a
// track puts both back, to whole play and 100, in the face as well as in the row.
TEST(FrmGridProgramme, ChoosingATrackMeasuresItAndPlaysItWhole)
{
    Editor editor;
    editor.logic.Check1_Click(1, false);
    editor.logic.TxtYL_Change(QStringLiteral("30"));
    editor.files.files = {kTrack};
    editor.logic.Command1_Click();
    const FrmGridFace& face = editor.face();
    EXPECT_EQ(editor.player.measured.back(), kTrack);
    EXPECT_EQ(face.Text1, kTrack);
    // 185 s splits into 3 minutes and 5 seconds, with the seconds padded to two digits.
    EXPECT_EQ(face.TxtQH, QStringLiteral("3"));
    EXPECT_EQ(face.TxtQS, QStringLiteral("05"));
    EXPECT_EQ(face.UpDown1Max, 3);
    // From one minute of track upwards the seconds spin covers the full 0 to 59; for a shorter
    // track it stops at the track's own seconds, as with the 42 s file below.
    EXPECT_EQ(face.UpDown2Max, 59);
    EXPECT_EQ(face.TxtH, QStringLiteral("3"));
    EXPECT_EQ(face.TxtS, QStringLiteral("05"));
    EXPECT_EQ(face.Ls, QStringLiteral("3:05"));
    EXPECT_EQ(face.TxtYL, QStringLiteral("100"));
    EXPECT_TRUE(face.Check1[0] && face.Check1[1]);
    EXPECT_FALSE(face.playLengthEnabled);
    EXPECT_EQ(editor.row().trackPath, kTrack);
    EXPECT_EQ(editor.row().playSecs, QStringLiteral("185"));
    EXPECT_EQ(editor.row().wholeTrack, QStringLiteral("1"));
    EXPECT_EQ(editor.row().playMode, QStringLiteral("A"));
    EXPECT_EQ(editor.row().itemVolume, QStringLiteral("100"));

    // Unticking whole play keeps the length until a box changes.
    editor.logic.Check1_Click(1, false);
    EXPECT_EQ(editor.row().playSecs, QStringLiteral("185"));
    EXPECT_TRUE(editor.face().playLengthEnabled);
    // Each box change recomputes the length from both boxes: 1 minute with the 05 still standing,
    // then 1 × 60 + 30 = 90.
    editor.logic.TxtH_Change(QStringLiteral("1"));
    editor.logic.TxtS_Change(QStringLiteral("30"));
    EXPECT_EQ(editor.row().playSecs, QStringLiteral("90"));
    EXPECT_EQ(editor.face().Ls, QStringLiteral("1:30"));
    // A fraction of a minute counts.
    editor.logic.TxtS_Change(QString());
    // An empty seconds box adds nothing, so the length is 1.5 × 60 = 90.
    editor.logic.TxtH_Change(QStringLiteral("1.5"));
    EXPECT_EQ(editor.row().playSecs, QStringLiteral("90"));

    editor.files.files = {QStringLiteral("/srv/short.wav")};
    editor.logic.Command1_Click();
    EXPECT_EQ(editor.face().UpDown1Max, 0);
    EXPECT_EQ(editor.face().UpDown2Max, 42);
}

TEST(FrmGridProgramme, ACancelledDialogChangesNothingAndAnUnreadableFileMeasuresZero)
{
    Editor editor;
    // Both are copies, not references, so the comparisons below are against the state before the
    // dialog.
    const ScheduleItem before = editor.row();
    const FrmGridFace face = editor.face();
    // The chooser has no file scripted yet, which stands for a cancelled dialog; the request is
    // still recorded.
    editor.logic.Command1_Click();
    EXPECT_EQ(editor.files.requests.size(), 1);
    EXPECT_EQ(editor.row(), before);
    EXPECT_EQ(editor.face().Text1, face.Text1);
    EXPECT_EQ(editor.face().TxtYL, face.TxtYL);
    EXPECT_EQ(editor.player.measured.size(), 1); // the showing's only

    // A path the row's format cannot carry is refused where it is picked.
    editor.files.files = {QStringLiteral("/srv/a,b.wav")};
    editor.logic.Command1_Click();
    EXPECT_EQ(editor.prompts.notices.back().title, QStringLiteral("输入"));
    EXPECT_EQ(editor.row(), before);

    // An unreadable file is accepted, unlike the path with a comma: the zero length is shown and
    // also stored in the row.
    editor.files.files = {QStringLiteral("/srv/broken.wav")};
    editor.logic.Command1_Click();
    EXPECT_EQ(editor.face().TxtQH, QStringLiteral("0"));
    EXPECT_EQ(editor.face().TxtQS, QStringLiteral("00"));
    EXPECT_EQ(editor.row().playSecs, QStringLiteral("0"));

    // The dialog opens on the name chosen last, refused or not.
    ASSERT_EQ(editor.files.requests.size(), 3);
    // The start name is remembered before the path is checked, which is why the refused name turns
    // up as the start of the third request.
    EXPECT_EQ(editor.files.requests[0].start, QString());
    EXPECT_EQ(editor.files.requests[2].start, QStringLiteral("/srv/a,b.wav"));
}

TEST(FrmGridProgramme, PlayLengthsAndVolumesOutsideTheirFieldsAreRefused)
{
    Editor editor;
    editor.logic.Check1_Click(1, false);
    // The seconds are cleared first so that 546 minutes fit: 546 × 60 = 32760, which leaves room
    // for 7 more seconds.
    editor.logic.TxtS_Change(QStringLiteral("0"));
    editor.logic.TxtH_Change(QStringLiteral("546"));
    EXPECT_EQ(editor.row().playSecs, QStringLiteral("32760"));
    // 546 minutes and 8 seconds would pass 32767: refused, never wrapped.
    EXPECT_FALSE(editor.logic.TxtS_Change(QStringLiteral("8")));
    EXPECT_EQ(editor.prompts.notices.back().title, QStringLiteral("输入"));
    // A refusal returns false, puts the box back to its previous text and leaves the row's length
    // alone.
    EXPECT_EQ(editor.face().TxtS, QStringLiteral("0"));
    EXPECT_EQ(editor.row().playSecs, QStringLiteral("32760"));
    EXPECT_FALSE(editor.logic.TxtH_Change(QStringLiteral("-1")));

    // The volume spin runs 0 to 100, and the box takes whole numbers up to 100.
    editor.logic.TxtYL_Change(QStringLiteral("99"));
    // From 99 the first step up reaches 100 and the second stays there.
    editor.logic.UpDYL_Click(true);
    editor.logic.UpDYL_Click(true);
    EXPECT_EQ(editor.row().itemVolume, QStringLiteral("100"));
    EXPECT_FALSE(editor.logic.TxtYL_Change(QStringLiteral("101")));
    EXPECT_EQ(editor.row().itemVolume, QStringLiteral("100"));
    // Emptying the box is accepted, as happens while typing, but the row keeps its last valid
    // volume.
    EXPECT_TRUE(editor.logic.TxtYL_Change(QString()));
    EXPECT_EQ(editor.row().itemVolume, QStringLiteral("100"));
}

TEST(FrmGridProgramme, KindsFillTheProgrammeListAndTotalsShowInLs)
{
    Editor editor;
    editor.logic.Option1_Click(1);
    EXPECT_EQ(editor.row().progKind, QStringLiteral("1"));
    EXPECT_TRUE(editor.face().Text1.isEmpty());
    // Switching the kind clears the track box but not the row's track path, which lets a later
    // switch back to a single track find it again.
    EXPECT_EQ(editor.row().trackPath, QStringLiteral("/srv/ring/a.wav"));
    EXPECT_EQ(editor.face().Combo2Items, (QStringList{QStringLiteral("铃声"), QStringLiteral("单曲")}));
    editor.logic.Combo2_Click(QStringLiteral("铃声"));
    EXPECT_EQ(editor.face().Ls, QStringLiteral(" 0:03:00"));
    EXPECT_EQ(editor.row().progName, QStringLiteral("铃声"));
    editor.logic.Combo2_Click(QStringLiteral("单曲"));
    EXPECT_EQ(editor.face().Ls, QStringLiteral(" 0:00:46")); // 45.5 counts and rounds to even

    editor.logic.Option1_Click(2);
    EXPECT_EQ(editor.face().Combo2Items, (QStringList{QStringLiteral("广播操"), QStringLiteral("残缺")}));
    editor.logic.Combo2_Click(QStringLiteral("广播操"));
    EXPECT_EQ(editor.face().Ls, QStringLiteral(" 0:02:10"));
    editor.logic.Combo2_Click(QStringLiteral("残缺"));
    // One missing item blanks the total; a sum of the items that are present would understate the
    // length.
    EXPECT_TRUE(editor.face().Ls.isEmpty());

    // Back to a single track: the name goes, the track and its length stay.
    editor.logic.Option1_Click(0);
    EXPECT_EQ(editor.row().progKind, QStringLiteral("0"));
    EXPECT_TRUE(editor.row().progName.isEmpty());
    EXPECT_EQ(editor.row().playSecs, QStringLiteral("60"));
}

TEST(FrmGridProgramme, PreviewPlaysTheStoredRowInModifyModeAndTheControlsInAddMode)
{
    Editor editor;
    editor.logic.Command5_Click();
    EXPECT_EQ(editor.face().Command5Caption, QStringLiteral("停止"));
    ASSERT_EQ(editor.player.played.size(), 1);
    EXPECT_EQ(editor.player.played[0],
              (PlayItem{QStringLiteral("/srv/ring/a.wav"), PlayMode::AtOnce, WholeTrack::Whole, 60, 80}));
    // The same button toggles: a second click stops player 0 and restores the caption.
    editor.logic.Command5_Click();
    EXPECT_EQ(editor.face().Command5Caption, QStringLiteral("试听"));
    EXPECT_EQ(editor.player.calls.count(QStringLiteral("stopPlayer0")), 1);

    // With no rows and no modify mode, whatever is played has to come from the controls.
    Editor adding({}, false);
    adding.logic.Text1_Change(QStringLiteral("/srv/x.wav"));
    adding.logic.Check1_Click(0, false);
    adding.logic.Check1_Click(1, false);
    adding.logic.TxtH_Change(QStringLiteral("2"));
    adding.logic.TxtS_Change(QStringLiteral("5"));
    adding.logic.TxtYL_Change(QStringLiteral("40"));
    adding.logic.Command5_Click();
    ASSERT_EQ(adding.player.played.size(), 1);
    // The unticked boxes give LoadOnly and Part, and the length is 2 × 60 + 5 = 125.
    EXPECT_EQ(adding.player.played[0],
              (PlayItem{QStringLiteral("/srv/x.wav"), PlayMode::LoadOnly, WholeTrack::Part, 125, 40}));
}

// A stored row whose flag or length lies past 64 bits previews nothing; within 64 bits but past
// 32 the length is only left out.
TEST(FrmGridProgramme, PreviewOfAStoredRowPastEveryIntegerPlaysNothing)
{
    const QString digits143 = QStringLiteral("1") + QString(142, u'0');
    const QString path = QStringLiteral("/srv/ring/a.wav");
    const struct
    {
        const char* what;
        QString whole, secs;
        // Two levels of absence: an empty outer value means nothing is played, while an empty
        // length inside the item means it is played without one. 1e12 is past 32 bits but fits in
        // 64; 1e19 exceeds the signed 64-bit limit of about 9.2e18.
        std::optional<PlayItem> played;
    } cases[] = {
        {"a length of 1e12", "1", "1e12", PlayItem{path, PlayMode::AtOnce, WholeTrack::Whole, std::nullopt, 80}},
        {"a length of 1e19", "1", "1e19", std::nullopt},
        {"a length of -1e19", "1", "-1e19", std::nullopt},
        {"a length of inf", "1", "inf", std::nullopt},
        {"a length of 143 digits", "1", digits143, std::nullopt},
        {"a flag of 1e19", "1e19", "60", std::nullopt},
        {"a flag of nan", "nan", "60", std::nullopt},
        {"a flag of 143 digits", digits143, "60", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScheduleItem row = GridRow("080000000000", "a", "0", c.secs);
        row.wholeTrack = c.whole;
        // A new editor for each case keeps the record of played items from carrying over.
        Editor editor({row});
        editor.logic.Command5_Click();
        // The caption changes even when the row yields nothing to play.
        EXPECT_EQ(editor.face().Command5Caption, QStringLiteral("停止"));
        EXPECT_EQ(editor.player.played, c.played ? QList<PlayItem>{*c.played} : QList<PlayItem>{});
    }
}

TEST(FrmGridShowing, ARowIsShownAsStoredAndNothingIsWrittenBack)
{
    ScheduleItem track = GridRow("080000000000", "t", "0", "90");
    track.trackPath = kTrack;
    track.wholeTrack = QStringLiteral("0");
    track.groupList = GroupList::fromText(QStringLiteral(",12,"));
    track.targetMask.setSource(TargetMask::Source::Cassette);
    track.targetMask.setDevice(15, true);
    ScheduleItem whole = GridRow("070000000000", "w", "0", "30");
    whole.wholeTrack = QStringLiteral("1");
    whole.sourceSel = QStringLiteral("1");
    // At 09:00 this row stands after the 12:00 one and is still row 5 below, so loading keeps the
    // file's order and does not sort by time.
    ScheduleItem garbage = GridRow("090000000000", "g");
    garbage.progKind = QStringLiteral("7");
    Editor editor({whole, track, Common("100000000000", "铃声"), General("110000000000", "残缺"),
                   General("120000000000", "广播操"), garbage});
    // Row 2 after a whole-track row: the length boxes show the row's own 90 s.
    editor.logic.List1_Click(1);
    const FrmGridFace& face = editor.face();
    EXPECT_EQ(face.TxtQH, QStringLiteral("3"));
    EXPECT_EQ(face.TxtQS, QStringLiteral("05"));
    EXPECT_EQ(face.TxtH, QStringLiteral("1"));
    EXPECT_EQ(face.TxtS, QStringLiteral("30"));
    EXPECT_EQ(face.Ls, QStringLiteral("1:30"));
    EXPECT_TRUE(face.playLengthEnabled);
    // Checking all 13 zones also catches a list entry of 12 being taken for zones 1 and 2.
    for (int g = 0; g < 13; ++g)
        EXPECT_EQ(face.List3[g], g == 12) << g;
    EXPECT_EQ(face.Op1, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_TRUE(face.ChDY[15]);
    EXPECT_EQ(face.Op2, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(face.Text2, QStringLiteral("t"));
    EXPECT_EQ(face.Txt[0], QStringLiteral("08"));
    // The file measures 185 s while the row says 90, so equality here shows that the measured
    // length was not written into the row.
    EXPECT_EQ(editor.row(1), track);
    // A mask without source after one with: the three sources all end deselected.
    editor.logic.List1_Click(0);
    EXPECT_EQ(editor.face().Op1, (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(editor.face().Op2, (std::array<bool, 2>{false, true}));

    editor.logic.List1_Click(2);
    EXPECT_EQ(editor.face().Option1, 1);
    EXPECT_EQ(editor.face().Combo2, QStringLiteral("铃声"));
    EXPECT_EQ(editor.face().Ls, QStringLiteral(" 0:03:00"));
    // A general programme with a missing item: Ls keeps the row's own length and the
    // preview button its caption.
    editor.logic.Option1_Click(0);
    editor.logic.Command5_Click();
    editor.logic.List1_Click(3);
    EXPECT_EQ(editor.face().Ls, QStringLiteral("1:00"));
    EXPECT_EQ(editor.face().Command5Caption, QStringLiteral("停止"));
    editor.logic.List1_Click(4);
    EXPECT_EQ(editor.face().Ls, QStringLiteral(" 0:02:10"));
    EXPECT_EQ(editor.face().Command5Caption, QStringLiteral("试听"));
    // A kind that is none of the three leaves the kind shown before.
    editor.logic.List1_Click(5);
    EXPECT_EQ(editor.face().Option1, 2);
    EXPECT_EQ(editor.row(5).progKind, QStringLiteral("7"));
    // Programme rows are not measured; track rows are.
    EXPECT_EQ(editor.player.measured,
              (QStringList{QStringLiteral("/srv/ring/w.wav"), kTrack, QStringLiteral("/srv/ring/w.wav")}));
}

// Whole and part tracks, programmes and an incomplete programme stand next to each other, and the
// list is walked both ways, so each row is shown after different neighbours. A value left in the
// controls by one row and written into the next would show up in the comparison.
TEST(FrmGridShowing, ClickingThroughEveryRowAndSavingLeavesTheDayAsRead)
{
    ScheduleItem track = GridRow("080000000000", "t", "0", "90");
    track.trackPath = kTrack; // measures 185 s while the row plays 90
    track.wholeTrack = QStringLiteral("0");
    track.playMode = QStringLiteral("M");
    ScheduleItem whole = GridRow("070000000000", "w", "1", "30");
    whole.timeSpan = *TimeSpan::fromText(u"070000071500");
    whole.targetMask.setTerminal(200, true);
    // The zones are deliberately out of order: a list rebuilt from the ticked boxes in index order
    // would come back as 1, 3.
    whole.groupList = GroupList::fromText(QStringLiteral(",3,1,"));
    ScheduleItem whole2 = whole;
    whole2.timeSpan = *TimeSpan::fromText(u"130000131500");
    ScheduleItem track2 = track;
    track2.timeSpan = *TimeSpan::fromText(u"140000000000");
    const QList<ScheduleItem> rows = {whole,
                                      track,
                                      Common("100000000000", "铃声"),
                                      General("110000000000", "残缺"),
                                      General("120000000000", "广播操"),
                                      whole2,
                                      track2};
    Editor editor(rows);
    const QByteArray before = editor.folder.take(GridFolder::dayFile(kTable, 2));
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < rows.size(); ++r)
            editor.logic.List1_Click(r);
        for (int r = int(rows.size()) - 1; r >= 0; --r)
            editor.logic.List1_Click(r);
    }
    // Memory is compared before saving and the file's bytes after it, which separates a row
    // altered by showing from a difference in how it is written.
    EXPECT_EQ(editor.logic.rows(), rows);
    editor.logic.Command2_Click();
    EXPECT_EQ(editor.prompts.lastNotice(), QStringLiteral("数据已保存"));
    EXPECT_EQ(editor.folder.take(GridFolder::dayFile(kTable, 2)), before);
}
