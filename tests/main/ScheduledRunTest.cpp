// One scheduled row run through the main window's real scheduler: the frames on controller-sim's
// line, the player window on the stand-in library, the wall clock stepped a second at a time and
// every timer fired by the test in the order its interval would bring it.
#include "MainFixture.h"
#include "SimProcess.h"

#include "main/FrmMain.h"
#include "services/AmbrelBinding.h"
#include "services/Clock.h"
#include "services/FrameSender.h"
#include "services/player/FrmPlay.h"
#include "services/player/PlayerWindowDriverTimers.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace halvista;
using namespace halvista::test;

namespace {

const QDate kDay(2026, 12, 16);
const QTime kStart(8, 0, 10);

// Real ticks, so the serial waits run, plus the audio time the test hands out; a set wall clock.
class StepClock final : public Clock
{
public:
    std::uint32_t tickMs() const override { return m_system.tickMs() + m_extraMs; }
    QDateTime now() const override { return m_now; }
    QDateTime m_now;
    std::uint32_t m_extraMs = 0;

private:
    SystemClock m_system;
};

std::uint32_t ConsoleTick()
{
    return CurrentClock().tickMs();
}

const QByteArray kAllOff = QByteArray(1, char(0x89)) + QByteArray(35, char(0xFF));

void Fire(QTimer& timer)
{
    if (timer.isActive())
        QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
}

class ScheduledRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AmbrelBinding::instance().unload();
        ASSERT_TRUE(folder.installStandIn());
        folder.writeScript(QStringLiteral("device 系统默认输出\ndevice Card A\nfile /m/a.wav 3449\n"));
        m_standIn = dlopen(QFile::encodeName(folder.path() + QStringLiteral("/libambrel.so")).constData(), RTLD_NOW);
        ASSERT_NE(m_standIn, nullptr);
        auto set = reinterpret_cast<void (*)(std::uint32_t (*)())>(dlsym(m_standIn, "AmbrelStandIn_SetTickSource"));
        ASSERT_NE(set, nullptr);
        set(&ConsoleTick);
        halvista::SetClock(&clock);
        FrmMain::resetHooks();
        FrmMain::Hooks& h = FrmMain::hooks();
        h.notice = [](const QString& title, const QString& text) {
            ADD_FAILURE() << "notice " << title.toStdString() << ' ' << text.toStdString();
        };
        h.endProgram = [](int status) { ADD_FAILURE() << "end " << status; };
        h.unloadPlayer = [] { Unload<FrmPlay>(); };
        // The player window hands the playlist back as the program wires it.
        PlayerWindowDriverTimers::Install(PlayerWindowDrivers::Driver::TimerPlay,
                                          [] { Form<FrmMain>().scheduler().TimerPlay().start(); });

        folder.text(QStringLiteral("data/name.dat"), QStringLiteral("\"校园广播\",\"信息中心\",\"广播控制台\"\n"));
        folder.zones({QStringLiteral("教学楼")}, {QStringLiteral(",0,1,")});
        folder.table(QStringLiteral("t"));
        // One plain row: a.wav for 2 s to terminal 3.
        folder.day(QStringLiteral("t"), kDay,
                   {Row(QStringLiteral("080010000000"), QStringLiteral("铃"), QStringLiteral("0"), {},
                        QStringLiteral("/m/a.wav"), QStringLiteral("2"), Mask({3}))});
    }

    void TearDown() override
    {
        closeWindows();
        PlayerWindowDriverTimers::Install(PlayerWindowDrivers::Driver::TimerPlay, {});
        FrmMain::resetHooks();
        AmbrelBinding::instance().unload();
        if (m_standIn)
            dlclose(m_standIn);
        halvista::SetClock(nullptr);
    }

    void closeWindows()
    {
        if (IsLoaded<FrmMain>())
            Unload<FrmMain>();
        if (IsLoaded<FrmPlay>())
            Unload<FrmPlay>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrameSender::instance().setPort(nullptr);
        FrameSender::instance().setLinkOn(false);
    }

    // One second of the wall clock: Tmain's tick, then four quarters in which the audio time runs
    // on and the player's follower, the playlist driver and the status poll fire if armed.
    void Step(FrmMain& w)
    {
        clock.m_now = clock.m_now.addSecs(1);
        Fire(w.scheduler().Tmain());
        for (int quarter = 0; quarter < 4; ++quarter) {
            clock.m_extraMs += 250;
            if (IsLoaded<FrmPlay>() && Form<FrmPlay>().Timer1Enabled())
                Form<FrmPlay>().logic().Timer1Tick();
            Fire(w.scheduler().TimerPlay());
            Fire(w.scheduler().Trec());
        }
    }

    static std::vector<QByteArray> Frames(const SimProcess& sim)
    {
        std::vector<QByteArray> frames;
        for (const auto& e : sim.entries("frame"))
            frames.emplace_back(reinterpret_cast<const char*>(e.bytes.data()), qsizetype(e.bytes.size()));
        return frames;
    }

    // The library calls logged from line `from` on, names only, position reads left out.
    QStringList CallsFrom(qsizetype from) const
    {
        QStringList out;
        const QStringList lines = folder.logLines();
        for (qsizetype k = from; k < lines.size(); ++k) {
            const QStringList fields = lines[k].split(u'\t');
            if (fields.size() > 1 && fields[1] != QStringLiteral("AE_GetPosition"))
                out << fields[1];
        }
        return out;
    }

    StepClock clock;
    MainFolder folder;
    void* m_standIn = nullptr;
};

TEST_F(ScheduledRunTest, LeadFramePlaylistAndClosingFrameEachAtTheirSecond)
{
    const QStringList startCalls{QStringLiteral("AE_SetFileName"), QStringLiteral("AE_Open"),
                                 QStringLiteral("AE_SetVolume"), QStringLiteral("AE_GetFileDuration"),
                                 QStringLiteral("AE_SetPosition"), QStringLiteral("AE_Play")};
    for (const int lead : {0, 1, 10}) {
        SCOPED_TRACE(lead);
        Module1() = SharedState{};
        Module1().setStartValues();
        SetAppDir(folder.path());
        folder.text(QStringLiteral("data/xtsz.dat"), QStringLiteral("2,5,%1\n").arg(lead));
        clock.m_now = QDateTime(kDay, kStart.addSecs(-13));

        SimProcess sim;
        folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\nCOM1=%1\n").arg(sim.linePath()));
        Form<FrmPlay>();
        FrmMain& w = Form<FrmMain>();
        ASSERT_EQ(Module1().LeadSeconds, lead);
        ASSERT_EQ(w.rows().DayRows, 1);
        ASSERT_EQ(Frames(sim).size(), 1u) << "the all-off of the loading";

        // The second each thing first showed, as an offset from the row's start.
        std::optional<int> leadAt, startAt, stopAt, closeAt;
        for (int offset = -12; offset <= 6; ++offset) {
            const std::size_t framesBefore = Frames(sim).size();
            const qsizetype logBefore = folder.logLines().size();
            Step(w);
            ASSERT_EQ(clock.m_now.time(), kStart.addSecs(offset));
            const std::vector<QByteArray> frames = Frames(sim);
            const QStringList calls = CallsFrom(logBefore);
            if (frames.size() > framesBefore && !leadAt) {
                leadAt = offset;
                EXPECT_NE(frames[framesBefore], kAllOff);
                EXPECT_EQ(frames.size(), framesBefore + 1);
            } else if (frames.size() > framesBefore) {
                EXPECT_FALSE(closeAt) << "a frame after the closing one at " << offset;
                closeAt = offset;
                EXPECT_EQ(frames.back(), kAllOff);
            }
            if (calls.contains(QStringLiteral("AE_Play"))) {
                EXPECT_FALSE(startAt);
                startAt = offset;
                EXPECT_EQ(calls.mid(0, startCalls.size()), startCalls);
            }
            if (calls.contains(QStringLiteral("AE_Stop")) && !stopAt)
                stopAt = offset;
        }

        EXPECT_EQ(leadAt, -lead);
        EXPECT_EQ(startAt, 0);
        // Two seconds of the track: its stop, and the driver's close within the next half second.
        ASSERT_TRUE(stopAt.has_value());
        EXPECT_GE(*stopAt, 1);
        EXPECT_LE(*stopAt, 2);
        ASSERT_TRUE(closeAt.has_value());
        EXPECT_GE(*closeAt, *stopAt);
        EXPECT_LE(*closeAt, *stopAt + 1);
        EXPECT_EQ(Frames(sim).size(), 3u);
        EXPECT_EQ(Module1().PlainRow, -1);
        EXPECT_FALSE(w.scheduler().TimerPlay().isActive());

        closeWindows();
    }
}

} // namespace
