// The one player port of the console: the player window's logic reached directly, the window
// loaded at a call that needs it and left alone by the rest, and a test's stand-in taking
// every call instead.
#include "FakePlayerPort.h"
#include "ProgramFolder.h"
#include "StandInLibrary.h"
#include "UnloadNow.h"

#include "formats/AppPaths.h"
#include "services/AmbrelBinding.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"
#include "services/player/FrmPlayPort.h"

#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace halvista::test {
namespace {

// Drives each call of the player port through one shared table, twice: first with a fake installed
// in the ports, then with the real one. The fake run compares what was logged, the real run
// whether the window got loaded. A last test follows a single item through the loaded window and
// checks the library log, the timer and the visible labels.
struct PortCall
{
    const char* name;
    std::function<void(PlayerPort&)> call;
    // Empty means the call must log nothing, as for followerBusy.
    QString logged; // what the stand-in logs
    // Holds for the real port starting from an unloaded window; with the fake in place no row may
    // load it.
    bool loadsWindow;
};

// The queries check their answers inside the lambdas, so followerBusy false and measureSeconds 0
// must hold on both ports. The file is scripted with 10000, yet 0 is expected because no window is
// loaded for that call.
const std::vector<PortCall>& Calls()
{
    static const std::vector<PortCall> calls{
        {"ToPlay",
         [](PlayerPort& p) {
             p.ToPlay(PlayItem::fromItem({"/m/a.wav", "A", "1", "0", "80"}));
         },
         "ToPlay /m/a.wav,A,1,0,80", true},
        {"stopPlayer0", [](PlayerPort& p) { p.stopPlayer0(); }, "stopPlayer0", true},
        {"stopFollower", [](PlayerPort& p) { p.stopFollower(); }, "stopFollower", true},
        {"followerBusy", [](PlayerPort& p) { EXPECT_FALSE(p.followerBusy()); }, "", false},
        {"endInsert", [](PlayerPort& p) { p.endInsert(); }, "endInsert", true},
        {"showFrmPlay", [](PlayerPort& p) { p.showFrmPlay(); }, "showFrmPlay", true},
        {"hideFrmPlay", [](PlayerPort& p) { p.hideFrmPlay(); }, "hideFrmPlay", false},
        {"setPlayerName", [](PlayerPort& p) { p.setPlayerName("试听: 早操"); }, "name 试听: 早操", true},
        {"setPlayFrom", [](PlayerPort& p) { p.setPlayFrom(3); }, "PlayFrom 3", false},
        {"takePlayer0", [](PlayerPort& p) { p.takePlayer0(); }, "take", false},
        {"measureSeconds", [](PlayerPort& p) { EXPECT_EQ(p.measureSeconds("/m/a.wav"), 0); }, "measure /m/a.wav",
         false},
    };
    return calls;
}

class FrmPlayPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the helper would only leave the helper; the macro makes it end
        // SetUp too.
        ASSERT_NO_FATAL_FAILURE(m_standIn.loadOnFreshConsole(m_folder, "device 系统默认输出\nfile /m/a.wav 10000\n"));
    }
    void TearDown() override
    {
        UnloadNow<FrmPlay>();
        Ports().reset();
        AmbrelBinding::instance().unload();
        m_standIn.close();
    }

    ProgramFolder m_folder;
    StandInLibrary m_standIn;
};

TEST_F(FrmPlayPortTest, AStandInTakesEveryCallAndTheWindowStaysUnloaded)
{
    FakePlayerPort standIn;
    Ports().player = &standIn;
    for (const PortCall& c : Calls()) {
        SCOPED_TRACE(c.name);
        // Cleared per row, so each comparison sees that row's entry alone.
        standIn.calls.clear();
        c.call(ConsolePlayer());
        EXPECT_EQ(standIn.calls, c.logged.isEmpty() ? QStringList{} : QStringList{c.logged});
        EXPECT_FALSE(IsLoaded<FrmPlay>());
    }
    EXPECT_EQ(Module1().PlayFrom, 1) << "the stand-in's PlayFrom is its own";
}

TEST_F(FrmPlayPortTest, TheWindowLoadsExactlyAtTheCallsThatReachIt)
{
    for (const PortCall& c : Calls()) {
        SCOPED_TRACE(c.name);
        // Without this, a window loaded by an earlier row such as ToPlay would still be there at
        // hideFrmPlay and fail its false.
        Unload<FrmPlay>();
        c.call(ConsolePlayer());
        EXPECT_EQ(IsLoaded<FrmPlay>(), c.loadsWindow);
    }
    // The 3 comes from the setPlayFrom row and outlives the unloads of the rows after it, since it
    // is kept in the shared state.
    EXPECT_EQ(Module1().PlayFrom, 3);
}

TEST_F(FrmPlayPortTest, CallsReachTheWindowsLogicAndItsFaceFollows)
{
    PlayerPort& port = ConsolePlayer();
    port.ToPlay(PlayItem::fromItem({"/m/a.wav", "A", "1", "0", "80"}));
    // ToPlay has already loaded the window, and nothing below unloads it, so the reference stays
    // good to the end.
    FrmPlay& window = Form<FrmPlay>();
    EXPECT_EQ(m_folder.calls(QStringLiteral("AE_SetFileName")).size(), 1);
    EXPECT_TRUE(port.followerBusy());
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Lalname->text(), window.logic().Face().Lalname);

    port.stopFollower();
    EXPECT_FALSE(port.followerBusy());
    EXPECT_FALSE(window.Timer1->isActive());

    port.setPlayerName(QStringLiteral("试听: 早操"));
    EXPECT_EQ(window.Lalname->text(), QStringLiteral("试听: 早操"));

    port.stopPlayer0();
    EXPECT_EQ(window.logic().Face().buttons[0], FrmPlayFace::Button::Stop);
    EXPECT_FALSE(m_folder.calls(QStringLiteral("AE_Stop")).isEmpty());

    port.showFrmPlay();
    EXPECT_TRUE(window.isVisible());
    port.hideFrmPlay();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(IsLoaded<FrmPlay>()) << "hidden, the window stays loaded";
}

} // namespace
} // namespace halvista::test
