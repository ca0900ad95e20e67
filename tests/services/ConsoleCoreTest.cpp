// The console core owns what the console shares: the accessors reach its members, the ports start
// with its real objects, and a window's kept state lives in its registry across unloads.
#include "services/ConsoleCore.h"

#include "TestClock.h"
#include "WaitFor.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvista {
namespace {

TEST(ConsoleCore, AccessorsReachItsMembers)
{
    ConsoleCore& core = ConsoleCore::current();
    // Addresses are compared, not values, so an accessor that returned an equal copy or a second
    // instance would fail.
    const struct
    {
        const char* name;
        const void* reached;
        const void* member;
    } cases[] = {
        {"Module1", &Module1(), &core.module1},
        {"StateImage", &StateImage(), &core.stateImage},
        {"FrameSender", &FrameSender::instance(), &core.frameSender},
        {"AmbrelBinding", &AmbrelBinding::instance(), &core.ambrel},
        {"Ports", &Ports(), &core.ports},
        {"WindowRegistry", &WindowRegistry::instance(), &core.windows},
        {"ConsolePlayer", &ConsolePlayer(), &core.playerPort},
        {"ConsolePrompts", &ConsolePrompts(), &core.promptsForwarder},
        {"ConsoleFileChooser", &ConsoleFileChooser(), &core.fileChooserForwarder},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.reached, c.member) << c.name;
    // The sender sends the core's image and keeps LinkOn in its shared variables.
    EXPECT_EQ(&core.frameSender.image(), &core.stateImage);
    // Holds only while the shared image is all off, so a test that changes it has to put it back.
    EXPECT_EQ(StateFrame(), AllOffFrame());
    core.frameSender.setLinkOn(true);
    EXPECT_TRUE(core.module1.LinkOn);
    // The core outlives this test, so the link is switched off again for those that follow.
    core.frameSender.setLinkOn(false);
}

TEST(ConsoleCore, PortsStartWithItsRealObjectsAndGoBackToThem)
{
    ConsoleCore& core = ConsoleCore::current();
    ConsolePorts& ports = core.ports;
    // Captures by reference, so each call looks at the pointers as they are at that moment.
    auto real = [&] {
        return ports.player == &core.playerPort && ports.prompts == &core.dialogs
               && ports.fileChooser == &core.fileDialog && ports.power == &core.logind
               && ports.fileWrites == &core.fileWrites;
    };
    EXPECT_TRUE(real());
    // All five ports are cleared, so a port that reset() forgot would stay null and keep real()
    // false.
    ports.prompts = nullptr;
    ports.fileChooser = nullptr;
    ports.power = nullptr;
    ports.player = nullptr;
    ports.fileWrites = nullptr;
    EXPECT_FALSE(real());
    ports.reset();
    EXPECT_TRUE(real());
}

TEST(ConsoleCore, ATestClockIsInForceWhileInstalled)
{
    const QDateTime wall(QDate(2026, 12, 14), QTime(6, 0));
    {
        test::TestClock clock(wall, 5);
        clock.install();
        EXPECT_EQ(&CurrentClock(), &clock);
        EXPECT_EQ(CurrentClock().now(), wall);
        EXPECT_EQ(ConsoleCore::current().clock().tickMs(), 5u);
    }
    // The test clock was destroyed at the end of the block, so it must have been taken out of
    // force by then, or this call would go through a dangling pointer.
    EXPECT_NE(CurrentClock().now(), wall);
}

TEST(ConsoleCoreDeathTest, ASecondCoreIsRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH({ ConsoleCore second; }, "a second console core");
}

// What a probe window keeps, with a log of when it is made and destroyed.
std::vector<std::string> g_keptLog;

// Each N makes a distinct type. The registry keeps one object per type, so the numbers give the
// tests separate objects and tell them apart in the log.
template <int N>
struct Remembered
{
    Remembered() { g_keptLog.push_back("made " + std::to_string(N)); }
    ~Remembered() { g_keptLog.push_back("gone " + std::to_string(N)); }
    int value = 0;
};

class ProbeWindow : public QWidget
{
public:
    ProbeWindow() : kept(Kept<Remembered<1>>()) {}
    // A reference into the registry, not a member object: destroying the window leaves the value
    // alone.
    Remembered<1>& kept;
};

TEST(KeptState, OutlivesTheWindowsUnloads)
{
    g_keptLog.clear();
    ProbeWindow& first = Form<ProbeWindow>();
    first.kept.value = 7;
    // QPointer turns null when the widget is destroyed. A raw address could be given out again to
    // the second window and make the two look the same.
    QPointer<QWidget> unloaded(&first);
    Unload<ProbeWindow>();
    ASSERT_FALSE(IsLoaded<ProbeWindow>());

    ProbeWindow& second = Form<ProbeWindow>();
    EXPECT_NE(static_cast<QWidget*>(&second), unloaded.data()) << "a fresh window";
    EXPECT_EQ(second.kept.value, 7);
    EXPECT_EQ(&second.kept, &ConsoleCore::current().windows.kept<Remembered<1>>());
    // One entry means the object was made once, for the first window, and neither destroyed nor
    // made again for the second.
    EXPECT_EQ(g_keptLog, (std::vector<std::string>{"made 1"}));
    Unload<ProbeWindow>();
    test::Pump(10);
}

TEST(KeptState, MadeAtFirstReferenceAndGoneWithTheRegistryLastFirst)
{
    g_keptLog.clear();
    {
        // A registry of the test's own, so its end can be watched while the core's registry lives
        // on.
        WindowRegistry registry;
        EXPECT_TRUE(g_keptLog.empty());
        Remembered<2>& two = registry.kept<Remembered<2>>();
        Remembered<3>& three = registry.kept<Remembered<3>>();
        // Asking again returns the same objects and adds nothing to the log.
        EXPECT_EQ(&registry.kept<Remembered<2>>(), &two);
        EXPECT_EQ(&registry.kept<Remembered<3>>(), &three);
        EXPECT_EQ(g_keptLog, (std::vector<std::string>{"made 2", "made 3"}));
    }
    // The objects go in the reverse of the order they were made: 3 was made last and goes first.
    EXPECT_EQ(g_keptLog, (std::vector<std::string>{"made 2", "made 3", "gone 3", "gone 2"}));
}

} // namespace
} // namespace halvista
