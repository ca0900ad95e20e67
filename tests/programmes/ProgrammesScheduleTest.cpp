// The common-programme editor and manual control against the main window's real scheduler, wired
// as the console wires it: a programme saved in the editor plays at its row's start as saved;
// while manual control is open no row starts, and after it closes the schedule goes on from the
// current second and the rows it missed stay missed.
#include "OnAirTest.h"
#include "UnloadNow.h"

#include "Wiring.h"
#include "formats/CommonProgramme.h"
#include "main/FrmMain.h"
#include "main/MainMenus.h"
#include "programmes/FrmSD.h"
#include "programmes/FrmcyProgrammes.h"
#include "services/Clock.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

namespace halvista::test {
namespace {

// Every row time and clock value below falls on this one day, the only one given a day file.
const QDate kDay(2026, 12, 16);

// Each test starts at 08:00:00 with two rows waiting, at 08:00:10 and 08:00:30. SetUp only
// prepares files and state. The tests load the windows themselves, so they can still change the
// day's rows or add the port file first.
class ProgrammesScheduleTest : public OnAirTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function returns from that function only; the macro
        // makes SetUp stop as well. The numbers after the paths are lengths in milliseconds.
        ASSERT_NO_FATAL_FAILURE(
            startOnAir(QStringLiteral("device 系统默认输出\nfile /m/a.wav 2000\nfile /m/b.wav 2000\n"
                                      "file /m/main.wav 3000\nfile /m/second.wav 2000\n")));
        WireConsole();

        m_folder.text(QStringLiteral("data/name.dat"), QStringLiteral("\"校园广播\",\"信息中心\",\"广播控制台\"\n"));
        m_folder.text(QStringLiteral("data/xtsz.dat"), QStringLiteral("2,5,0\n"));
        m_folder.zones({QStringLiteral("教学楼")}, {QStringLiteral(",0,1,")});
        m_folder.table(QStringLiteral("t"));
        m_folder.day(QStringLiteral("t"), kDay,
                     {Row(QStringLiteral("080010000000"), QStringLiteral("早"), QStringLiteral("0"), {},
                          QStringLiteral("/m/a.wav"), QStringLiteral("2"), Mask({3})),
                      Row(QStringLiteral("080030000000"), QStringLiteral("晚"), QStringLiteral("0"), {},
                          QStringLiteral("/m/b.wav"), QStringLiteral("2"), Mask({4}))});
        // The shared state is global and outlives a test, so it is rebuilt here; otherwise a row
        // left open by one test would show up in the next.
        Module1() = SharedState{};
        Module1().setStartValues();
        SetAppDir(m_folder.path());
        m_clock.setNow(QDateTime(kDay, QTime(8, 0, 0)));
    }

    void TearDown() override
    {
        // This runs after a failed ASSERT too, so a manual control window left open by an early
        // return is gone before the base class tears down the rest.
        Unload<FrmSD>();
        OnAirTest::TearDown();
    }
};

// The library calls of one kind, arguments only, in order.
QStringList Arguments(const MainFolder& folder, const QString& function)
{
    QStringList out;
    // Sections 1 to -2 drop the first and last tab-separated fields. A call of four fields keeps
    // its middle two, such as 0 and the quoted path.
    for (const QString& call : folder.calls(function))
        out << call.section(u'\t', 1, -2);
    return out;
}

TEST_F(ProgrammesScheduleTest, ACommonProgrammeSavedInTheEditorPlaysAtItsRowInItsOrder)
{
    FrmcyProgrammes programmes(CommonProgramme::path());
    programmes.load();
    ASSERT_FALSE(programmes.add(QStringLiteral("上课铃"), {}, {}));
    // The order is the reverse of the one in which the tracks are chosen below, so the result
    // cannot come from the order of the calls.
    programmes.setPlayOrder(0, PlayOrder::SecondaryFirst);
    // The lengths given here, 3 and 2 seconds, match the 3000 and 2000 ms that startOnAir declared
    // for these two files.
    ASSERT_TRUE(programmes.chooseTrack(0, FrmcyProgrammes::Track::Main, QStringLiteral("/m/main.wav"), 3).isEmpty());
    ASSERT_TRUE(
        programmes.chooseTrack(0, FrmcyProgrammes::Track::Secondary, QStringLiteral("/m/second.wav"), 2).isEmpty());
    ASSERT_TRUE(programmes.setVolume(0, FrmcyProgrammes::Track::Main, QStringLiteral("90")).isEmpty());
    ASSERT_TRUE(programmes.setVolume(0, FrmcyProgrammes::Track::Secondary, QStringLiteral("60")).isEmpty());
    ASSERT_TRUE(programmes.save()->ok());
    // This replaces the two rows of SetUp with one that names the programme instead of a file. It
    // has to come before the main window is loaded, and the DayRows check below confirms that the
    // single row was read.
    m_folder.day(QStringLiteral("t"), kDay,
                 {Row(QStringLiteral("080010000000"), QStringLiteral("铃"), QStringLiteral("1"),
                      QStringLiteral("上课铃"), QString(), QStringLiteral("0"), Mask({3}))});

    // The simulator comes first because its line path goes into the port file, which is written
    // before the windows are loaded.
    SimProcess sim;
    m_folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\nCOM1=%1\n").arg(sim.linePath()));
    Form<FrmPlay>();
    FrmMain& w = Form<FrmMain>();
    ASSERT_EQ(w.rows().DayRows, 1);
    // The row starts at 08:00:10 and its tracks last 2 + 3 seconds, so stopping at 08:00:25 leaves
    // about ten seconds for the gaps and the close.
    while (m_clock.now().time() < QTime(8, 0, 25))
        step(w);
    // The secondary track comes first, as saved, and the volumes below follow the same order: 60
    // belongs to second.wav and 90 to main.wav.
    EXPECT_EQ(Arguments(m_folder, QStringLiteral("AE_SetFileName")),
              (QStringList{"0\t\"/m/second.wav\"", "0\t\"/m/main.wav\""}));
    EXPECT_EQ(Arguments(m_folder, QStringLiteral("AE_SetVolume")), (QStringList{"0\t60", "0\t90"}));
    EXPECT_EQ(Module1().PlainRow, -1) << "the programme ended and the row closed";
}

TEST_F(ProgrammesScheduleTest, NoRowStartsWhileManualControlIsOpenAndMissedRowsStayMissed)
{
    SimProcess sim;
    m_folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\nCOM1=%1\n").arg(sim.linePath()));
    Form<FrmPlay>();
    FrmMain& w = Form<FrmMain>();
    ASSERT_EQ(w.rows().DayRows, 2);
    // Five steps leave the clock short of 08:00:10, so manual control opens before either row has
    // started.
    for (int s = 0; s < 5; ++s)
        step(w);

    w.menus().action(QStringLiteral("miSDKZ"))->trigger();
    ASSERT_TRUE(IsLoaded<FrmSD>());
    EXPECT_TRUE(Form<FrmSD>().isVisible());
    EXPECT_FALSE(w.scheduler().Tmain().isActive());
    EXPECT_EQ(w.panelText(1), QStringLiteral("手动状态"));
    // A switch-on by hand goes out on the main window's port and arms its status poll.
    const std::size_t framesBefore = sim.entries("frame").size();
    Form<FrmSD>().Command2->click();
    EXPECT_TRUE(w.scheduler().Trec().isActive());
    ASSERT_EQ(sim.entries("frame").size(), framesBefore + 1);
    EXPECT_EQ(sim.entries("frame").back().bytes.back(), 0x07);
    // The poll is fired by hand before the frames are counted again, so that anything it sends is
    // not taken for a frame of the row.
    Fire(w.scheduler().Trec());
    const std::size_t framesOpen = sim.entries("frame").size();
    // This carries the clock past the first row's start with the window still open; the second row
    // is ten seconds away.
    while (m_clock.now().time() < QTime(8, 0, 20))
        step(w);
    EXPECT_EQ(sim.entries("frame").size(), framesOpen) << "the row at 08:00:10 did not switch its zones";
    EXPECT_TRUE(m_folder.calls(QStringLiteral("AE_SetFileName")).isEmpty()) << "nor did it play";

    Form<FrmSD>().Command4->click();
    // The deferred deletion of the closed window has to run before IsLoaded can report it gone.
    FinishDeletions();
    EXPECT_FALSE(IsLoaded<FrmSD>());
    EXPECT_TRUE(w.scheduler().Tmain().isActive());
    EXPECT_EQ(w.panelText(1), QStringLiteral("自动状态"));
    // Ten seconds beyond the second row's start is enough for its 2-second track, and would also
    // show a late start of the first row.
    while (m_clock.now().time() < QTime(8, 0, 40))
        step(w);
    const QStringList opened = m_folder.calls(QStringLiteral("AE_SetFileName"));
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(opened.isEmpty());
    for (const QString& call : opened)
        EXPECT_TRUE(call.contains(QStringLiteral("/m/b.wav"))) << call.toStdString() << ": only the later row plays";
}

} // namespace
} // namespace halvista::test
