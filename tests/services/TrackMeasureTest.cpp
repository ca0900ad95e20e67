// An editor's length measurement on player 0, and taking player 0 from the list that holds it.
#include "services/TrackMeasure.h"

#include "formats/AppPaths.h"
#include "services/AmbrelBinding.h"
#include "services/PlayerZero.h"
#include "services/player/FrmPlayAmbrelAudio.h"

#include "ProgramFolder.h"
#include "player/FrmPlayFakes.h"

#include <gtest/gtest.h>

namespace halvista {
namespace {

using test::FakePlayerAudio;
using test::TestClock;

// A list on player 0 that notes its end in the audio fake's call log, so the order shows.
class FakeHolder final : public PlayerZeroHolder
{
public:
    // Keeps a reference to the log, which must therefore outlive the holder.
    FakeHolder(QStringList& log, const char* name) : m_log(log), m_name(QString::fromLatin1(name)) {}
    bool holdsPlayerZero() const override { return running; }
    // Clearing the flag is part of the release: a later take would otherwise find the list still
    // holding player 0 and end it again.
    void releasePlayerZero() override
    {
        m_log << QStringLiteral("end ") + m_name;
        running = false;
    }
    bool running = false;

private:
    QStringList& m_log;
    QString m_name;
};

class TrackMeasureTest : public ::testing::Test
{
protected:
    // Declared before the audio fake, which is constructed from it; members are built in the order
    // of declaration.
    TestClock clock{QDateTime(QDate(2026, 12, 17), QTime(9, 0)), 1000};
    FakePlayerAudio audio{clock};
    PlayerZero zero;
};

TEST_F(TrackMeasureTest, TakesPlayerZeroThenClosesNamesOpensAndReads)
{
    FakeHolder scheduled(audio.calls, "scheduled");
    FakeHolder manual(audio.calls, "manual");
    FakeHolder preview(audio.calls, "preview");
    zero.enrol(PlayerZero::kScheduled, &scheduled, {});
    zero.enrol(3, &manual, {});
    zero.enrol(2, &preview, {});
    // Three lists are enrolled but one runs, so the log must show a single end, and it must come
    // before the first library call.
    scheduled.running = true;
    audio.files[QStringLiteral("/m/a.mp3")] = 2450;

    EXPECT_EQ(TrackMeasure(audio, zero).seconds(QStringLiteral("/m/a.mp3")), 2);
    // Close comes before SetFileName so that player 0 lets go of its old file, and the length is
    // read after Open.
    EXPECT_EQ(audio.calls,
              QStringList({"end scheduled", "Close(0)", "SetFileName(0,/m/a.mp3)", "Open(0)", "GetFileDuration(0)"}))
        << "only the list that runs is ended";

    audio.calls.clear();
    EXPECT_EQ(TrackMeasure(audio, zero).seconds(QStringLiteral("/m/a.mp3")), 2);
    EXPECT_EQ(audio.calls.value(0), "Close(0)") << "nothing holds player 0 now";
}

// Worked through: 2450 ms is 2.45 s, which becomes 2.5 and then the even 2, while 2950 becomes
// 3.0. 549 gives 0.5 and so 0, but 550 gives 0.6 and so 1. 32767500 would come to 32768, one more
// than a signed 16-bit value holds, and yields 0, as does a negative length.
TEST_F(TrackMeasureTest, WholeSeconds)
{
    struct Case
    {
        int ms;
        int secs;
    };
    // Tenths rounded half up, then halves to even; a length beyond the field is not taken.
    const Case cases[] = {{2450, 2}, {2950, 3}, {549, 0}, {550, 1}, {0, 0}, {32767449, 32767}, {32767500, 0}, {-1, 0}};
    for (const Case& c : cases) {
        audio.files[QStringLiteral("/m/x.mp3")] = c.ms;
        EXPECT_EQ(TrackMeasure(audio, zero).seconds(QStringLiteral("/m/x.mp3")), c.secs) << c.ms << " ms";
    }
}

TEST_F(TrackMeasureTest, AFileThatDoesNotOpenMeasuresNothing)
{
    audio.files[QStringLiteral("/m/a.mp3")] = 5000;
    // Puts a real length on player 0 first, so a stale 5 would show up if the missing file left
    // the old one open.
    ASSERT_EQ(TrackMeasure(audio, zero).seconds(QStringLiteral("/m/a.mp3")), 5);
    // The close before the open leaves nothing of the earlier file on player 0.
    EXPECT_EQ(TrackMeasure(audio, zero).seconds(QStringLiteral("/m/missing.mp3")), 0);
}

TEST(PlayerZero, ListsByPlayFrom)
{
    QStringList log;
    FakeHolder a(log, "a");
    FakeHolder b(log, "b");
    PlayerZero zero;
    EXPECT_TRUE(zero.enrol(3, &a, [&log] { log << "resume 3"; }));
    EXPECT_TRUE(zero.enrol(7, &b, {})) << "a new window's list takes a value of its own";
    EXPECT_FALSE(zero.enrol(PlayerZero::kNobody, &b, {})) << "PlayFrom 1 is nobody's";
    EXPECT_FALSE(zero.enrol(-1, &b, {}));
    EXPECT_EQ(zero.holder(3), &a);
    EXPECT_EQ(zero.holder(PlayerZero::kNobody), nullptr);
    // The lists are enrolled but none is running, so there is nothing to take.
    EXPECT_FALSE(zero.take());
    a.running = true;
    EXPECT_TRUE(zero.take());
    zero.resume(3);
    zero.resume(7); // enrolled without a driver: nothing to switch on
    // Taking the player ends the list without resuming it; the driver starts again through the
    // separate resume call.
    EXPECT_EQ(log, QStringList({"end a", "resume 3"}));
    zero.withdraw(3);
    // Set running again, so that take would find this list if withdraw had left it enrolled.
    a.running = true;
    EXPECT_FALSE(zero.take()) << "a withdrawn list is never ended";
    EXPECT_FALSE(zero.enrolled(3));
}

TEST(TrackMeasureOnTheLibrary, MeasuresThroughTheBoundLibrary)
{
    test::ProgramFolder folder;
    // Drops a library bound by an earlier test; the binding is a shared instance and must load
    // from the folder set next.
    AmbrelBinding::instance().unload();
    SetAppDir(folder.path());
    ASSERT_TRUE(folder.installStandIn());
    // A length of 2950 rounds to 3.0 in tenths and so to the 3 seconds expected below.
    folder.writeScript(QStringLiteral("file * 2950\n"));
    FrmPlayAmbrelAudio audio;
    audio.Init(6);
    PlayerZero zero;
    EXPECT_EQ(TrackMeasure(audio, zero).seconds(QStringLiteral("/m/a.mp3")), 3);
    EXPECT_EQ(folder.calls(QStringLiteral("AE_Close")).size(), 1);
    EXPECT_EQ(folder.calls(QStringLiteral("AE_SetFileName")), QStringList({"AE_SetFileName\t0\t\"/m/a.mp3\"\t=0"}));
    // Unbinds the library while its folder still exists, and leaves no binding for later tests.
    AmbrelBinding::instance().unload();
}

} // namespace
} // namespace halvista
