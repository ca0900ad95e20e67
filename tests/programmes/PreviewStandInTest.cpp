// The common-programme preview through the real player window on the stand-in library, with
// the clock driven by the test: the timing of the entries and the hand-backs.
#include "FakePlayerPort.h"
#include "FakeTimers.h"
#include "FollowerTicks.h"
#include "ProgramFolder.h"
#include "StandInLibrary.h"
#include "TestClock.h"
#include "UnloadNow.h"

#include "formats/AppPaths.h"
#include "programmes/FrmcyPreview.h"
#include "programmes/PlayQueueDriver.h"
#include "services/AmbrelBinding.h"
#include "services/Clock.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"
#include "services/player/FrmPlayPort.h"

#include <gtest/gtest.h>

namespace halvista::test {
namespace {

class PreviewStandInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the helper would only leave the helper; the macro makes SetUp
        // stop as well. The script lists two tracks with their lengths in milliseconds, and a path
        // it does not list fails to open.
        ASSERT_NO_FATAL_FAILURE(m_standIn.loadOnFreshConsole(
            m_folder, "device 系统默认输出\nfile /m/second.wav 2000\nfile /m/main.wav 3000\n"));
        m_clock.install();
        // A hand-back to the preview starts m_timer2, so the next entry waits one full timer
        // interval.
        Ports().playerZero.enrol(PlayQueueDriver::kPreview, nullptr, [this] { m_timer2.start(); });
        Form<FrmPlay>();
    }

    void TearDown() override
    {
        UnloadNow<FrmPlay>();
        Ports().playerZero.withdraw(PlayQueueDriver::kPreview);
        AmbrelBinding::instance().unload();
        m_standIn.close();
        m_clock.uninstall();
    }

    // Runs both timers on the test's clock, a millisecond at a time.
    void run(int ms)
    {
        FrmPlayLogic& player = Form<FrmPlay>().logic();
        for (int i = 0; i < ms; ++i) {
            m_clock.advance(1);
            // The preview's timer is looked at before the follower, so an entry started in this
            // millisecond is already there for the follower's turn.
            if (m_timer2.due())
                m_preview.Timer2_Timer();
            m_follower.run(m_clock, player);
        }
    }

    // The time of the first logged call that starts with `call` at or after `from`.
    std::uint32_t timeOf(const QString& call, std::uint32_t from = 0) const
    {
        for (const QString& line : m_folder.logLines()) {
            const qsizetype tab = line.indexOf(u'\t');
            const std::uint32_t at = line.left(tab).toUInt();
            if (at >= from && line.mid(tab + 1).startsWith(call))
                return at;
        }
        // This failure does not end the test: the caller goes on with 0, and differences taken
        // from it are meaningless.
        ADD_FAILURE() << "not logged: " << call.toStdString();
        return 0;
    }

    static CommonProgramme secondaryFirst(const QString& mainPath)
    {
        CommonProgramme programme;
        programme.playOrder = PlayOrder::SecondaryFirst;
        programme.mainItem = {mainPath, "A", "1", "0", "90"};
        programme.secondaryItem = {"/m/second.wav", "A", "1", "0", "60"};
        return programme;
    }

    ProgramFolder m_folder;
    StandInLibrary m_standIn;
    TestClock m_clock{QDateTime(QDate(2026, 12, 17), QTime(9, 0)), 1000};
    FakeTimer m_timer2{m_clock};
    FrmPlayPort m_player;
    // Declared after the clock, timer and port, because it is built from references to them.
    FrmcyPreview m_preview{Module1(), m_player, m_timer2, Ports().playerZero};
    FollowerTicks m_follower;
};

TEST_F(PreviewStandInTest, SecondaryThenMainEachHalfASecondAfterTheLastEnd)
{
    const CommonProgramme programme = secondaryFirst(QStringLiteral("/m/main.wav"));
    const std::uint32_t click = m_clock.tickMs();
    m_preview.start(&programme);
    // Long enough for both entries: 500 + 2000 + 500 + 3000 ms, then 500 ms more for the tick that
    // finds the queue finished, 6500 in all.
    run(8000);

    const std::uint32_t second = timeOf(QStringLiteral("AE_SetFileName\t0\t\"/m/second.wav\""));
    EXPECT_EQ(second - click, 500u);
    EXPECT_EQ(timeOf(QStringLiteral("AE_SetVolume\t0\t60"), second), second);
    const std::uint32_t secondStop = timeOf(QStringLiteral("AE_Stop\t0"), second);
    // Played whole: stopped once the library tells the end of its 2000 ms.
    EXPECT_EQ(secondStop - second, 2000u);
    const std::uint32_t main = timeOf(QStringLiteral("AE_SetFileName\t0\t\"/m/main.wav\""));
    EXPECT_EQ(main - secondStop, 500u) << "the next entry starts 500 ms after the hand-back";
    EXPECT_EQ(timeOf(QStringLiteral("AE_SetVolume\t0\t90"), main), main);
    EXPECT_EQ(Module1().QueueIndex, 2);
    EXPECT_EQ(Module1().PlayFrom, 1) << "the preview is over";
    EXPECT_FALSE(m_timer2.isActive());
}

TEST_F(PreviewStandInTest, AnEntryThatCannotOpenIsSkippedAndTheQueueEnds)
{
    CommonProgramme programme = secondaryFirst(QStringLiteral("/m/missing.wav"));
    // Puts the missing main track at the head of the queue, with the playable secondary one behind
    // it.
    programme.playOrder = PlayOrder::MainFirst;
    m_preview.start(&programme);
    // The open fails at 500 ms and the hand-back follows at 733, so the next entry is due at 1233
    // and the preview still owns the player here.
    run(1000);
    EXPECT_EQ(Module1().QueueIndex, 1) << "the missing main track handed back at the next tick";
    EXPECT_EQ(Module1().PlayFrom, 2);
    run(4000);
    EXPECT_EQ(timeOf(QStringLiteral("AE_SetFileName\t0\t\"/m/second.wav\""))
                  - timeOf(QStringLiteral("AE_Open\t0\t=-103")),
              500u + 233u);
    EXPECT_EQ(Module1().QueueIndex, 2);
    EXPECT_EQ(Module1().PlayFrom, 1);
}

} // namespace
} // namespace halvista::test
