// The common-programme editor's programmes: loading, new, rename, delete, save and the
// track edits, against data/cyjm.dat byte for byte.
#include "TempFolder.h"

#include "ScopedWriteFailure.h"
#include "programmes/FrmcyLengthBoxes.h"
#include "programmes/FrmcyProgrammes.h"

#include <gtest/gtest.h>

namespace halvista::test {
namespace {

using Track = FrmcyProgrammes::Track;

// Checks the editor's programme list without its window, comparing cyjm.dat byte for byte. load()
// reads the sections into memory; track edits, new programmes and the play order stay there until
// save(), while rename() and remove() write at once. add() and the track edits that can be refused
// hand back a notice, and an empty one means the change was taken. ScopedWriteFailure makes writes
// fail within a block, to show what the list keeps when the file could not be written. Expected
// text goes through GbkOf() because the file is in GBK.
QByteArray GbkOf(const QString& text)
{
    return Gbk(text.toUtf8().constData());
}

class FrmcyProgrammesTest : public ::testing::Test
{
protected:
    QString file() const { return m_dir.path(QStringLiteral("cyjm.dat")); }
    void put(const QByteArray& bytes) const { m_dir.put(QStringLiteral("cyjm.dat"), bytes); }
    QByteArray take() const { return m_dir.take(QStringLiteral("cyjm.dat")); }

    // Builds a fresh object from the file, so calling it again shows what was really written and
    // not what an earlier object remembers.
    FrmcyProgrammes loaded()
    {
        FrmcyProgrammes programmes(file());
        programmes.load();
        return programmes;
    }

    TempFolder m_dir;
};

// One digit of play order, then the main track and, after a *, the secondary one. In
// 2/ring/bell.wav|A1183<100> the 2 is MainFirst, A is automatic start, 1 is the whole track, 183
// the seconds and 100 the volume; M045<80> is no automatic start, part of the track, 45 seconds,
// volume 80.
const QByteArray kTwo = Gbk("[上课]\r\nkeyval=2/ring/bell.wav|A1183<100>*/ring/notice.wav|M045<80>\r\n"
                            "[下课]\r\nkeyval=0/ring/out.wav|A060<90>\r\n");

TEST_F(FrmcyProgrammesTest, ManyChineseNamesListWholeAndSaveAsRead)
{
    QByteArray bytes;
    // The names take 11 GBK bytes up to number 9 and 12 after that, 10 × 11 + 20 × 12 = 350 in
    // all, past 255. For 12 the main track reads A012<72>: automatic, part of the track, 12
    // seconds, volume 72.
    for (int i = 0; i < 30; ++i)
        bytes += GbkOf(
            QStringLiteral("[第%1节课铃声]\r\nkeyval=1/ring/长的文件名%1.wav|A0%1<7%2>*/ring/s.wav|M13600<100>\r\n")
                .arg(i)
                .arg(i % 10));
    put(bytes);
    FrmcyProgrammes programmes = loaded();
    ASSERT_EQ(programmes.count(), 30) << "no name list cut at 255 bytes";
    EXPECT_EQ(programmes.at(29).name, QStringLiteral("第29节课铃声"));
    EXPECT_EQ(programmes.track(29, Track::Secondary).playSecs, QStringLiteral("3600"));
    ASSERT_TRUE(programmes.save());
    EXPECT_EQ(take(), bytes);
}

TEST_F(FrmcyProgrammesTest, ProgrammesPastTheFiftyFirstAndUnreadableOnesStayAsTheyAre)
{
    QByteArray bytes = Gbk("[坏]\r\nkeyval=7/x.wav|A010<1>\r\n[空]\r\nother=1\r\n");
    // With two other sections ahead of them, p0 to p48 fill the places 2 to 50 of the 51 loaded,
    // and p49 and p50 are left out.
    for (int i = 0; i < 51; ++i)
        bytes += GbkOf(QStringLiteral("[p%1]\r\nkeyval=0/a.wav|A1 0%1<100>\r\n").arg(i));
    put(bytes);
    FrmcyProgrammes programmes = loaded();
    EXPECT_EQ(programmes.count(), 51);
    EXPECT_EQ(programmes.leftOut(), 2);
    EXPECT_TRUE(programmes.at(0).unreadable);
    EXPECT_EQ(programmes.track(0, Track::Main).trackPath, QString());
    // Held as a number: the blank goes.
    EXPECT_EQ(programmes.track(2, Track::Main).playSecs, QStringLiteral("0"));
    // Place 12 is p10, whose seconds field 010 after the blank is held as 10 and saved without the
    // leading zero.
    EXPECT_EQ(programmes.track(12, Track::Main).playSecs, QStringLiteral("10"));

    ASSERT_TRUE(programmes.save()->ok());
    QByteArray expected = Gbk("[坏]\r\nkeyval=7/x.wav|A010<1>\r\n[空]\r\nother=1\r\n");
    // A loaded section comes back with its plain number, A1 048 as A148 (48 seconds), while the
    // two left out get a placeholder 0 here that the lines below replace with their original text.
    for (int i = 0; i < 51; ++i)
        expected += GbkOf(QStringLiteral("[p%1]\r\nkeyval=0/a.wav|A1%2<100>\r\n").arg(i).arg(i < 49 ? i : 0));
    // p49 and p50 are past the 51st name: untouched.
    expected.replace(Gbk("[p49]\r\nkeyval=0/a.wav|A10<100>"), Gbk("[p49]\r\nkeyval=0/a.wav|A1 049<100>"));
    expected.replace(Gbk("[p50]\r\nkeyval=0/a.wav|A10<100>"), Gbk("[p50]\r\nkeyval=0/a.wav|A1 050<100>"));
    EXPECT_EQ(take(), expected);

    // An edited unreadable programme is written as the editor holds it.
    programmes.setPlayOrder(1, PlayOrder::MainOnly);
    // Place 1 had no keyval. Choosing a track gives it automatic start, whole track, the 12
    // seconds passed in and volume 100, hence A112<100>, while the unedited section before it
    // stays as it was.
    ASSERT_TRUE(programmes.chooseTrack(1, Track::Main, QStringLiteral("/b.wav"), 12).isEmpty());
    ASSERT_TRUE(programmes.save()->ok());
    EXPECT_TRUE(take().contains(Gbk("[空]\r\nkeyval=0/b.wav|A112<100>\r\n")));
    EXPECT_TRUE(take().startsWith(Gbk("[坏]\r\nkeyval=7/x.wav|A010<1>\r\n")));
}

TEST_F(FrmcyProgrammesTest, NewProgrammeNotices)
{
    put(kTwo);
    FrmcyProgrammes programmes = loaded();
    struct
    {
        QString name;
        QString notice;
        QString title;
        bool exclamation;
    } cases[] = {
        {"", "节目名称不能为空!", "增加", false},
        {"上课", "上课已存在于列表中!", "Halvista", false},
        {"a=b", "名称中不能有“=”!", "增加", false},
    };
    for (const auto& c : cases) {
        // The third argument is the title used for the duplicate notice; the other two refusals
        // carry their own title.
        const auto notice = programmes.add(c.name, {}, QStringLiteral("Halvista"));
        ASSERT_TRUE(notice) << c.name.toStdString();
        EXPECT_EQ(notice->text, c.notice);
        EXPECT_EQ(notice->title, c.title);
        EXPECT_EQ(notice->exclamation, c.exclamation);
    }
    // Letter case aside, one section would hold both.
    ASSERT_FALSE(programmes.add(QStringLiteral("Bell"), {}, {}));
    EXPECT_TRUE(programmes.add(QStringLiteral("BELL"), {}, {}));

    ASSERT_FALSE(programmes.add(QStringLiteral("新"), QStringLiteral("/d/default.wav"), {}));
    // Two programmes from the file and Bell come before it, so the new one is at index 3.
    const FrmcyProgrammes::Entry& added = programmes.at(3);
    EXPECT_EQ(added.programme.playOrder, PlayOrder::MainOnly);
    for (const Track track : {Track::Main, Track::Secondary})
        EXPECT_EQ(programmes.track(3, track), (ProgrammeItem{"/d/default.wav", "A", "1", "0", "100"}));
    EXPECT_EQ(take(), kTwo) << "a new programme reaches the file only with a save";

    while (programmes.count() < FrmcyProgrammes::kMaxProgrammes)
        ASSERT_FALSE(programmes.add(QStringLiteral("n%1").arg(programmes.count()), {}, {}));
    const auto full = programmes.add(QStringLiteral("more"), {}, {});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->text, QStringLiteral("容量不够，不能加了!"));
    EXPECT_TRUE(full->exclamation);
}

TEST_F(FrmcyProgrammesTest, SaveWritesOrderZeroWithoutItsSecondaryTrack)
{
    put(kTwo);
    FrmcyProgrammes programmes = loaded();
    programmes.setPlayOrder(0, PlayOrder::MainOnly);
    EXPECT_EQ(programmes.track(0, Track::Secondary).trackPath, QStringLiteral("/ring/notice.wav"))
        << "kept in memory while the editor stays open";
    ASSERT_TRUE(programmes.save()->ok());
    // Order 0 drops the secondary track together with its *, so a reload finds an empty track with
    // defaults. The object still in memory can bring the track back by changing the order.
    EXPECT_EQ(take(),
              Gbk("[上课]\r\nkeyval=0/ring/bell.wav|A1183<100>\r\n[下课]\r\nkeyval=0/ring/out.wav|A060<90>\r\n"));
    programmes.setPlayOrder(0, PlayOrder::SecondaryFirst);
    EXPECT_EQ(programmes.track(0, Track::Secondary).trackPath, QStringLiteral("/ring/notice.wav"));

    FrmcyProgrammes reloaded = loaded();
    EXPECT_EQ(reloaded.track(0, Track::Secondary), (ProgrammeItem{"", "A", "1", "0", "100"}));

    {
        ScopedWriteFailure failure(FailAt::Write);
        reloaded.setPlayOrder(0, PlayOrder::MainFirst);
        EXPECT_EQ(reloaded.save()->kind, WriteResult::Kind::Failed);
    }
    EXPECT_EQ(reloaded.at(0).programme.playOrder, PlayOrder::MainFirst) << "the edit is kept for another try";
}

TEST_F(FrmcyProgrammesTest, RenameMovesTheSectionToTheEndInOneWrite)
{
    put(kTwo);
    FrmcyProgrammes programmes = loaded();
    programmes.setVolume(1, Track::Main, QStringLiteral("70")); // unsaved edits go with the rename
    {
        ScopedWriteFailure failure(FailAt::Rename);
        EXPECT_EQ(programmes.rename(0, QStringLiteral("早操")).kind, WriteResult::Kind::Failed);
    }
    // A failed rename must leave both sides on the old name, or the list and the file would no
    // longer match.
    EXPECT_EQ(take(), kTwo);
    EXPECT_EQ(programmes.at(0).name, QStringLiteral("上课"));

    // Refused names: one already in use, an empty one, and one with a bracket that belongs to
    // section headers.
    for (const char* taken : {"下课", "", "[x"})
        EXPECT_EQ(programmes.rename(0, QString::fromUtf8(taken)).kind, WriteResult::Kind::Refused) << taken;

    ASSERT_TRUE(programmes.rename(0, QStringLiteral("早操")).ok());
    // File and list now differ in order: the renamed section is last on disk but still index 0
    // here, and a fresh load follows the file.
    EXPECT_EQ(programmes.names(), (QStringList{"早操", "下课"})) << "the list keeps its order";
    EXPECT_EQ(take(), Gbk("[下课]\r\nkeyval=0/ring/out.wav|A060<70>\r\n"
                          "[早操]\r\nkeyval=2/ring/bell.wav|A1183<100>*/ring/notice.wav|M045<80>\r\n"));
    EXPECT_EQ(loaded().names(), (QStringList{"下课", "早操"}));
}

TEST_F(FrmcyProgrammesTest, DeleteRemovesTheSectionAtOnce)
{
    put(kTwo);
    FrmcyProgrammes programmes = loaded();
    {
        ScopedWriteFailure failure(FailAt::Create);
        // A removal that cannot be written must leave the entry in the list as well, since the
        // file still holds it.
        EXPECT_FALSE(programmes.remove(0));
        EXPECT_EQ(programmes.count(), 2);
    }
    ASSERT_TRUE(programmes.remove(0));
    EXPECT_EQ(programmes.names(), QStringList{"下课"});
    EXPECT_EQ(programmes.track(0, Track::Main).trackPath, QStringLiteral("/ring/out.wav"));
    EXPECT_EQ(take(), Gbk("[下课]\r\nkeyval=0/ring/out.wav|A060<90>\r\n"));
    ASSERT_TRUE(programmes.remove(0));
    EXPECT_FALSE(programmes.save()) << "an empty list saves nothing";
    EXPECT_EQ(take(), QByteArray());
}

TEST_F(FrmcyProgrammesTest, TrackEdits)
{
    put(kTwo);
    FrmcyProgrammes programmes = loaded();
    // The bar separates the path from the track's settings in the file, so a path containing one
    // is refused and the old track stays.
    EXPECT_FALSE(programmes.chooseTrack(1, Track::Main, QStringLiteral("/a|b.wav"), 5).isEmpty());
    EXPECT_EQ(programmes.track(1, Track::Main).trackPath, QStringLiteral("/ring/out.wav"));

    ASSERT_TRUE(programmes.chooseTrack(1, Track::Main, QStringLiteral("/新/歌.mp3"), 245).isEmpty());
    EXPECT_EQ(programmes.track(1, Track::Main), (ProgrammeItem{"/新/歌.mp3", "A", "1", "245", "100"}));
    programmes.setAutoPlay(1, Track::Main, false);
    programmes.setWholeTrack(1, Track::Main, false, 61);
    EXPECT_EQ(programmes.track(1, Track::Main), (ProgrammeItem{"/新/歌.mp3", "M", "0", "61", "100"}));

    // 546 × 60 + 7 = 32767 is the highest length accepted; one second more, a negative value or
    // one too large for 32 bits is refused below, and the stored length stays.
    EXPECT_TRUE(programmes.setPlayLength(1, Track::Main, QStringLiteral(" 546"), QStringLiteral("7")).isEmpty());
    EXPECT_EQ(programmes.track(1, Track::Main).playSecs, QStringLiteral("32767"));
    for (const auto& [minutes, seconds] : {std::pair{"546", "8"}, {"-1", "0"}, {"99999999999", "0"}}) {
        EXPECT_FALSE(programmes.setPlayLength(1, Track::Main, minutes, seconds).isEmpty()) << minutes;
        EXPECT_EQ(programmes.track(1, Track::Main).playSecs, QStringLiteral("32767"));
    }
    EXPECT_TRUE(programmes.setPlayLength(1, Track::Main, QStringLiteral(""), QStringLiteral("45")).isEmpty());
    EXPECT_EQ(programmes.track(1, Track::Main).playSecs, QStringLiteral("45"));

    for (const char* volume : {"101", "-1", "5.5", "", "8a", "1000"})
        EXPECT_FALSE(programmes.setVolume(1, Track::Secondary, QString::fromUtf8(volume)).isEmpty()) << volume;
    EXPECT_TRUE(programmes.setVolume(1, Track::Secondary, QStringLiteral("0")).isEmpty());
    EXPECT_EQ(programmes.track(1, Track::Secondary).itemVolume, QStringLiteral("0"));

    programmes.fillDefaultSong(1, QStringLiteral("/d.wav"));
    EXPECT_EQ(programmes.track(1, Track::Secondary).trackPath, QString()) << "order 0 plays no secondary track";
    programmes.setPlayOrder(1, PlayOrder::MainFirst);
    // The secondary track is still empty and now in use, so it gets the default song; the main
    // track keeps its own path, as the saved text shows.
    programmes.fillDefaultSong(1, QStringLiteral("/d.wav"));
    EXPECT_EQ(programmes.track(1, Track::Secondary).trackPath, QStringLiteral("/d.wav"));

    ASSERT_TRUE(programmes.save()->ok());
    EXPECT_EQ(take(), Gbk("[上课]\r\nkeyval=2/ring/bell.wav|A1183<100>*/ring/notice.wav|M045<80>\r\n"
                          "[下课]\r\nkeyval=2/新/歌.mp3|M045<100>*/d.wav|A10<0>\r\n"));
}

TEST(FrmcyLengthBoxes, BoxesOfLengths)
{
    struct
    {
        std::int32_t secs;
        const char* minutes;
        const char* seconds;
        int maxMinutes;
        int maxSeconds;
    } whole[] = {{183, "3", "03", 3, 59}, {45, "0", "45", 0, 45}, {0, "0", "00", 0, 0}, {60, "1", "00", 1, 59}};
    // The seconds may go up to 59 once there is a full minute, otherwise just to the length
    // itself: 183 gives limits of 3 and 59, 45 gives 0 and 45.
    for (const auto& c : whole) {
        const FrmcyLengthBoxes boxes = FrmcyLengthBoxes::wholeLength(c.secs);
        EXPECT_EQ(boxes.minutes, QString::fromUtf8(c.minutes)) << c.secs;
        EXPECT_EQ(boxes.seconds, QString::fromUtf8(c.seconds)) << c.secs;
        EXPECT_EQ(boxes.maxMinutes, c.maxMinutes) << c.secs;
        EXPECT_EQ(boxes.maxSeconds, c.maxSeconds) << c.secs;
    }
    EXPECT_EQ(FrmcyLengthBoxes::playLength(185).minutes, QStringLiteral(" 3"));
    EXPECT_EQ(FrmcyLengthBoxes::playLength(185).seconds, QStringLiteral("05"));
    // The blank that playLength() puts before the minutes must not disturb the way back: 3 × 60 +
    // 5 = 185.
    EXPECT_EQ(FrmcyLengthBoxes::totalSeconds(QStringLiteral(" 3"), QStringLiteral("05")), 185);
}

} // namespace
} // namespace halvista::test
