/*
 * Drives FrmlistLogic, the programme editor, through the same event methods its window would call,
 * with a fake player, scripted prompts and a test folder around it. In each test Form_Load comes
 * before the other events, because it reads ListM.dat and resets the lists. Events then change the
 * items in memory, and Command2_Click or Command6_Click writes them back. The checks compare the
 * face, the items, the recorded player calls, the notices and the exact GBK bytes of the file.
 * File items read as path|mode letter, whole-track digit, seconds, <volume>; inserts as
 * ^title|three mode digits, one digit, seconds.
 */
#include "programmes/FrmlistLogic.h"

#include "ScopedWriteFailure.h"
#include "formats/GbkCodec.h"

#include "EditorFakes.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvista {
namespace {

using test::EditorFolder;
using test::FakePlayerPort;
using test::ScriptedPrompts;

// Expected file contents go through the same codec as the file itself, so comparisons are made on
// bytes and also catch a changed line end or section order.
QByteArray Gbk(const QString& text)
{
    return GbkCodec::encode(text);
}

// GoogleTest builds a new fixture for each test, so items, prompts and player calls do not carry
// over from one test to the next.
class FrmlistTest : public ::testing::Test
{
protected:
    void putList(const QString& text) { folder.put(QStringLiteral("ListM.dat"), text); }
    // Reading leaves the file in place, so a test can call this repeatedly around a failed save. A
    // file that does not exist reads as "<missing>", while an emptied one reads as no bytes at
    // all.
    QByteArray listBytes() const { return folder.take(QStringLiteral("ListM.dat")); }

    void newProgramme(const QString& name)
    {
        // The answer has to be queued before the click, because Command5_Click asks for the name
        // while it runs. An empty name is queued with 0 instead of 1.
        prompts.texts.append({name.isEmpty() ? 0 : 1, name});
        logic.Command5_Click();
    }
    void addFile(const QString& folderPath, const QString& name, std::int32_t ms)
    {
        // The length must be known to the player before the click, since adding a file measures
        // it. The key is joined as the logic joins it, so folder "/" gives "//b.mp3". The number
        // ends up in the item as seconds: 183 is saved as A1183.
        player.lengths[folderPath + u'/' + name] = ms;
        logic.Command1_Click(folderPath, name);
    }
    void addInsert(const QString& title, const QString& h, const QString& m, const QString& s)
    {
        // These changes only fill the boxes while no insert item is current. With an insert
        // selected they would edit that item too, so a test that has one current deselects it
        // before calling this.
        logic.Tcb_Change(title);
        logic.TH_Change(h);
        logic.TM_Change(m);
        logic.TS_Change(s);
        logic.Command9_Click();
    }
    QStringList lines() const { return logic.face().List1; }

    EditorFolder folder;
    ScriptedPrompts prompts;
    FakePlayerPort player;
    QString defaultSong;
    // Declared last because it is built from the three members above it: members are constructed
    // in declaration order and destroyed in reverse. A song assigned to defaultSong later, before
    // Form_Load, is still seen by the logic.
    FrmlistLogic logic{player, prompts, defaultSong};
};

// Takes a programme from creation to disk and back. The first file keeps the defaults of an added
// file and gives A1183<100>; the insert adds 5 * 60 + 30 = 330 seconds behind mode 111 and digit
// 0.
TEST_F(FrmlistTest, AProgrammeOfFilesAndAnInsertIsWrittenByteForByte)
{
    logic.Form_Load();
    newProgramme(QStringLiteral("早操"));
    addFile(QStringLiteral("/srv/音乐"), QStringLiteral("a.mp3"), 183);
    addFile(QStringLiteral("/srv"), QStringLiteral("b.wav"), 2);
    addInsert(QStringLiteral("广播"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("30"));
    // Edit the second file: not whole, 1:05, loaded only, volume 80.
    logic.List1_Click(1);
    logic.Check2_Click(false);
    // 1 minute and 05 seconds make 65, so together with mode M, whole-track digit 0 and volume 80
    // the entry becomes M065<80>.
    logic.TxtH_Change(QStringLiteral("1"));
    logic.TxtS_Change(QStringLiteral("05"));
    logic.Check1_Click(false);
    logic.TxtYL_Change(QStringLiteral("80"));
    logic.Command2_Click();

    EXPECT_EQ(prompts.noticeTexts(), QStringList{QStringLiteral("数据已保存")});
    EXPECT_EQ(prompts.notices.last().title, QStringLiteral("提示"));
    EXPECT_EQ(listBytes(), Gbk(QStringLiteral("[早操]\r\n曲目数=3\r\n"
                                              "keyval1=/srv/音乐/a.mp3|A1183<100>\r\n"
                                              "keyval2=/srv/b.wav|M065<80>\r\n"
                                              "keyval3=^广播|1110330\r\n")));

    // Opened again and saved without edits, it stays as it was.
    const QByteArray saved = listBytes();
    logic.Form_Load();
    EXPECT_EQ(lines(), (QStringList{"/srv/音乐/a.mp3", "/srv/b.wav", "^广播"}));
    logic.Command2_Click();
    EXPECT_EQ(listBytes(), saved);
}

// Filling a box from code can raise the same change events as typing. The final save would show
// any value that showing an item had written back, because it must reproduce the original bytes.
TEST_F(FrmlistTest, ShowingAnItemFillsTheControlsAndWritesNothingBack)
{
    // M13<70> splits into mode M, whole track 1, 3 seconds and volume 70. ^t|0111125 splits into
    // device 011, digit 1 and 125 seconds, which the insert boxes show as 0, 2 and 5.
    putList(QStringLiteral("[p]\r\n曲目数=3\r\nkeyval1=/m/a.mp3|M13<70>\r\nkeyval2=^t|0111125\r\n"
                           "keyval3=/m/c.mp3|A090<x1>\r\n"));
    player.lengths[QStringLiteral("/m/a.mp3")] = 185;
    player.lengths[QStringLiteral("/m/c.mp3")] = 42;
    logic.Form_Load();

    // The first item is a file item: measured, its fields shown, player 0 stopped.
    FrmlistFace f = logic.face();
    EXPECT_EQ(f.TxtM, QStringLiteral("p"));
    EXPECT_EQ(f.List1Index, 0);
    EXPECT_EQ(player.calls, (QStringList{"measure /m/a.mp3", "stopPlayer0"}));
    // The measured 185 seconds appear as 3:05 and set the limit of the minute spin. The
    // play-length boxes show the stored 3 seconds instead, padded to " 0" and "03".
    EXPECT_EQ(f.TxtQH, QStringLiteral("3"));
    EXPECT_EQ(f.TxtQS, QStringLiteral("05"));
    EXPECT_EQ(f.UpDHMax, 3);
    EXPECT_EQ(f.UpDSMax, 59);
    EXPECT_EQ(f.TxtH, QStringLiteral(" 0"));
    EXPECT_EQ(f.TxtS, QStringLiteral("03"));
    // Mode M leaves Check1 off, and whole-track digit 1 sets Check2, which in turn disables the
    // play-length boxes.
    EXPECT_FALSE(f.Check1);
    EXPECT_TRUE(f.Check2);
    EXPECT_FALSE(f.playLengthEnabled);
    EXPECT_EQ(f.TxtYL, QStringLiteral("70"));
    EXPECT_TRUE(f.Frame1Enabled);

    // An insert item: its frame, no measurement, the play controls off.
    player.calls.clear();
    logic.List1_Click(1);
    // The face is held here as a copy, so it has to be fetched again after each event.
    f = logic.face();
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_EQ(f.Tcb, QStringLiteral("t"));
    EXPECT_EQ(f.Op, 2); // "011": the CD
    EXPECT_EQ(f.TH, QStringLiteral("0"));
    EXPECT_EQ(f.TM, QStringLiteral("2"));
    EXPECT_EQ(f.TS, QStringLiteral("5"));
    EXPECT_EQ(f.TxtYL, QString());
    EXPECT_FALSE(f.Frame1Enabled);

    // Under a minute the minute spin stops at 0 and the second spin at the length.
    logic.List1_Click(2);
    EXPECT_EQ(logic.face().UpDHMax, 0);
    EXPECT_EQ(logic.face().UpDSMax, 42);
    EXPECT_TRUE(logic.face().playLengthEnabled);

    // The unusual volume "x1" and the insert's digit 1 are kept as read.
    const QByteArray before = listBytes();
    logic.Command2_Click();
    EXPECT_EQ(listBytes(), before);
}

// Fills the list to its limit with 50 files and one insert, so the limit is shown to count both
// kinds together.
TEST_F(FrmlistTest, FiftyOneItemsAtMost)
{
    logic.Form_Load();
    newProgramme(QStringLiteral("长"));
    for (int i = 0; i < 50; ++i)
        addFile(QStringLiteral("/m"), QStringLiteral("%1.mp3").arg(i), 1);
    addInsert(QStringLiteral("第51"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("9"));
    EXPECT_EQ(logic.itemCount(), 51);
    EXPECT_TRUE(prompts.notices.isEmpty());

    addFile(QStringLiteral("/m"), QStringLiteral("x.mp3"), 1);
    // The boxes still hold the title and length of the last insert, so this click is refused for
    // lack of room and not for a missing title. Both ways of adding give the same notice.
    logic.Command9_Click();
    // ASSERT stops the test on a wrong count, so the code after it does not work on notices that
    // are not there.
    ASSERT_EQ(prompts.notices.size(), 2);
    for (const auto& m : prompts.notices) {
        EXPECT_EQ(m.text, QStringLiteral("容量不够，不能加了!"));
        EXPECT_EQ(m.title, QStringLiteral("增加"));
        EXPECT_EQ(m.icon, QMessageBox::Warning);
    }
    EXPECT_EQ(logic.itemCount(), 51);

    logic.Command2_Click();
    // Loading again proves that the save wrote all 51 entries, the insert at the end included.
    logic.Form_Load();
    EXPECT_EQ(logic.itemCount(), 51);
    EXPECT_EQ(lines().last(), QStringLiteral("^第51"));
}

TEST_F(FrmlistTest, AddedFilesAreMeasuredOnPlayer0)
{
    logic.Form_Load();
    newProgramme(QStringLiteral("p"));
    // An empty file name stands for a dialog without a choice: nothing is measured, added or
    // reported.
    logic.Command1_Click(QStringLiteral("/m"), QString()); // no file chosen
    EXPECT_EQ(logic.itemCount(), 0);
    addFile(QStringLiteral("/m"), QStringLiteral("a.mp3"), 183);
    // A measured length of 0 does not block the add. The item is stored with 0 seconds and the
    // same defaults as the other: mode A, whole track, volume 100.
    addFile(QStringLiteral("/"), QStringLiteral("b.mp3"), 0); // cannot be opened: added all the same
    EXPECT_EQ(player.calls, (QStringList{"measure /m/a.mp3", "measure //b.mp3"}));
    EXPECT_EQ(lines(), (QStringList{"/m/a.mp3", "//b.mp3"}));
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(logic.item(k).playSeconds(), k == 0 ? 183 : 0);
        EXPECT_EQ(logic.item(k).playMode, QStringLiteral("A"));
        EXPECT_EQ(logic.item(k).wholeTrackValue(), 1);
        EXPECT_EQ(logic.item(k).itemVolume, QStringLiteral("100"));
    }
    EXPECT_EQ(logic.face().List1Index, -1); // adding leaves the current item alone

    // A path the item text cannot carry is refused where it is picked.
    addFile(QStringLiteral("/m"), QStringLiteral("a|b.mp3"), 1);
    addFile(QStringLiteral("/m"), QStringLiteral("a,b.mp3"), 1);
    EXPECT_EQ(logic.itemCount(), 2);
    ASSERT_EQ(prompts.notices.size(), 2);
    EXPECT_EQ(prompts.notices[0].icon, QMessageBox::NoIcon);
}

// Shows how the two text boxes become one count of seconds, minutes * 60 + seconds, and which
// counts are turned away.
TEST_F(FrmlistTest, PlayLengthBoxes)
{
    putList(QStringLiteral("[p]\r\n曲目数=2\r\nkeyval1=/m/a.mp3|A1183<100>\r\nkeyval2=^t|0110300\r\n"));
    player.lengths[QStringLiteral("/m/a.mp3")] = 250;
    logic.Form_Load();
    const struct
    {
        const char* h;
        const char* s;
        std::int32_t secs;
    } cases[] = {{"3", "05", 185}, {"1.5", "0", 90}, {"abc", "0", 0}, {"1", "75", 135}, {"12abc", "2.5", 722}};
    for (const auto& c : cases) {
        logic.TxtH_Change(QString::fromUtf8(c.h));
        logic.TxtS_Change(QString::fromUtf8(c.s));
        // Switching whole track off makes the item take its length from the boxes, so the digit
        // drops to 0 along with the new seconds.
        logic.Check2_Click(false);
        EXPECT_EQ(logic.item(0).playSeconds(), c.secs) << c.h << " " << c.s;
        EXPECT_EQ(logic.item(0).wholeTrackValue(), 0);
    }
    // Whole track: the full length, shown in the disabled play-length boxes.
    logic.Check2_Click(true);
    // The full length is the measured 250 seconds, not the 183 in the file, and 4 * 60 + 10 is
    // what the boxes then show.
    EXPECT_EQ(logic.item(0).playSeconds(), 250);
    EXPECT_EQ(logic.item(0).wholeTrackValue(), 1);
    EXPECT_EQ(logic.face().TxtH, QStringLiteral("4"));
    EXPECT_EQ(logic.face().TxtS, QStringLiteral("10"));
    EXPECT_FALSE(logic.face().playLengthEnabled);

    // A length beyond a stored count is refused with a notice, never wrapped.
    logic.Check2_Click(false);
    for (const char* h : {"-5", "546.14", "99999999999", "1e300"}) { // 546.14 minutes: 32768 s
        prompts.notices.clear();
        // The seconds box still holds 10, so "-5" comes to -290. After a refusal the item keeps
        // 250 and the minute box goes back to 4, which means each round starts from the same
        // state.
        logic.TxtH_Change(QString::fromUtf8(h));
        EXPECT_EQ(logic.item(0).playSeconds(), 250) << h;
        EXPECT_EQ(logic.face().TxtH, QStringLiteral("4")) << h;
        ASSERT_EQ(prompts.notices.size(), 1) << h;
        EXPECT_EQ(prompts.notices[0].title, QStringLiteral("输入"));
    }
    EXPECT_EQ(logic.item(1).playSeconds(), 300); // the insert item was never touched

    // Check1 sets the play mode; with an insert item current the play controls change nothing.
    logic.Check1_Click(false);
    EXPECT_EQ(logic.item(0).playMode, QStringLiteral("M"));
    logic.List1_Click(1);
    logic.Check1_Click(true);
    logic.Check2_Click(true);
    logic.TxtH_Change(QStringLiteral("9"));
    // An insert keeps its device digits in the same field where a file item keeps A or M, so a
    // play control acting on it would overwrite the device.
    EXPECT_EQ(logic.item(1).playMode, QStringLiteral("011"));
    EXPECT_EQ(logic.item(1).playSeconds(), 300);
}

// Volume is stored as text and checked on each change, not only on leaving the box.
TEST_F(FrmlistTest, VolumeIsAWholeNumberFrom0To100)
{
    putList(QStringLiteral("[p]\r\n曲目数=1\r\nkeyval1=/m/a.mp3|A1183<70>\r\n"));
    logic.Form_Load();
    // Typing 80 passes through 8, which must be accepted silently as a volume of its own.
    logic.TxtYL_Change(QStringLiteral("8"));
    logic.TxtYL_Change(QStringLiteral("80"));
    EXPECT_EQ(logic.item(0).itemVolume, QStringLiteral("80"));
    EXPECT_TRUE(prompts.notices.isEmpty());
    // One rejected text for each rule: not a number, above 100, a fraction, and negative. Each
    // gives one notice and puts 80 back in the box.
    for (const char* text : {"abc", "101", "8.5", "-1"}) {
        logic.TxtYL_Change(QString::fromUtf8(text));
        EXPECT_EQ(logic.item(0).itemVolume, QStringLiteral("80")) << text;
        EXPECT_EQ(logic.face().TxtYL, QStringLiteral("80")) << text;
    }
    EXPECT_EQ(prompts.notices.size(), 4);
    // An emptied box stores nothing and shows the volume again when left.
    logic.TxtYL_Change(QString());
    logic.TxtYL_Finished();
    EXPECT_EQ(logic.face().TxtYL, QStringLiteral("80"));
    logic.Command12_Click();
    EXPECT_EQ(logic.item(0).itemVolume, QStringLiteral("100"));

    // Without a current item the default volume only fills the box.
    logic.Command3_Click({0});
    logic.TxtYL_Change(QStringLiteral("5"));
    logic.Command12_Click();
    EXPECT_EQ(logic.face().TxtYL, QStringLiteral("100"));
    EXPECT_EQ(logic.item(0).itemVolume, QStringLiteral("100"));
}

// Each file is named after its length in seconds, so a path that moved without its length would
// show up at once.
TEST_F(FrmlistTest, DeletingSelectedEntriesCompactsTheArrays)
{
    logic.Form_Load();
    newProgramme(QStringLiteral("p"));
    for (int i = 1; i <= 5; ++i)
        addFile(QStringLiteral("/m"), QString::number(i), i);
    // The indexes are valid here, but the delete also needs a current item, and adding files has
    // not made one current.
    logic.Command3_Click({1, 3}); // no current item: nothing happens
    EXPECT_EQ(logic.itemCount(), 5);

    logic.List1_Click(3);
    // Indexes count from 0 and come unsorted: 3 and 1 remove /m/4 and /m/2. Removing one must not
    // shift the other target, and afterwards no item is current.
    logic.Command3_Click({3, 1});
    EXPECT_EQ(lines(), (QStringList{"/m/1", "/m/3", "/m/5"}));
    EXPECT_EQ(logic.item(0).playSeconds(), 1);
    EXPECT_EQ(logic.item(1).playSeconds(), 3);
    EXPECT_EQ(logic.item(2).playSeconds(), 5);
    EXPECT_EQ(logic.item(2).trackPath, QStringLiteral("/m/5"));
    EXPECT_EQ(logic.face().List1Index, -1);
}

// The three items differ in kind, mode, length and volume, so a field left behind by a move is
// visible in the items or in the saved bytes.
TEST_F(FrmlistTest, MovingAnItemTakesItsFieldsAlong)
{
    putList(
        QStringLiteral("[p]\r\n曲目数=3\r\nkeyval1=/m/a|A110<10>\r\nkeyval2=^t|101020\r\nkeyval3=/m/c|M030<30>\r\n"));
    logic.Form_Load();
    const QByteArray before = listBytes();

    // Loading makes item 0 current, which is why this first click is already at the upper end.
    logic.UpDown1_UpClick(); // first item up: nothing
    logic.List1_Click(2);
    logic.UpDown1_DownClick(); // last item down: nothing
    EXPECT_EQ(lines(), (QStringList{"/m/a", "^t", "/m/c"}));
    EXPECT_FALSE(logic.MoveOn());

    logic.UpDown1_UpClick();
    // /m/c moves from index 2 to 1 and stays current, while the insert takes index 2 with its
    // device 101 and 20 seconds.
    EXPECT_EQ(lines(), (QStringList{"/m/a", "/m/c", "^t"}));
    EXPECT_EQ(logic.face().List1Index, 1);
    EXPECT_EQ(logic.face().TxtYL, QStringLiteral("30")); // the moved item is shown
    EXPECT_FALSE(logic.face().Check1);
    EXPECT_EQ(logic.item(1).itemVolume, QStringLiteral("30"));
    EXPECT_EQ(logic.item(2).playMode, QStringLiteral("101"));
    EXPECT_EQ(logic.item(2).playSeconds(), 20);
    EXPECT_FALSE(logic.MoveOn());
    // The play controls still edit the current item after a move.
    logic.Check1_Click(true);
    EXPECT_EQ(logic.item(1).playMode, QStringLiteral("A"));

    // Moving back down and setting mode M again undoes both changes, so the save must match the
    // file as first loaded.
    logic.UpDown1_DownClick();
    logic.Check1_Click(false);
    logic.Command2_Click();
    EXPECT_EQ(listBytes(), before);
}

TEST_F(FrmlistTest, InsertItems)
{
    logic.Form_Load();
    newProgramme(QStringLiteral("p"));
    addInsert(QString(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")); // no title: nothing
    EXPECT_EQ(logic.itemCount(), 0);
    EXPECT_TRUE(prompts.notices.isEmpty());

    // No insert shown yet: no device ("111"); the boxes add up without range checks.
    const struct
    {
        const char* h;
        const char* m;
        const char* s;
        std::int32_t secs;
    } cases[] = {{"0", "5", "30", 330}, {"0", "75", "0", 4500}, {"1.5", "0", "0", 5400}, {"abc", "0", "1", 1}};
    for (const auto& c : cases)
        addInsert(QStringLiteral("晨读"), QString::fromUtf8(c.h), QString::fromUtf8(c.m), QString::fromUtf8(c.s));
    ASSERT_EQ(logic.itemCount(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(lines()[k], QStringLiteral("^晨读"));
        EXPECT_EQ(logic.item(k).playMode, QStringLiteral("111"));
        EXPECT_EQ(logic.item(k).playSeconds(), cases[k].secs);
    }
    // After appending no item is current: the length boxes edit nothing.
    EXPECT_EQ(logic.face().List1Index, -1);
    // Item 3 was appended last and has 1 second. It would change here if appending had made it
    // current.
    logic.TH_Change(QStringLiteral("7"));
    EXPECT_EQ(logic.item(3).playSeconds(), 1);

    // With an insert item current its length follows the boxes at once.
    logic.List1_Click(0);
    logic.TH_Change(QStringLiteral("2"));
    EXPECT_EQ(logic.item(0).playSeconds(), 2 * 3600 + 5 * 60 + 30);
    // 7200 + 300 - 99999 is below zero, so the change is refused: the item keeps 7530 seconds and
    // the box returns to 30.
    logic.TS_Change(QStringLiteral("-99999"));
    EXPECT_EQ(logic.item(0).playSeconds(), 7530);
    EXPECT_EQ(logic.face().TS, QStringLiteral("30"));

    // A title "|" would cut is refused.
    logic.List1_Click(-1);
    prompts.notices.clear();
    addInsert(QStringLiteral("a|b"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"));
    EXPECT_EQ(logic.itemCount(), 4);
    EXPECT_EQ(prompts.notices.size(), 1);

    logic.Command2_Click();
    // Index 2 is the first entry, after the section line and the count line. 11107530 reads as
    // device 111, digit 0 and 7530 seconds.
    EXPECT_EQ(GbkCodec::decode(listBytes()).split(QStringLiteral("\r\n"))[2], QStringLiteral("keyval1=^晨读|11107530"));
}

// The device option comes from the insert shown by Form_Load, 011, and must survive both a file
// item being shown and a first append.
TEST_F(FrmlistTest, NewInsertsTakeTheDeviceOfTheInsertShownLast)
{
    putList(QStringLiteral("[p]\r\n曲目数=2\r\nkeyval1=^cd|0110300\r\nkeyval2=/m/a|A110<10>\r\n"));
    logic.Form_Load();
    // A first insert item opens in its frame, with nothing measured.
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_FALSE(logic.face().Frame1Enabled);
    EXPECT_EQ(logic.face().Tcb, QStringLiteral("cd"));
    logic.List1_Click(1); // a file item shown since leaves the option set
    addInsert(QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"));
    addInsert(QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"));
    EXPECT_EQ(logic.item(2).playMode, QStringLiteral("011"));
    // Compares complete items, so the second insert must match the first in all fields that
    // equality covers.
    EXPECT_EQ(logic.item(3), logic.item(2));
}

// Each refusal gives exactly one notice and leaves the programme list alone.
TEST_F(FrmlistTest, NewProgrammeNames)
{
    putList(QStringLiteral("[Morning]\r\n曲目数=0\r\n"));
    logic.Form_Load();
    const struct
    {
        const char* name;
        const char* notice;
        const char* title;
    } refused[] = {
        {"", "节目标题不能为空!", "增加"},
        {"morning", "morning已存在于列表中!", nullptr},
        {"a,b", "节目名称中不能有,{}<>等字符!", "增加"},
        {" a", "名称前后不能有空格!", "增加"},
    };
    for (const auto& c : refused) {
        prompts.notices.clear();
        newProgramme(QString::fromUtf8(c.name));
        ASSERT_EQ(prompts.notices.size(), 1) << c.name;
        EXPECT_EQ(prompts.notices[0].text, QString::fromUtf8(c.notice));
        if (c.title) {
            EXPECT_EQ(prompts.notices[0].title, QString::fromUtf8(c.title));
        }
        EXPECT_EQ(prompts.notices[0].icon, QMessageBox::NoIcon);
    }
    EXPECT_EQ(prompts.prompts.first(), QStringLiteral("增加节目标题"));
    EXPECT_EQ(logic.face().Combo1, QStringList{QStringLiteral("Morning")});

    // A new programme opens empty and is written only by its save.
    const QByteArray before = listBytes();
    newProgramme(QStringLiteral("午间"));
    EXPECT_EQ(logic.face().Combo1.last(), QStringLiteral("午间"));
    EXPECT_EQ(logic.face().Combo1Index, 1);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(listBytes(), before);
    // Loading again reads only the file, so the programme that was not saved disappears from the
    // list.
    logic.Form_Load();
    EXPECT_EQ(logic.face().Combo1, QStringList{QStringLiteral("Morning")});
}

TEST_F(FrmlistTest, LoadingWithoutAFileAndEmptyProgrammes)
{
    // The third line of cbsb.dat becomes the caption at index 2, so captions follow the line
    // order.
    folder.put(QStringLiteral("cbsb.dat"), QStringLiteral("收音机\r\n卡座\r\nCD机\r\n"));
    logic.Form_Load();
    EXPECT_TRUE(logic.face().Combo1.isEmpty());
    EXPECT_EQ(logic.face().OpCaption[2], QStringLiteral("CD机"));
    // With no programme, save, delete and rename all do nothing: no notice appears and no
    // ListM.dat is created.
    logic.Command2_Click();
    logic.Command4_Click();
    logic.Command6_Click();
    EXPECT_TRUE(prompts.notices.isEmpty());
    EXPECT_EQ(listBytes(), QByteArray("<missing>"));

    // An empty programme leaves the item fields and the total as they were.
    putList(QStringLiteral("[a]\r\n曲目数=1\r\nkeyval1=/m/a|A110<55>\r\n[b]\r\n曲目数=0\r\n"));
    logic.Form_Load();
    logic.Timer1_Timer();
    // Switching to the empty programme b and running the timer again must leave the volume 55 and
    // the 10-second total of a on show.
    logic.Combo1_Click(1);
    logic.Timer1_Timer();
    EXPECT_EQ(logic.face().TxtYL, QStringLiteral("55"));
    EXPECT_EQ(logic.face().L17, QStringLiteral("总时长： 0:00:10"));
    EXPECT_EQ(logic.face().TxtM, QStringLiteral("b"));
}

TEST_F(FrmlistTest, TotalLength)
{
    // 3725 + 5 = 3730 seconds, shown as 1:02:10. The total covers file items and inserts, and its
    // label stays empty until the timer has run.
    putList(QStringLiteral("[p]\r\n曲目数=2\r\nkeyval1=/m/a|A03725<55>\r\nkeyval2=^t|01105\r\n"));
    logic.Form_Load();
    EXPECT_EQ(logic.face().L17, QString());
    logic.Timer1_Timer();
    EXPECT_EQ(logic.face().L17, QStringLiteral("总时长： 1:02:10"));
}

TEST_F(FrmlistTest, DeletingProgrammes)
{
    putList(QStringLiteral("[a]\r\n曲目数=0\r\n[b]\r\n曲目数=1\r\nkeyval1=/m/b|A110<55>\r\n"));
    logic.Form_Load();
    logic.Command4_Click();
    // After a delete the next programme moves up and is opened, with its name and items shown.
    EXPECT_EQ(logic.face().Combo1, QStringList{QStringLiteral("b")});
    EXPECT_EQ(logic.face().TxtM, QStringLiteral("b"));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("/m/b")});
    EXPECT_EQ(prompts.noticeTexts(), QStringList{QStringLiteral("数据已删除")});

    // The last one goes without a notice; the lists are empty, the fields stay.
    logic.Command4_Click();
    EXPECT_TRUE(logic.face().Combo1.isEmpty());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(logic.face().TxtM, QStringLiteral("b"));
    EXPECT_EQ(prompts.notices.size(), 1);
    // Deleting the last section leaves an empty file, not a missing one.
    EXPECT_EQ(listBytes(), QByteArray());

    // A failed delete keeps the file and the lists.
    putList(QStringLiteral("[c]\r\n曲目数=0\r\n"));
    logic.Form_Load();
    // The failure lasts as long as this object lives, so it needs a name: an unnamed temporary
    // would end before the click.
    const ScopedWriteFailure failure(FailAt::Rename, QStringLiteral("ListM.dat"));
    logic.Command4_Click();
    EXPECT_EQ(prompts.lastNotice(), QStringLiteral("无法删除数据 "));
    EXPECT_EQ(logic.face().Combo1, QStringList{QStringLiteral("c")});
    EXPECT_EQ(listBytes(), Gbk(QStringLiteral("[c]\r\n曲目数=0\r\n")));
}

TEST_F(FrmlistTest, RenamingIsOneWrite)
{
    putList(QStringLiteral("[a]\r\n曲目数=1\r\nkeyval1=/m/a|A110<55>\r\n[b]\r\n曲目数=0\r\n"));
    logic.Form_Load();
    // "B" differs from the existing "b" only in case and belongs to another programme, so the
    // rename is refused.
    logic.TxtM_Change(QStringLiteral("B"));
    logic.Command6_Click();
    EXPECT_EQ(prompts.lastNotice(), QStringLiteral("B已存在于列表中!"));
    logic.TxtM_Change(QString());
    logic.Command6_Click();
    EXPECT_EQ(prompts.lastNotice(), QStringLiteral("节目标题不能为空!"));

    // A failed write leaves the file, the name and the items as they were.
    logic.TxtM_Change(QStringLiteral("早"));
    logic.TxtYL_Change(QStringLiteral("60"));
    {
        // The inner block ends the failure, so the same rename can succeed right after it.
        const ScopedWriteFailure failure(FailAt::Write, QStringLiteral("ListM.dat"));
        logic.Command6_Click();
    }
    EXPECT_EQ(prompts.lastNotice(), QStringLiteral("无法保存数据 "));
    EXPECT_EQ(listBytes(), Gbk(QStringLiteral("[a]\r\n曲目数=1\r\nkeyval1=/m/a|A110<55>\r\n[b]\r\n曲目数=0\r\n")));
    EXPECT_EQ(logic.face().Combo1[0], QStringLiteral("a"));
    EXPECT_EQ(logic.item(0).itemVolume, QStringLiteral("60"));

    logic.Command6_Click();
    EXPECT_EQ(prompts.lastNotice(), QStringLiteral("数据已保存"));
    EXPECT_EQ(logic.face().Combo1, (QStringList{"早", "b"}));
    // A rename also saves the edited items, here volume 60. The renamed section moves to the end
    // of the file, while the list on screen keeps its order, so b is still at index 1 there.
    EXPECT_EQ(listBytes(), Gbk(QStringLiteral("[b]\r\n曲目数=0\r\n[早]\r\n曲目数=1\r\nkeyval1=/m/a|A110<60>\r\n")));

    // Only the letter case changes: still one section.
    logic.Combo1_Click(1);
    logic.TxtM_Change(QStringLiteral("B"));
    // The name matches its own old section apart from case. It must not count as a duplicate, and
    // the old [b] must go when [B] is written.
    logic.Command6_Click();
    EXPECT_EQ(listBytes(), Gbk(QStringLiteral("[早]\r\n曲目数=1\r\nkeyval1=/m/a|A110<60>\r\n[B]\r\n曲目数=0\r\n")));
}

TEST_F(FrmlistTest, AFailedSaveKeepsTheFileAndTheItems)
{
    putList(QStringLiteral("[a]\r\n曲目数=1\r\nkeyval1=/m/a|A110<55>\r\n"));
    logic.Form_Load();
    addFile(QStringLiteral("/m"), QStringLiteral("b"), 4);
    const QByteArray before = listBytes();
    // Whichever of the three steps fails, the old file must stay complete. The object is made anew
    // in each round, so only one step fails at a time.
    for (const auto step : {FailAt::Create, FailAt::Write, FailAt::Rename}) {
        const ScopedWriteFailure failure(step, QStringLiteral("ListM.dat"));
        logic.Command2_Click();
        EXPECT_EQ(prompts.notices.last().text, QStringLiteral("无法保存数据 "));
        EXPECT_EQ(prompts.notices.last().icon, QMessageBox::Warning);
        EXPECT_EQ(listBytes(), before);
    }
    EXPECT_EQ(logic.itemCount(), 2);
    // The added item is still in memory after three failed saves, so one more click writes it
    // without adding it again.
    logic.Command2_Click();
    EXPECT_EQ(prompts.lastNotice(), QStringLiteral("数据已保存"));
    EXPECT_EQ(listBytes(),
              Gbk(QStringLiteral("[a]\r\n曲目数=2\r\nkeyval1=/m/a|A110<55>\r\nkeyval2=/m/b|A14<100>\r\n")));
}

TEST_F(FrmlistTest, AProgrammeReadWithItemsMissingIsSavedOnlyAfterTheQuestion)
{
    const struct
    {
        const char* file;
        int kept;
    } cases[] = {
        {"[p]\r\n曲目数=3\r\nkeyval1=/m/a|A110<55>\r\nkeyval3=/m/c|A110<55>\r\n", 1},
        {"[p]\r\n曲目数=2\r\nkeyval1=/m/a|A110<55>\r\nkeyval2=/m/b-without-volume\r\n", 1},
    };
    for (const auto& c : cases) {
        putList(QString::fromUtf8(c.file));
        logic.Form_Load();
        EXPECT_EQ(logic.itemCount(), c.kept);
        EXPECT_TRUE(logic.readPartly());
        prompts.questions.clear();
        prompts.answers = {false};
        logic.Command2_Click();
        EXPECT_EQ(prompts.questions.size(), 1);
        EXPECT_EQ(listBytes(), Gbk(QString::fromUtf8(c.file)));
        // Agreeing writes only the items that were kept, with the count corrected to 1. The
        // programme then no longer counts as partly read.
        prompts.answers = {true};
        logic.Command2_Click();
        EXPECT_EQ(listBytes(), Gbk(QStringLiteral("[p]\r\n曲目数=1\r\nkeyval1=/m/a|A110<55>\r\n")));
        EXPECT_FALSE(logic.readPartly());
    }

    // More than 51 items in a hand-edited file: 51 shown, the question before a save.
    QString text = QStringLiteral("[p]\r\n曲目数=53\r\n");
    // One arg call fills both places of %1, so entry 7 becomes keyval7=/m/7.
    for (int i = 1; i <= 53; ++i)
        text += QStringLiteral("keyval%1=/m/%1|A110<55>\r\n").arg(i);
    putList(text);
    logic.Form_Load();
    EXPECT_EQ(logic.itemCount(), 51);
    prompts.questions.clear();
    prompts.answers = {true};
    logic.TxtM_Change(QStringLiteral("q"));
    logic.Command6_Click(); // a rename saves too
    EXPECT_EQ(prompts.questions.size(), 1);
    // The question names the count from the file, 53, while the save writes 51.
    EXPECT_TRUE(prompts.questions[0].contains(QStringLiteral("53")));
    EXPECT_TRUE(GbkCodec::decode(listBytes()).startsWith(QStringLiteral("[q]\r\n曲目数=51\r\n")));
}

// A section written twice is listed once, as the first one reads; a save or rename of it drops
// the later one, so it asks first and "否" leaves the file as it was, byte for byte.
TEST_F(FrmlistTest, ARepeatedSectionIsDroppedOnlyAfterTheOperatorAgrees)
{
    // The two sections with the same name differ in path and volume, 90 against 55, so the checks
    // can tell which one was read.
    const QString file = QStringLiteral("[上课铃]\r\n曲目数=1\r\nkeyval1=/m/a|A110<90>\r\n"
                                        "[升旗仪式]\r\n曲目数=1\r\nkeyval1=/m/f|A110<80>\r\n"
                                        "[上课铃]\r\n曲目数=1\r\nkeyval1=/m/b|A110<55>\r\n");
    putList(file);
    logic.Form_Load();
    EXPECT_EQ(logic.face().Combo1, (QStringList{"上课铃", "升旗仪式"}));
    EXPECT_EQ(logic.item(0).itemVolume, QStringLiteral("90"));

    const struct
    {
        const char* what;
        std::function<void()> save;
    } saves[] = {
        {"save", [&] { logic.Command2_Click(); }},
        {"rename",
         [&] {
             logic.TxtM_Change(QStringLiteral("上课"));
             logic.Command6_Click();
         }},
    };
    // Both ways of writing must ask once, naming the section and the number of later copies to be
    // dropped, here 1. A refusal gives no notice and leaves the list entry unchanged.
    for (const auto& save : saves) {
        prompts.questions.clear();
        prompts.answers = {false};
        save.save();
        ASSERT_EQ(prompts.questions.size(), 1) << save.what;
        EXPECT_TRUE(prompts.questions[0].contains(QStringLiteral("“上课铃”"))) << qPrintable(prompts.questions[0]);
        EXPECT_TRUE(prompts.questions[0].contains(QStringLiteral("删去后面的1段"))) << qPrintable(prompts.questions[0]);
        EXPECT_EQ(listBytes(), Gbk(file)) << save.what;
        EXPECT_EQ(logic.face().Combo1[0], QStringLiteral("上课铃"));
    }
    EXPECT_TRUE(prompts.notices.isEmpty());

    prompts.answers = {true};
    // The name box still holds the text typed for the refused rename, yet a plain save writes
    // under the old name.
    logic.Command2_Click();
    EXPECT_EQ(prompts.noticeTexts(), QStringList{QStringLiteral("数据已保存")});
    EXPECT_EQ(listBytes(), Gbk(QStringLiteral("[上课铃]\r\n曲目数=1\r\nkeyval1=/m/a|A110<90>\r\n"
                                              "[升旗仪式]\r\n曲目数=1\r\nkeyval1=/m/f|A110<80>\r\n")));
    // Nothing repeats any more: the next save asks nothing.
    prompts.questions.clear();
    logic.Command2_Click();
    EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(FrmlistTest, ItemsAreReadWhole)
{
    // 300 of these characters take 600 bytes in GBK. The path must come back uncut, with the
    // fields behind it intact and no sign of a partial read.
    const QString longPath = QStringLiteral("/m/") + QString(300, u'长') + QStringLiteral(".mp3");
    putList(QStringLiteral("[p]\r\n曲目数=1\r\nkeyval1=") + longPath + QStringLiteral("|A110<55>\r\n"));
    logic.Form_Load();
    EXPECT_EQ(lines(), QStringList{longPath});
    EXPECT_EQ(logic.item(0).itemVolume, QStringLiteral("55"));
    EXPECT_FALSE(logic.readPartly());
}

// The default song goes into the item and is what gets measured and previewed, but the list line
// stays empty as in the file.
TEST_F(FrmlistTest, TheDefaultSongFillsAnEmptyFirstTrack)
{
    putList(QStringLiteral("[p]\r\n曲目数=1\r\nkeyval1=|A110<55>\r\n"));
    defaultSong = QStringLiteral("/m/默认.mp3");
    logic.Form_Load();
    EXPECT_EQ(logic.item(0).trackPath, defaultSong);
    EXPECT_EQ(lines(), QStringList{QString()});
    EXPECT_TRUE(player.calls.contains(QStringLiteral("measure /m/默认.mp3")));
    logic.Command8_Click();
    EXPECT_TRUE(player.calls.last().startsWith(QStringLiteral("ToPlay /m/默认.mp3,")));
}

TEST_F(FrmlistTest, PreviewOfTheCurrentItem)
{
    // M0060<80> is mode M, whole track 0, then 060 read as 60 seconds, and volume 80. ToPlay
    // receives these values in the same order after the path.
    putList(QStringLiteral("[p]\r\n曲目数=2\r\nkeyval1=/m/a|M0060<80>\r\nkeyval2=^t|0110300\r\n"));
    logic.Form_Load();
    logic.List1_Click(1);
    player.calls.clear();
    logic.Command8_Click(); // an insert item: nothing
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_EQ(logic.face().Command8, QStringLiteral("试听(&T)"));

    logic.List1_Click(0);
    player.calls.clear();
    logic.Command8_Click();
    EXPECT_EQ(player.calls, (QStringList{"take", "showFrmPlay", "PlayFrom 1", "ToPlay /m/a,M,0,60,80"}));
    EXPECT_EQ(logic.face().Command8, QStringLiteral("停止(&T)"));
    // Whether or not the preview ended by itself, the next click stops player 0.
    player.calls.clear();
    // The same button starts and stops, and its caption shows which comes next. Stopping hides the
    // player window before the player is taken and stopped.
    logic.Command8_Click();
    EXPECT_EQ(player.calls, (QStringList{"hideFrmPlay", "take", "stopPlayer0"}));
    EXPECT_EQ(logic.face().Command8, QStringLiteral("试听(&T)"));
}

TEST_F(FrmlistTest, PreviewOfTheChosenFile)
{
    logic.Form_Load();
    logic.Command11_Click(QStringLiteral("/m"), QString()); // no file chosen
    EXPECT_TRUE(player.calls.isEmpty());

    // A file measured as 0 seconds is previewed like any other; the length is passed on as it is.
    // Mode A, whole track and volume 100 are fixed for this preview.
    for (const std::int32_t secs : {183, 0}) {
        player.lengths[QStringLiteral("/m/曲.mp3")] = secs;
        player.calls.clear();
        logic.Command11_Click(QStringLiteral("/m"), QStringLiteral("曲.mp3"));
        EXPECT_EQ(player.calls, (QStringList{"showFrmPlay", "measure /m/曲.mp3",
                                             QStringLiteral("ToPlay /m/曲.mp3,A,1,%1,100").arg(secs), "name 曲.mp3"}));
        EXPECT_EQ(logic.face().Command11, QStringLiteral("停止(&A)"));
        player.calls.clear();
        logic.Command11_Click(QStringLiteral("/m"), QStringLiteral("曲.mp3"));
        EXPECT_EQ(player.calls, (QStringList{"take", "stopPlayer0"})); // the player window stays shown
        EXPECT_EQ(logic.face().Command11, QStringLiteral("试听(&A)"));
    }

    // Choosing a file resets the caption and stops player 0.
    logic.Command11_Click(QStringLiteral("/m"), QStringLiteral("曲.mp3"));
    player.calls.clear();
    logic.File1_Click();
    EXPECT_EQ(player.calls, (QStringList{"take", "stopPlayer0"}));
    EXPECT_EQ(logic.face().Command11, QStringLiteral("试听(&A)"));

    player.calls.clear();
    // With no preview running, closing the window only shows the player window again and leaves
    // player 0 alone.
    logic.Form_Unload();
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("showFrmPlay")});
}

TEST_F(FrmlistTest, ItemArraysOutliveTheWindow)
{
    putList(QStringLiteral("[p]\r\n曲目数=1\r\nkeyval1=/m/a|A110<55>\r\n"));
    logic.Form_Load();
    addInsert(QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("9"));
    logic.Form_Unload();
    // Unsaved changes are gone after the next loading.
    logic.Form_Load();
    EXPECT_EQ(logic.itemCount(), 1);
    EXPECT_EQ(logic.item(1).playSeconds(), 0); // behind the last item, lengths are cleared
    EXPECT_EQ(logic.item(1).trackPath, QStringLiteral("^x"));
}

} // namespace
} // namespace halvista
