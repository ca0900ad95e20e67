// The player window's seams on the stand-in library, the window registry and controller-sim:
// the library calls as logged, the hand-back reaching a driver window that was not loaded,
// and the insert's frames on the line.
#include "FrmPlayFakes.h"

#include "ControllerSimProcess.h"
#include "ProgramFolder.h"
#include "StandInLibrary.h"
#include "UnloadNow.h"

#include "formats/AppPaths.h"
#include "services/AmbrelBinding.h"
#include "services/ConsoleCore.h"
#include "services/ConsolePorts.h"
#include "services/FrameSender.h"
#include "services/Main.h"
#include "services/PicScroll.h"
#include "services/SerialControllerPort.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

#include <QGroupBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace halvista::test {

// A driver window not built yet: the registry loads it when its timer is switched on.
class DriverDouble : public QWidget
{
public:
    DriverDouble() { TimerPlay = new QTimer(this); }
    void Form_Load() { ++loads; }
    QTimer* TimerPlay = nullptr;
    static inline int loads = 0;
};

namespace {

struct LogLine
{
    std::uint32_t at = 0;
    QString call; // name and arguments, tab-separated, with "=result"
};

class FrmPlayStandIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_standIn.loadOnFreshConsole(
            m_folder, "device 系统默认输出\ndevice Card A\nfile /m/a.wav 3449\nfile /m/b.wav 10000\n"));
        Module1().SchedIndex = 0;
        Module1().QueueIndex = 0;
        m_clock.install();
        DriverDouble::loads = 0;
        Ports().playerZero.enrol(PlayerZero::kScheduled, nullptr, [] { Form<DriverDouble>().TimerPlay->start(500); });
    }

    void TearDown() override
    {
        UnloadNow<FrmPlay, DriverDouble>();
        Ports().playerZero.withdraw(PlayerZero::kScheduled);
        FrameSender::instance().setPort(nullptr);
        FrameSender::instance().setLinkOn(false);
        FrameSender::instance().setStatusPollHook({});
        AmbrelBinding::instance().unload();
        m_standIn.close();
        m_clock.uninstall();
    }

    // The window as the console has it: production seams, loaded at its first reference.
    FrmPlayLogic& Player() { return Form<FrmPlay>().logic(); }

    // Ticks Timer1 by the test's clock; the tick after which it stayed off, 0 if it did not.
    int RunTicks(int maxTicks)
    {
        for (int tick = 1; tick <= maxTicks; ++tick) {
            m_clock.advance(Player().Timer1DueMs());
            Player().Timer1Tick();
            if (!Player().Timer1Enabled())
                return tick;
        }
        return 0;
    }

    std::vector<LogLine> Log() const
    {
        std::vector<LogLine> lines;
        for (const QString& line : m_folder.logLines()) {
            const qsizetype tab = line.indexOf(u'\t');
            lines.push_back({line.left(tab).toUInt(), line.mid(tab + 1)});
        }
        return lines;
    }
    // The log without the position reads, which every tick repeats.
    QStringList Commands(std::uint32_t from = 0) const
    {
        QStringList out;
        for (const LogLine& l : Log())
            if (l.at >= from && !l.call.startsWith("AE_GetPosition"))
                out << l.call;
        return out;
    }
    std::uint32_t TimeOf(const QString& call) const
    {
        for (const LogLine& l : Log())
            if (l.call == call)
                return l.at;
        ADD_FAILURE() << "not logged: " << call.toStdString();
        return 0;
    }

    ProgramFolder m_folder;
    StandInLibrary m_standIn;
    TestClock m_clock{QDateTime(QDate(2026, 12, 17), QTime(7, 59, 50)), 1000};
};

TEST_F(FrmPlayStandIn, LoadingAfterTheSplashBringsTheLibraryUp)
{
    m_folder.writeFile("data/whichone.txt", "1\r\n");
    // Every reading is a little later, so waits on it end without real time.
    TestClock running{QDateTime(QDate(2026, 12, 17), QTime(8, 0, 5)), 5007};
    running.stepEveryRead(7, true).install();
    const std::uint32_t programStart = running.tickMs();
    StartupWindows windows;
    windows.showPlayer = [this] {
        SetAppDir(m_folder.path()); // start-up took the test binary's folder
        Show<FrmPlay>();
    };
    Main(ConsoleCore::current(), windows);

    const std::vector<LogLine> log = Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_GE(log[0].at - programStart, 3000u) << "the library is first called after the splash";
    EXPECT_EQ(log[0].call, "AE_Init\t16\t=6");
    EXPECT_EQ(log[1].call, "AE_RegistryFilter\t\"" + m_folder.path() + "/ax\"\t=0");
    EXPECT_TRUE(log[2].call.startsWith("AE_GetDeviceList\t"));
    EXPECT_EQ(log[3].call, "AE_SelectDevice\t0\t1\t=0");
    EXPECT_TRUE(Form<FrmPlay>().Frame2[0]->isEnabled());
    EXPECT_FALSE(Form<FrmPlay>().Frame2[1]->isEnabled());
    EXPECT_EQ(Form<FrmPlay>().so2->Value(), 50);

    Unload<FrmPlay>();
    EXPECT_EQ(Log().back().call, "AE_Free\t=0");
}

TEST_F(FrmPlayStandIn, ItemEndsAtItsTickAndWakesTheDriverWindow)
{
    Player();
    Module1().PlayFrom = 0;
    m_clock.advance(1);
    const std::uint32_t from = m_clock.tickMs();
    Player().ToPlay(PlayItem::fromItem({"/m/a.wav", "A", "1", "0", "80"}));
    EXPECT_EQ(Commands(from),
              (QStringList{"AE_SetFileName\t0\t\"/m/a.wav\"\t=0", "AE_Open\t0\t=0", "AE_SetVolume\t0\t80\t=0",
                           "AE_GetFileDuration\t0\t=3449", "AE_SetPosition\t0\t0\t=0", "AE_Play\t0\t=0"}));
    ASSERT_FALSE(IsLoaded<DriverDouble>());

    // Played whole: to the end of its 3449 ms, which the tick after 14 of 233 ms comes for.
    EXPECT_EQ(RunTicks(40), 15);
    EXPECT_EQ(TimeOf("AE_Stop\t0\t=0") - TimeOf("AE_Play\t0\t=0"), 3449u);
    EXPECT_EQ(Module1().SchedIndex, 1);
    ASSERT_TRUE(IsLoaded<DriverDouble>());
    EXPECT_EQ(DriverDouble::loads, 1);
    EXPECT_TRUE(Form<DriverDouble>().TimerPlay->isActive());
}

TEST_F(FrmPlayStandIn, PlayLimitsDecideTheTickOfTheStop)
{
    // Stopped at L seconds to the millisecond: ticks of 233 ms, then one for what is left.
    const std::vector<std::tuple<QString, int, int>> cases{{"0", 1, 233},   {"1", 5, 1000},  {"2", 9, 2000},
                                                           {"3", 13, 3000}, {"4", 18, 4000}, {"5", 22, 5000}};
    Module1().PlayFrom = 0;
    for (const auto& [t, stopTick, stopMs] : cases) {
        SCOPED_TRACE(t.toStdString());
        Unload<DriverDouble>();
        Module1().SchedIndex = 0;
        m_clock.advance(1000);
        const std::uint32_t playAt = m_clock.tickMs();
        Player().ToPlay(PlayItem::fromItem({"/m/b.wav", "A", "0", t, "80"}));
        EXPECT_EQ(RunTicks(40), stopTick);
        const QStringList after = Commands(playAt);
        ASSERT_FALSE(after.isEmpty());
        EXPECT_EQ(after.last(), "AE_Stop\t0\t=0");
        EXPECT_EQ(Log().back().at - playAt, static_cast<std::uint32_t>(stopMs));
        EXPECT_EQ(Module1().SchedIndex, 1);
        EXPECT_TRUE(IsLoaded<DriverDouble>());
    }
}

TEST_F(FrmPlayStandIn, MissingFileIsSkippedInsteadOfReplayingTheLastOne)
{
    Player().ToPlay(PlayItem::fromItem({"/m/b.wav", "A", "1", "0", "80"}));
    RunTicks(3);
    Module1().PlayFrom = 0;
    const std::uint32_t from = m_clock.tickMs();
    Player().ToPlay(PlayItem::fromItem({"/m/gone.wav", "A", "1", "0", "80"}));
    EXPECT_EQ(Commands(from),
              (QStringList{"AE_SetFileName\t0\t\"/m/gone.wav\"\t=0", "AE_Open\t0\t=-103", "AE_Open\t0\t=-103",
                           "AE_Open\t0\t=-103", "AE_Open\t0\t=-103", "AE_Stop\t0\t=0", "AE_Close\t0\t=0"}));
    EXPECT_FALSE(IsLoaded<DriverDouble>()) << "never handed back from inside ToPlay";
    EXPECT_EQ(RunTicks(5), 1);
    EXPECT_EQ(Module1().SchedIndex, 1);
    EXPECT_TRUE(IsLoaded<DriverDouble>());
}

TEST_F(FrmPlayStandIn, InsertFramesReachTheControllerItsSecondsApart)
{
    ControllerSimProcess sim(m_folder.path());
    ASSERT_TRUE(sim.start());
    SerialControllerPort port(ComPortMap::load(m_folder.path()));
    ASSERT_EQ(port.open(1), 0);
    std::vector<QDateTime> sentAt;
    FrameSender::instance().setPort(&port);
    FrameSender::instance().setLinkOn(true);
    FrameSender::instance().setStatusPollHook([&] { sentAt.push_back(CurrentClock().now()); });
    Player();
    const std::size_t libraryCalls = Log().size();

    // Starts 10 s before 08:00 and runs past it: the count goes on by the clock.
    Module1().PlayFrom = 0;
    Player().ToPlay(PlayItem::fromInsert({"课间操", "011", "0", "5"}));
    EXPECT_EQ(RunTicks(100), 20);
    ASSERT_EQ(sentAt.size(), 2u);
    EXPECT_EQ(sentAt[0].msecsTo(sentAt[1]), 20 * 233);
    EXPECT_EQ(Module1().SchedIndex, 1);
    EXPECT_TRUE(IsLoaded<DriverDouble>());
    EXPECT_EQ(Log().size(), libraryCalls) << "an insert leaves the library alone";

    ASSERT_TRUE(sim.waitForLog([](const auto& log) { return controllersim::EntriesOf(log, "frame").size() >= 2; }));
    const auto frames = controllersim::EntriesOf(sim.log(), "frame");
    ASSERT_EQ(frames.size(), 2u);
    std::vector<std::uint8_t> on(36, 0xFF), off(36, 0xFF);
    on[0] = off[0] = 0x89;
    on[33] = 0xDF; // external device 5 on
    on[35] = off[35] = 0xF7;
    EXPECT_EQ(frames[0].bytes, on);
    EXPECT_EQ(frames[1].bytes, off);
}

} // namespace
} // namespace halvista::test
