// Manual control's play queue: what it queues from the programme files, its stop, and a long
// general programme with an insert played whole through the real player window on the
// stand-in library and controller-sim.
#include "ControllerSimProcess.h"
#include "FakePlayerPort.h"
#include "FakeTimers.h"
#include "FollowerTicks.h"
#include "ProgramFolder.h"
#include "QtPrinters.h"
#include "StandInLibrary.h"
#include "TestClock.h"
#include "UnloadNow.h"

#include "formats/AppPaths.h"
#include "formats/CommonProgramme.h"
#include "formats/GeneralProgramme.h"
#include "programmes/FrmSDQueue.h"
#include "programmes/PlayQueueDriver.h"
#include "services/AmbrelBinding.h"
#include "services/Clock.h"
#include "services/ComPortMap.h"
#include "services/ConsolePorts.h"
#include "services/FrameSender.h"
#include "services/SerialControllerPort.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"
#include "services/player/FrmPlayPort.h"

#include <QFile>

#include <gtest/gtest.h>

namespace halvista::test {
namespace {

using Kind = FrmSDQueue::Kind;

// Runs the queue on fakes: no timer fires by itself, so each test calls Timer1_Timer and plays the
// player's part by hand.
class FrmSDQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetAppDir(m_folder.path());
        // Module1 is shared by the whole process, so values left by an earlier test must be reset.
        Module1().setStartValues();
        CommonProgramme bell;
        bell.playOrder = PlayOrder::SecondaryFirst;
        // Expected in the queue as AtOnce for "A", Whole for "1", then 183 and 90. The secondary
        // item's "M" and "0" become LoadOnly and Part.
        bell.mainItem = {"/m/main.wav", "A", "1", "183", "90"};
        bell.secondaryItem = {"/m/second.wav", "M", "0", "45", "60"};
        ASSERT_TRUE(CommonProgramme::write(CommonProgramme::path(), QStringLiteral("上课"), bell));
        // The same two items are stored again, but with this order only the main one may be
        // queued.
        bell.playOrder = PlayOrder::MainOnly;
        ASSERT_TRUE(CommonProgramme::write(CommonProgramme::path(), QStringLiteral("下课"), bell));
        ASSERT_TRUE(
            GeneralProgramme::write(GeneralProgramme::path(), QStringLiteral("早操"),
                                    {QStringLiteral("/m/a.wav|A0120<80>"), QStringLiteral("^广播体操|0110300")}));
    }

    ProgramFolder m_folder;
    FakePlayerPort m_player;
    TestClock m_clock;
    FakeTimer m_timer{m_clock};
    FrmSDQueue m_queue{Module1(), m_player, m_timer, Ports().playerZero};
};

TEST_F(FrmSDQueueTest, QueuesTheProgrammeAsStored)
{
    EXPECT_EQ(FrmSDQueue::programmeNames(Kind::Common), (QStringList{"上课", "下课"}));
    EXPECT_EQ(FrmSDQueue::programmeNames(Kind::General), QStringList{"早操"});

    struct
    {
        Kind kind;
        const char* name;
        // Expected both as the result of start and as the timer's state right after it.
        bool started;
        QList<PlayItem> entries;
    } cases[] = {
        {Kind::Common,
         " 上课 ",
         true,
         {{"/m/second.wav", PlayMode::LoadOnly, WholeTrack::Part, 45, 60},
          {"/m/main.wav", PlayMode::AtOnce, WholeTrack::Whole, 183, 90}}},
        {Kind::Common, "下课", true, {{"/m/main.wav", PlayMode::AtOnce, WholeTrack::Whole, 183, 90}}},
        {Kind::General,
         "早操",
         true,
         {{"/m/a.wav", PlayMode::AtOnce, WholeTrack::Part, 120, 80},
          {"^广播体操", PlayMode::Other, WholeTrack::Other, 300, 0}}},
        {Kind::General, "没有", true, {}}, // the first tick finds the queue done
        {Kind::Common, "没有", false, {}},
        {Kind::None, "上课", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_timer.stop();
        m_player.played.clear();
        // A marker value: a refused start must leave the 3 alone, while a queue that ran ends with
        // -1.
        Module1().PlainRow = 3;
        EXPECT_EQ(m_queue.start(c.kind, QString::fromUtf8(c.name)), c.started);
        EXPECT_EQ(m_timer.isActive(), c.started);
        // Stands in for the player finishing each item. After a tick that leaves PlayFrom at 3,
        // the index moves on and the timer is started again. With two entries, ticks one and two
        // play them and the third finds the end, leaving the timer stopped, which ends the loop.
        while (m_timer.isActive()) {
            m_queue.Timer1_Timer();
            if (Module1().PlayFrom == 3) {
                ++Module1().QueueIndex;
                m_timer.start();
            }
        }
        EXPECT_EQ(m_player.played, c.entries);
        EXPECT_EQ(Module1().PlainRow, c.started ? -1 : 3);
    }
}

TEST_F(FrmSDQueueTest, AMissingItemQueuesNothing)
{
    QFile file(GeneralProgramme::path());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Appended as raw bytes, because the writer takes a whole item list and could not leave a gap.
    // The section promises 2 items but holds only one.
    file.write("[gap]\r\n\xc7\xfa\xc4\xbf\xca\xfd=2\r\nkeyval1=/m/a.wav|A010<1>\r\n");
    file.close();
    // Unlike an unknown general programme, which starts and ends at its first tick, one with a gap
    // is refused outright.
    EXPECT_FALSE(m_queue.start(Kind::General, QStringLiteral("gap")));
    EXPECT_FALSE(m_timer.isActive());
}

TEST_F(FrmSDQueueTest, StopEndsTheQueueAndARunningInsert)
{
    ASSERT_TRUE(m_queue.start(Kind::General, QStringLiteral("早操")));
    m_queue.Timer1_Timer();
    ++Module1().QueueIndex;
    m_timer.start(); // the hand-back; stopped in the half second before the next entry
    // Drops the calls made by playing the first item, so the list below holds those of stop alone,
    // in order.
    m_player.calls.clear();
    m_queue.stop();
    EXPECT_FALSE(m_timer.isActive());
    EXPECT_EQ(Module1().PlayFrom, 1);
    EXPECT_EQ(m_player.calls, (QStringList{"stopFollower", "endInsert", "stopPlayer0"}));
    EXPECT_EQ(Module1().QueueIndex, 1) << "the index stays as it is";
}

// On the real player window: the stand-in library plays, controller-sim takes the frames.
class ManualQueueStandInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the helper would only return from the helper; the macro ends the
        // set-up too.
        ASSERT_NO_FATAL_FAILURE(m_standIn.loadOnFreshConsole(m_folder, "device 系统默认输出\nfile * 1000\n"));
        m_clock.install();
        // When player 0 is done with an item, this callback starts the queue's timer for the next
        // one. It captures the fixture, so TearDown has to withdraw it.
        Ports().playerZero.enrol(PlayQueueDriver::kManual, nullptr, [this] { m_timer1.start(); });

        // The simulator is started first, on the same folder from which the port map is then
        // loaded.
        m_sim = std::make_unique<ControllerSimProcess>(m_folder.path());
        ASSERT_TRUE(m_sim->start());
        m_port = std::make_unique<SerialControllerPort>(ComPortMap::load(m_folder.path()));
        ASSERT_EQ(m_port->open(1), 0);
        FrameSender::instance().setPort(m_port.get());
        FrameSender::instance().setLinkOn(true);
        // Notes the test clock's time for each frame sent, so the gap between two frames can be
        // checked exactly.
        FrameSender::instance().setStatusPollHook([this] { m_sentAt.push_back(m_clock.tickMs()); });
        Form<FrmPlay>();
    }

    void TearDown() override
    {
        // The window goes first, while the library, the port and the clock it runs on are still
        // there. The sender is shared and holds a plain pointer to the port and a hook into this
        // fixture, so both are cleared before the members are destroyed.
        UnloadNow<FrmPlay>();
        Ports().playerZero.withdraw(PlayQueueDriver::kManual);
        FrameSender::instance().setPort(nullptr);
        FrameSender::instance().setLinkOn(false);
        FrameSender::instance().setStatusPollHook({});
        AmbrelBinding::instance().unload();
        m_standIn.close();
        m_clock.uninstall();
    }

    // Runs the driver and the player window's follower on the test's clock.
    void run(int ms)
    {
        FrmPlayLogic& player = Form<FrmPlay>().logic();
        for (int i = 0; i < ms; ++i) {
            // Steps of one millisecond let each timer fire at its own due time. Within a step the
            // queue's tick comes before the follower's.
            m_clock.advance(1);
            if (m_timer1.due())
                m_queue.Timer1_Timer();
            m_follower.run(m_clock, player);
        }
    }

    // Counts the files handed to the library, from the calls recorded in the folder; inserts open
    // none.
    int opened() const { return m_folder.calls(QStringLiteral("AE_SetFileName")).size(); }

    std::vector<controllersim::SimLogEntry> frames(std::size_t count)
    {
        // The simulator is a separate process, so its log may lag behind the sending. The wait is
        // for at least count frames and more may come back, which is why callers also check the
        // exact size.
        EXPECT_TRUE(m_sim->waitForLog(
            [count](const auto& log) { return controllersim::EntriesOf(log, "frame").size() >= count; }));
        return controllersim::EntriesOf(m_sim->log(), "frame");
    }

    ProgramFolder m_folder;
    StandInLibrary m_standIn;
    TestClock m_clock{QDateTime(QDate(2026, 12, 17), QTime(10, 0)), 1000};
    FakeTimer m_timer1{m_clock};
    FrmPlayPort m_player;
    FrmSDQueue m_queue{Module1(), m_player, m_timer1, Ports().playerZero};
    std::unique_ptr<ControllerSimProcess> m_sim;
    std::unique_ptr<SerialControllerPort> m_port;
    std::vector<std::uint32_t> m_sentAt; // by the test's clock
    FollowerTicks m_follower;
};

TEST_F(ManualQueueStandInTest, AGeneralProgrammeOfMoreThanTwentyOneItemsPlaysWhole)
{
    QStringList items;
    for (int i = 0; i < 30; ++i)
        items << QStringLiteral("/m/%1.wav|A11<100>").arg(i);
    // Goes after files 0 to 21, leaving 8 files behind it, so the queue must go on past the
    // insert. It makes 31 entries in all.
    items.insert(22, QStringLiteral("^收音|1100002"));
    ASSERT_TRUE(GeneralProgramme::write(GeneralProgramme::path(), QStringLiteral("长"), items));

    ASSERT_TRUE(m_queue.start(Kind::General, QStringLiteral("长")));
    EXPECT_EQ(m_queue.QueueCount(), 31);
    // Set after the start, so the -1 checked below can only come from the run itself.
    Module1().PlainRow = 2;
    run(60000);
    EXPECT_EQ(opened(), 30);
    // One past the last entry, whose index is 30.
    EXPECT_EQ(Module1().QueueIndex, 31);
    EXPECT_EQ(Module1().PlayFrom, 1);
    EXPECT_EQ(Module1().PlainRow, -1);

    const auto sent = frames(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes[35], 0xF7);
    // 2 s by the clock: the follower's 7th tick finds 1.6 s, which rounds to 2.
    ASSERT_EQ(m_sentAt.size(), 2u);
    // The sixth tick comes at 1398 ms, which rounds to 1 and is too early; the seventh comes at
    // 1631 ms.
    EXPECT_EQ(m_sentAt[1] - m_sentAt[0], 7u * 233u);
}

TEST_F(ManualQueueStandInTest, StopDuringAnInsertSendsItsEndFrameAndNothingFollows)
{
    // The insert lasts 30 s, so the stop after 2 s falls well inside it.
    ASSERT_TRUE(GeneralProgramme::write(GeneralProgramme::path(), QStringLiteral("插"),
                                        {QStringLiteral("^收音|11000030"), QStringLiteral("/m/a.wav|A11<100>")}));
    ASSERT_TRUE(m_queue.start(Kind::General, QStringLiteral("插")));
    run(2000);
    ASSERT_TRUE(Module1().InsertOn);
    m_queue.stop();
    EXPECT_FALSE(Module1().InsertOn);
    // Gives the timers time to start the next entry, had the stop left one of them running.
    run(5000);
    EXPECT_EQ(opened(), 0) << "the file after the insert never starts";
    // One frame from the insert's start and one from the stop.
    const auto sent = frames(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].bytes[33], 0xFF) << "the insert's device off again";
}

} // namespace
} // namespace halvista::test
