// Rows of each kind made in the row editor, saved, and run by the main window's real scheduler:
// controller-sim on the line, the player window on the stand-in library, the wall clock stepped
// a second at a time.
#include "FrmGridFakes.h"
#include "OnAirTest.h"
#include "ScriptedPrompts.h"

#include "Wiring.h"
#include "formats/TimeTexts.h"
#include "main/FrmMain.h"
#include "services/Clock.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"
#include "services/player/FrmPlayPort.h"
#include "tables/FrmGridLogic.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

const QDate kDay(2026, 12, 16);

class FrmGridOnAir : public OnAirTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            startOnAir(QStringLiteral("device 系统默认输出\nfile /m/a.wav 5000\nfile /m/b.wav 1800\nfile /m/c.wav "
                                      "2200\nfile /m/long.wav 30000\n")));
        Module1() = SharedState{};
        Module1().setStartValues();
        SetAppDir(m_folder.path());
    }

    // The library calls made since line `from`, without their timestamps and position reads.
    QStringList CallsFrom(qsizetype from) const
    {
        QStringList out;
        const QStringList lines = m_folder.logLines();
        for (qsizetype k = from; k < lines.size(); ++k) {
            const QString call = lines[k].mid(lines[k].indexOf(u'\t') + 1);
            if (!call.startsWith(QStringLiteral("AE_GetPosition")))
                out << call;
        }
        return out;
    }

    static void Times(FrmGridLogic& editor, int h, int m, int s)
    {
        editor.Txt_Change(0, QString::number(h));
        editor.Txt_Change(1, QString::number(m));
        editor.Txt_Change(2, QString::number(s));
    }
};

} // namespace

TEST_F(FrmGridOnAir, ARowOfEachKindAddedInTheEditorPlaysAtItsTimeWithItsLengthAndVolume)
{
    m_folder.text(QStringLiteral("data/name.dat"), QStringLiteral("\"校园广播\",\"信息中心\",\"广播控制台\"\n"));
    m_folder.text(QStringLiteral("data/xtsz.dat"), QStringLiteral("2,5,1\n"));
    m_folder.zones({QStringLiteral("教学楼")}, {QStringLiteral(",0,1,")});
    m_folder.text(QStringLiteral("data/cyjm.dat"), QStringLiteral("[铃声]\nkeyval=0/m/b.wav|A12<60>\n"));
    m_folder.text(QStringLiteral("data/ListM.dat"), QStringLiteral("[广播操]\n曲目数=1\nkeyval1=/m/c.wav|A12<70>\n"));
    m_folder.table(QStringLiteral("t"));

    // The editor, on the test day's weekday, in add mode.
    FakePlayerPort player;
    player.lengths[QStringLiteral("/m/a.wav")] = 5;
    ScriptedPrompts prompts;
    ScriptedFileChooser files;
    files.files = {QStringLiteral("/m/a.wav")};
    FrmGridLogic editor(player, prompts, files);
    editor.Form_Load(QStringLiteral("t"), kDay.dayOfWeek() % 7);
    editor.Check3_Click(false);
    // A single track: 2 s of its 5, at volume 35, to terminal 4.
    Times(editor, 8, 0, 10);
    editor.Command1_Click();
    editor.Check1_Click(1, false);
    editor.TxtH_Change(QStringLiteral("0"));
    editor.TxtS_Change(QStringLiteral("2"));
    editor.TxtYL_Change(QStringLiteral("35"));
    editor.List2_Click(3, true);
    editor.Text2_Change(QStringLiteral("铃"));
    editor.Command3_Click();
    // A common programme to the zone.
    Times(editor, 8, 0, 20);
    editor.Option1_Click(1);
    editor.Combo2_Click(QStringLiteral("铃声"));
    editor.List3_MouseUp(0, true);
    editor.Text2_Change(QStringLiteral("课间"));
    editor.Command3_Click();
    // A general programme.
    Times(editor, 8, 0, 30);
    editor.Option1_Click(2);
    editor.Combo2_Click(QStringLiteral("广播操"));
    editor.Text2_Change(QStringLiteral("广播操"));
    editor.Command3_Click();
    ASSERT_EQ(editor.rows().size(), 3);
    editor.Command2_Click();
    ASSERT_EQ(prompts.lastNotice(), QStringLiteral("数据已保存"));

    SimProcess sim;
    m_folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\nCOM1=%1\n").arg(sim.linePath()));
    m_clock.setNow(QDateTime(kDay, QTime(8, 0, 5)));
    Form<FrmPlay>();
    FrmMain& w = Form<FrmMain>();
    ASSERT_EQ(w.rows().DayRows, 3);

    QMap<int, QStringList> callsAt; // by the second after 08:00:00
    for (int second = 6; second <= 38; ++second) {
        const qsizetype before = m_folder.logLines().size();
        step(w);
        ASSERT_EQ(m_clock.now().time(), QTime(8, 0, second));
        callsAt[second] = CallsFrom(before);
    }
    // The first second with a call of that name whose arguments hold `args`.
    auto firstSecond = [&](const QString& name, const QString& args) -> int {
        for (auto it = callsAt.cbegin(); it != callsAt.cend(); ++it) {
            for (const QString& c : it.value()) {
                if (c.startsWith(name + u'\t') && c.contains(args))
                    return it.key();
            }
        }
        return -1;
    };
    EXPECT_EQ(firstSecond(QStringLiteral("AE_SetFileName"), QStringLiteral("/m/a.wav")), 10);
    EXPECT_EQ(firstSecond(QStringLiteral("AE_SetVolume"), QStringLiteral("0\t35\t")), 10);
    EXPECT_EQ(firstSecond(QStringLiteral("AE_SetFileName"), QStringLiteral("/m/b.wav")), 20);
    EXPECT_EQ(firstSecond(QStringLiteral("AE_SetVolume"), QStringLiteral("0\t60\t")), 20);
    EXPECT_EQ(firstSecond(QStringLiteral("AE_SetFileName"), QStringLiteral("/m/c.wav")), 30);
    EXPECT_EQ(firstSecond(QStringLiteral("AE_SetVolume"), QStringLiteral("0\t70\t")), 30);
    // The track stops after the 2 s chosen, not at its end 5 s on.
    int stop = -1;
    for (int second = 11; second < 20 && stop < 0; ++second) {
        if (callsAt[second].join(u'\n').contains(QStringLiteral("AE_Stop")))
            stop = second;
    }
    EXPECT_GE(stop, 11);
    EXPECT_LE(stop, 12);
    // The loading's all-off, then each row's lead and close.
    EXPECT_EQ(sim.entries("frame").size(), 7u);
    EXPECT_EQ(Module1().PlainRow, -1);
}

// Player 0 taken from a scheduled playlist by the editor: the playlist ends at once as a row's
// end ends it (its closing frame, PlainRow -1) and the next row runs at its time.
class FrmGridTakesPlayerZero : public FrmGridOnAir, public ::testing::WithParamInterface<bool>
{
};

TEST_P(FrmGridTakesPlayerZero, TheInterruptedPlaylistEndsCleanly)
{
    const bool preview = GetParam();
    const QByteArray allOff = AllOffFrame();
    m_folder.text(QStringLiteral("data/name.dat"), QStringLiteral("\"校园广播\",\"信息中心\",\"广播控制台\"\n"));
    m_folder.text(QStringLiteral("data/xtsz.dat"), QStringLiteral("2,5,1\n"));
    m_folder.zones({QStringLiteral("教学楼")}, {QStringLiteral(",0,1,")});
    m_folder.table(QStringLiteral("t"));
    m_folder.day(QStringLiteral("t"), kDay,
                 {Row(QStringLiteral("080010000000"), QStringLiteral("铃"), QStringLiteral("0"), {},
                      QStringLiteral("/m/a.wav"), QStringLiteral("5"), Mask({3})),
                  Row(QStringLiteral("080020000000"), QStringLiteral("课"), QStringLiteral("0"), {},
                      QStringLiteral("/m/b.wav"), QStringLiteral("1"), Mask({4}))});
    // The editor on another table, whose one row is a track.
    m_folder.text(QStringLiteral("table/days/e%1.dat").arg(kDay.dayOfWeek() % 7),
                  u'[' + WeekdayName(kDay.dayOfWeek() % 7) + QStringLiteral("]\nnum=1\n%1-1=").arg(kDay.dayOfWeek() % 7)
                      + GridRow(QStringLiteral("090000000000"), QStringLiteral("c"))
                            .text()
                            .replace(QStringLiteral("/srv/ring/c.wav"), QStringLiteral("/m/c.wav"))
                      + u'\n');
    WireConsole();

    SimProcess sim;
    m_folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\nCOM1=%1\n").arg(sim.linePath()));
    m_clock.setNow(QDateTime(kDay, QTime(8, 0, 5)));
    Form<FrmPlay>();
    FrmMain& w = Form<FrmMain>();
    ASSERT_EQ(w.rows().DayRows, 2);
    FrmPlayPort player;
    ScriptedPrompts prompts;
    ScriptedFileChooser files;
    FrmGridLogic editor(player, prompts, files);
    editor.Form_Load(QStringLiteral("e"), kDay.dayOfWeek() % 7);

    for (int second = 6; second <= 11; ++second)
        step(w);
    ASSERT_EQ(Module1().PlainRow, 0) << "the first row plays";
    const std::size_t framesBefore = sim.entries("frame").size();
    if (preview) {
        editor.Text1_Change(QStringLiteral("/m/c.wav"));
        editor.Command5_Click();
    } else {
        editor.Command8_Click(); // shows the row: its track is measured on player 0
    }
    EXPECT_EQ(Module1().PlainRow, -1);
    EXPECT_FALSE(w.scheduler().TimerPlay().isActive());
    // The close goes out at once (not when the 5 s track would have ended), and only once.
    auto frames = [&] { return Frames(sim); };
    ASSERT_EQ(frames().size(), framesBefore + 1);
    EXPECT_EQ(frames().back(), allOff);
    for (int second = 12; second <= 18; ++second)
        step(w);
    EXPECT_EQ(frames().size(), framesBefore + 1);

    // The next row runs at its time.
    const qsizetype before = m_folder.logLines().size();
    for (int second = 19; second <= 20; ++second)
        step(w);
    EXPECT_TRUE(CallsFrom(before).join(u'\n').contains(QStringLiteral("/m/b.wav")));
    const auto after = sim.entries("frame");
    ASSERT_GE(after.size(), framesBefore + 2);
    const auto& lead = after[framesBefore + 1].bytes;
    EXPECT_NE(QByteArray(reinterpret_cast<const char*>(lead.data()), qsizetype(lead.size())), allOff) << "its lead";
    Ports().reset();
}

INSTANTIATE_TEST_SUITE_P(MeasureOrPreview, FrmGridTakesPlayerZero, ::testing::Bool(),
                         [](const auto& testCase) { return testCase.param ? "Preview" : "Measurement"; });

// The same at the end of a day: a track that would have played on past midnight no longer holds
// the day change up, and the next date's first row runs at its own second.
TEST_F(FrmGridOnAir, AMeasurementJustBeforeMidnightLetsTheNextDayRunOnTime)
{
    const QDate next = kDay.addDays(1);
    m_folder.text(QStringLiteral("data/name.dat"), QStringLiteral("\"校园广播\",\"信息中心\",\"广播控制台\"\n"));
    m_folder.text(QStringLiteral("data/xtsz.dat"), QStringLiteral("2,5,1\n"));
    m_folder.zones({QStringLiteral("教学楼")}, {QStringLiteral(",0,1,")});
    m_folder.table(QStringLiteral("t"));
    m_folder.day(QStringLiteral("t"), kDay,
                 {Row(QStringLiteral("235955000000"), QStringLiteral("晚"), QStringLiteral("0"), {},
                      QStringLiteral("/m/long.wav"), QStringLiteral("30"), Mask({3}))});
    m_folder.day(QStringLiteral("t"), next,
                 {Row(QStringLiteral("000005000000"), QStringLiteral("晨"), QStringLiteral("0"), {},
                      QStringLiteral("/m/b.wav"), QStringLiteral("1"), Mask({4}))});
    const int weekday = kDay.dayOfWeek() % 7;
    m_folder.text(QStringLiteral("table/days/e%1.dat").arg(weekday),
                  u'[' + WeekdayName(weekday) + QStringLiteral("]\nnum=1\n%1-1=").arg(weekday)
                      + GridRow(QStringLiteral("090000000000"), QStringLiteral("c"))
                            .text()
                            .replace(QStringLiteral("/srv/ring/c.wav"), QStringLiteral("/m/c.wav"))
                      + u'\n');
    WireConsole();

    SimProcess sim;
    m_folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\nCOM1=%1\n").arg(sim.linePath()));
    m_clock.setNow(QDateTime(kDay, QTime(23, 59, 50)));
    Form<FrmPlay>();
    FrmMain& w = Form<FrmMain>();
    FrmPlayPort player;
    ScriptedPrompts prompts;
    ScriptedFileChooser files;
    FrmGridLogic editor(player, prompts, files);
    editor.Form_Load(QStringLiteral("e"), weekday);

    for (int second = 51; second <= 57; ++second)
        step(w);
    ASSERT_EQ(Module1().PlainRow, 0) << "the last row of the day plays";
    editor.Command8_Click(); // shows the editor's row: its track is measured on player 0
    EXPECT_EQ(Module1().PlainRow, -1);

    int started = -1; // the second of the new day at which b.wav was named to the player
    for (int attempt = 0; attempt < 10 && started < 0; ++attempt) {
        const qsizetype before = m_folder.logLines().size();
        step(w);
        if (CallsFrom(before).join(u'\n').contains(QStringLiteral("/m/b.wav")))
            started = m_clock.now().date() == next ? m_clock.now().time().second() : -2;
    }
    EXPECT_EQ(w.rows().LoadedDate, next);
    EXPECT_EQ(started, 5);
    Ports().reset();
}
