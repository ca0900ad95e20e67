// Start-up: program folder, Delay, the splash, the window registry and Main's order.
#include "formats/AppPaths.h"
#include "services/Clock.h"
#include "services/ConsoleCore.h"
#include "services/Delay.h"
#include "services/Form3.h"
#include "services/Main.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include "ProgramFolder.h"
#include "TestClock.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace halvista {
namespace {

// The clock moves 7 ms at each reading, so the wait ends on a multiple of 7. The one multiple that
// satisfies both bounds is 143 * 7 = 1001.
TEST(DelayTest, LastsItsFullLengthAcrossTheTickWrap)
{
    const std::uint32_t start = 0xFFFFFF00u; // wraps 256 ms in
    test::TestClock clock({}, start);
    clock.stepEveryRead(7);
    clock.install();
    Delay(1000);
    clock.uninstall();
    // Unsigned subtraction carries over the wrap: a last tick of 745 less 0xFFFFFF00 gives 1001
    // modulo 2^32.
    const std::uint32_t waited = clock.lastTick() - start;
    EXPECT_GE(waited, 1000u);
    // Overshoot stays below one reading step, so Delay has to stop at the first reading that
    // reaches the length.
    EXPECT_LT(waited, 1000u + 7u);
}

// A tick read in whole milliseconds at another phase than the start's gains up to a millisecond
// it has not waited; the wait must still last its full length, to the microsecond.
TEST(DelayTest, LastsItsFullLengthFromAnyPhaseOfTheMillisecond)
{
    struct Case
    {
        const char* what;
        std::uint32_t startMs;
        std::uint32_t phaseUs;
        std::uint32_t readStepUs;
        std::int32_t ms;
    };
    const std::vector<Case> cases{
        {"readings a quarter millisecond apart", 1000, 999, 250, 20},
        {"readings a quarter millisecond apart across the wrap", 0xFFFFFFFFu, 999, 250, 20},
        {"readings at odd phases across the wrap", 0xFFFFFFF0u, 700, 333, 30},
        {"readings ten microseconds apart", 1000, 999, 10, 1},
        {"readings in whole milliseconds keep the start's phase", 1000, 999, 1000, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestClock clock({}, c.startMs);
        clock.setPhaseUs(c.phaseUs).stepEveryReadUs(c.readStepUs).install();
        // Widened to 64 bits before multiplying, since the microseconds of a late start do not fit
        // 32. In the first case the start is 1000999 us and readings come 250 us apart. Reading 77
        // is at 1020249 us, which in whole milliseconds is already 1020 - 1000 = 20, yet just
        // 19250 us have passed.
        const std::uint64_t start = std::uint64_t(c.startMs) * 1000 + c.phaseUs;
        Delay(c.ms);
        clock.uninstall();
        const std::uint64_t waited = clock.lastTickUs() - start;
        EXPECT_GE(waited, std::uint64_t(c.ms) * 1000);
        // At most the reading that first sees the full length may lie beyond it, so the overshoot
        // stays under one step.
        EXPECT_LT(waited, std::uint64_t(c.ms) * 1000 + c.readStepUs);
    }
}

TEST(DelayTest, HandlesWaitingEventsOnceEvenForNoTime)
{
    for (int ms : {0, -5}) {
        bool handled = false;
        // The callback writes to a local of this loop pass, so it must run inside Delay, before
        // the pass ends. That happens if Delay processes events even when the length is zero or
        // negative.
        QTimer::singleShot(0, [&] { handled = true; });
        Delay(ms);
        EXPECT_TRUE(handled) << ms;
    }
}

TEST(DelayTest, LetsTimersRunWhileWaiting)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    // Measured on the tick Delay itself counts: a second timer of millisecond grain can read
    // 199 for a wait that the tick counter saw last 200.
    const std::uint32_t start = CurrentClock().tickMs();
    Delay(200);
    EXPECT_GE(CurrentClock().tickMs() - start, 200u);
    // Ten timeouts of 20 ms fit into 200 ms; asking for three leaves room for a slow or busy
    // machine while still failing if Delay blocks the event loop.
    EXPECT_GE(ticks, 3);
}

// A window that counts its loadings and unloadings the way a real window's handlers run.
int g_loads = 0;
int g_unloads = 0;

class ProbeWindow : public QWidget
{
public:
    // Runs while the registry is still handing out the window for the first time, so the instance
    // has to be registered before its load handler is called; otherwise the reference below would
    // start another load.
    void Form_Load()
    {
        ++g_loads;
        // A loading that refers to its own window must find this instance, not make another.
        EXPECT_EQ(&Form<ProbeWindow>(), this);
    }
    void Form_Unload() { ++g_unloads; }
};

TEST(WindowRegistryTest, LoadsAtFirstReferenceAndAfreshAfterUnload)
{
    // The counters are globals shared by the window tests, so each of those tests starts them from
    // zero.
    g_loads = g_unloads = 0;
    EXPECT_FALSE(IsLoaded<ProbeWindow>());
    ProbeWindow* first = &Form<ProbeWindow>();
    EXPECT_EQ(&Form<ProbeWindow>(), first);
    EXPECT_EQ(g_loads, 1);

    // A QPointer turns null when its object is destroyed, so it can still be asked after the raw
    // pointer has gone stale.
    QPointer<QWidget> old(first);
    Unload<ProbeWindow>();
    EXPECT_EQ(g_unloads, 1);
    EXPECT_FALSE(IsLoaded<ProbeWindow>());
    Unload<ProbeWindow>(); // unloading an unloaded window does nothing
    EXPECT_EQ(g_unloads, 1);
    // The registry reports the window as unloaded before this call; its destruction is checked
    // after pending deletions have been carried out.
    test::FinishDeletions();
    EXPECT_TRUE(old.isNull()) << "an unloaded window is destroyed";

    // A reference after the unload builds a new instance and runs Form_Load again, hence the
    // second loading.
    Form<ProbeWindow>();
    EXPECT_EQ(g_loads, 2);
    Unload<ProbeWindow>();
}

TEST(WindowRegistryTest, AModalPlainWindowReturnsWhenItUnloadsItself)
{
    g_loads = g_unloads = 0;
    bool wasModal = false;
    // Set up before ShowModal, which does not return until the window is unloaded; the timer fires
    // in the event loop that runs meanwhile. Without the Unload in it the test would hang.
    QTimer::singleShot(50, [&] {
        wasModal = QApplication::activeModalWidget() == &Form<ProbeWindow>();
        Unload<ProbeWindow>();
    });
    ShowModal<ProbeWindow>();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(g_unloads, 1);
    EXPECT_FALSE(IsLoaded<ProbeWindow>());
}

TEST(SplashTest, PictureFromTheDataFolderAndAMissingOneIsIgnored)
{
    test::ProgramFolder folder;
    // Has to come before the first reference to Form3, because the splash looks for its picture
    // under this folder when it loads.
    SetAppDir(folder.path());

    folder.writeFile("data/DESTFILE", "not a picture");
    EXPECT_FALSE(Form<Form3>().hasPicture());
    // The next reference must load the splash afresh, or it would keep the result of the
    // unreadable file.
    Unload<Form3>();

    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // The file name has no extension from which Qt could tell the format, so it is named here.
    picture.save(folder.dataPath("DESTFILE"), "PNG");
    Form3& splash = Form<Form3>();
    EXPECT_TRUE(splash.hasPicture());
    EXPECT_EQ(splash.size(), QSize(64, 40));
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    Unload<Form3>();
}

TEST(MainTest, SplashForThreeSecondsThenPlayerThenMainWindow)
{
    // Clears what earlier tests left behind, so the values checked at the end are those that Main
    // sets.
    Module1() = SharedState{};
    std::vector<std::string> steps;
    QElapsedTimer elapsed;
    bool splashSeen = false;
    // Fires halfway through the splash, while Main is waiting. IsLoaded is asked first because
    // Form<Form3>() would itself load the window and make the check pass by accident.
    QTimer::singleShot(kSplashMs / 2, [&] { splashSeen = IsLoaded<Form3>() && Form<Form3>().isVisible(); });

    elapsed.start();
    // The two callbacks take the place of the real windows and note the order in which Main calls
    // them.
    Main(ConsoleCore::current(), StartupWindows{
                                     [&] {
                                         steps.push_back("player");
                                         EXPECT_GE(elapsed.elapsed(), kSplashMs);
                                         EXPECT_FALSE(IsLoaded<Form3>())
                                             << "the splash is gone before the player window loads";
                                     },
                                     [&] { steps.push_back("main"); },
                                 });

    EXPECT_TRUE(splashSeen);
    EXPECT_EQ(steps, (std::vector<std::string>{"player", "main"}));
    const SharedState& state = Module1();
    // The splash test points AppDir at its own temporary folder, so when it ran earlier in the
    // same process this shows that Main sets the folder itself.
    EXPECT_EQ(AppDir(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(state.OffCountdown, 60);
    EXPECT_EQ(state.SpanRow, -1);
    EXPECT_EQ(state.PlainRow, -1);
    EXPECT_TRUE(state.PickDone);
    EXPECT_FALSE(state.InsertOn);
    EXPECT_EQ(state.PlayFrom, 1);
    EXPECT_EQ(state.InptOK, 0);
    EXPECT_EQ(state.LeadSeconds, 0);
}

} // namespace
} // namespace halvista
