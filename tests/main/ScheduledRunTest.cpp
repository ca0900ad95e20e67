// One scheduled row run through the main window's real scheduler: the frames on controller-sim's
// line, the player window on the stand-in library, the wall clock stepped a second at a time and
// every timer fired by the test in the order its interval would bring it.
#include "CountingPower.h"
#include "OnAirTest.h"

#include "formats/TimeTexts.h"
#include "main/FrmMain.h"
#include "services/Clock.h"
#include "services/ConsolePorts.h"
#include "services/PowerControl.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace halvista;
using namespace halvista::test;

namespace {

const QDate kDay(2026, 12, 16);
const QTime kStart(8, 0, 10);

const QByteArray kAllOff = AllOffFrame();

class ScheduledRunTest : public OnAirTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startOnAir(QStringLiteral("device 系统默认输出\ndevice Card A\nfile /m/a.wav 3449\n")));

        m_folder.text(QStringLiteral("data/name.dat"), QStringLiteral("\"校园广播\",\"信息中心\",\"广播控制台\"\n"));
        m_folder.zones({QStringLiteral("教学楼")}, {QStringLiteral(",0,1,")});
        m_folder.table(QStringLiteral("t"));
        // One plain row: a.wav for 2 s to terminal 3.
        m_folder.day(QStringLiteral("t"), kDay,
                     {Row(QStringLiteral("080010000000"), QStringLiteral("铃"), QStringLiteral("0"), {},
                          QStringLiteral("/m/a.wav"), QStringLiteral("2"), Mask({3}))});
    }

    // The library calls logged from line `from` on, names only, position reads left out.
    QStringList CallsFrom(qsizetype from) const
    {
        QStringList out;
        const QStringList lines = m_folder.logLines();
        for (qsizetype k = from; k < lines.size(); ++k) {
            const QStringList fields = lines[k].split(u'\t');
            if (fields.size() > 1 && fields[1] != QStringLiteral("AE_GetPosition"))
                out << fields[1];
        }
        return out;
    }
};

TEST_F(ScheduledRunTest, LeadFramePlaylistAndClosingFrameEachAtTheirSecond)
{
    const QStringList startCalls{QStringLiteral("AE_SetFileName"), QStringLiteral("AE_Open"),
                                 QStringLiteral("AE_SetVolume"),   QStringLiteral("AE_GetFileDuration"),
                                 QStringLiteral("AE_SetPosition"), QStringLiteral("AE_Play")};
    for (const int lead : {0, 1, 10}) {
        SCOPED_TRACE(lead);
        Module1() = SharedState{};
        Module1().setStartValues();
        SetAppDir(m_folder.path());
        m_folder.text(QStringLiteral("data/xtsz.dat"), QStringLiteral("2,5,%1\n").arg(lead));
        m_clock.setNow(QDateTime(kDay, kStart.addSecs(-13)));

        SimProcess sim;
        m_folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\nCOM1=%1\n").arg(sim.linePath()));
        Form<FrmPlay>();
        FrmMain& w = Form<FrmMain>();
        ASSERT_EQ(Module1().LeadSeconds, lead);
        ASSERT_EQ(w.rows().DayRows, 1);
        ASSERT_EQ(Frames(sim).size(), 1u) << "the all-off of the loading";

        // The second each thing first showed, as an offset from the row's start.
        std::optional<int> leadAt, startAt, stopAt, closeAt;
        for (int offset = -12; offset <= 6; ++offset) {
            const std::size_t framesBefore = Frames(sim).size();
            const qsizetype logBefore = m_folder.logLines().size();
            step(w);
            ASSERT_EQ(m_clock.now().time(), kStart.addSecs(offset));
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

TEST_F(ScheduledRunTest, ARowAcrossMidnightEndsAtItsEndSecondOnTheNextDateAndHoldsThePowerOff)
{
    Module1() = SharedState{};
    Module1().setStartValues();
    SetAppDir(m_folder.path());
    // Automatic power-off on, no wait after the last row, no lead; the next date has no rows.
    m_folder.text(QStringLiteral("data/xtsz.dat"), QStringLiteral("1,0,0\n"));
    m_folder.day(QStringLiteral("t"), kDay,
                 {Row(QStringLiteral("235940000010"), QStringLiteral("夜"), QStringLiteral("0"), {},
                      QStringLiteral("/m/a.wav"), QStringLiteral("2"), Mask({3}), QStringLiteral("1"))});
    CountingPower power;
    Ports().power = &power;
    const QDateTime midnight(kDay.addDays(1), QTime(0, 0));
    m_clock.setNow(midnight.addSecs(-31));

    SimProcess sim;
    m_folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\nCOM1=%1\n").arg(sim.linePath()));
    Form<FrmPlay>();
    FrmMain& w = Form<FrmMain>();
    ASSERT_EQ(w.rows().DayRows, 1);
    ASSERT_EQ(Frames(sim).size(), 1u) << "the all-off of the loading";
    // Its length runs over midnight: 30 seconds, not a negative time.
    ASSERT_NE(w.MSF1().item(0, 4), nullptr);
    EXPECT_EQ(w.MSF1().item(0, 1)->text(), QStringLiteral("23:59:40-00:00:10"));
    EXPECT_EQ(w.MSF1().item(0, 4)->text(), SecsToHms(u"30"));

    const QString counting = QStringLiteral("*****还剩");
    std::optional<QDateTime> countFrom;
    for (int offset = -30; offset <= 15; ++offset) {
        const std::size_t framesBefore = Frames(sim).size();
        step(w);
        Fire(w.Td());
        ASSERT_EQ(m_clock.now(), midnight.addSecs(offset));
        const std::vector<QByteArray> frames = Frames(sim);
        if (offset == -20) {
            ASSERT_EQ(frames.size(), framesBefore + 1) << "the lead frame";
            EXPECT_NE(frames.back(), kAllOff);
        } else if (offset == 10) {
            ASSERT_EQ(frames.size(), framesBefore + 1) << "the end frame";
            EXPECT_EQ(frames.back(), kAllOff);
        } else {
            EXPECT_EQ(frames.size(), framesBefore) << "a frame at " << offset;
        }
        if (offset == 5) {
            Fire(w.Timer2());
            EXPECT_EQ(w.panelText(3), QStringLiteral("正在播出"));
        }
        if (!countFrom && w.panelText(1).startsWith(counting))
            countFrom = m_clock.now();
    }
    // The zones stayed on through midnight, and the count waited for them to go off.
    ASSERT_TRUE(countFrom.has_value());
    EXPECT_EQ(*countFrom, midnight.addSecs(10));
    EXPECT_EQ(w.panelText(1), counting + QStringLiteral("54秒钟关机!!!!!!"));
    EXPECT_EQ(Module1().SpanRow, -1);
    EXPECT_EQ(power.requests, 0);

    closeWindows();
}

TEST_F(ScheduledRunTest, AControllerLineHungUpAndBroughtBackOnItsPathCarriesFramesAgain)
{
    Module1() = SharedState{};
    Module1().setStartValues();
    SetAppDir(m_folder.path());
    m_folder.text(QStringLiteral("data/xtsz.dat"), QStringLiteral("0,5,0\n"));
    m_folder.day(QStringLiteral("t"), kDay,
                 {Row(QStringLiteral("080010000000"), QStringLiteral("一"), QStringLiteral("0"), {},
                      QStringLiteral("/m/a.wav"), QStringLiteral("2"), Mask({3})),
                  Row(QStringLiteral("080020000000"), QStringLiteral("二"), QStringLiteral("0"), {},
                      QStringLiteral("/m/a.wav"), QStringLiteral("2"), Mask({4}))});
    m_clock.setNow(QDateTime(kDay, QTime(8, 0, 7)));

    // The console knows the line by a path that each controller-sim links to its own terminal.
    const QString line = m_folder.path() + QStringLiteral("/ttyController");
    m_folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\nCOM1=%1\n").arg(line));
    // The first one hangs up on the second frame, the first row's lead.
    SimProcess first({QStringLiteral("--link"), line, QStringLiteral("--script"), QStringLiteral("frame@2=hangup")});
    Form<FrmPlay>();
    FrmMain& w = Form<FrmMain>();
    ASSERT_TRUE(Module1().LinkOn);
    ASSERT_EQ(w.rows().DayRows, 2);

    const QString failed = QStringLiteral("通讯失败");
    std::unique_ptr<SimProcess> second;
    while (m_clock.now().time() < QTime(8, 0, 26)) {
        step(w);
        const QTime now = m_clock.now().time();
        if (now == QTime(8, 0, 15)) {
            // The line comes back on the same path while the console runs.
            second = std::make_unique<SimProcess>(QStringList{QStringLiteral("--link"), line});
            ASSERT_FALSE(second->linePath().isEmpty());
        }
        if (now >= QTime(8, 0, 10) && now < QTime(8, 0, 20)) {
            EXPECT_EQ(w.panelText(5), failed) << "at " << now.toString().toStdString();
        }
    }
    // The lead of the first row went out and the line dropped with it; its closing frame found
    // no line. The second row's lead and its closing frame reach the line that came back.
    EXPECT_EQ(Frames(first).size(), 2u);
    ASSERT_TRUE(second);
    const std::vector<QByteArray> frames = Frames(*second);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_NE(frames[0], kAllOff);
    EXPECT_EQ(frames[1], kAllOff);
    EXPECT_EQ(w.panelText(5), QStringLiteral("通讯成功"));

    closeWindows();
}

} // namespace
