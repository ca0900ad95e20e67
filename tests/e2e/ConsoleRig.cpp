/*
 * Runs the console inside the test process against a simulated controller, and drives it as an
 * operator would. The constructor lays out a program folder, installClock can put in a test clock,
 * and start launches the controller and then the console, waiting until the window shows and the
 * controller has received a frame. A failed step leaves its reason in m_problem, and start refuses
 * to run after a failed set-up. The destructor closes the console before it removes the clock.
 */
#include "ConsoleRig.h"

#include "Hand.h"
#include "UnloadNow.h"

#include "services/ConsoleCore.h"
#include "services/ConsolePorts.h"

#include "Startup.h"
#include "main/FrmMain.h"
#include "main/MainMenus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace halvista::e2e {

ConsoleRig::ConsoleRig(int leadSeconds) : m_air(leadSeconds)
{
    if (!m_air.valid()) {
        m_problem = QStringLiteral("no temporary program folder");
        return;
    }
    QProcess lay;
    // Merged so that the problem text below also holds what the script wrote to its error output.
    lay.setProcessChannelMode(QProcess::MergedChannels);
    lay.start(QStringLiteral("bash"), {QStringLiteral(DEMO_LAY_FOLDER), app()});
    // The wait is false on a timeout and also when bash could not be started.
    if (!lay.waitForFinished(60000) || lay.exitStatus() != QProcess::NormalExit || lay.exitCode() != 0)
        m_problem = QStringLiteral("demo/lay-folder failed: ") + QString::fromUtf8(lay.readAll());
    // Written after the folder is laid, so that laying it cannot replace this lead time.
    if (leadSeconds != kDemoLeadSeconds)
        m_air.writeData(QStringLiteral("data/xtsz.dat"), QStringLiteral("0,15,%1\n").arg(leadSeconds));
}

ConsoleRig::~ConsoleRig()
{
    if (m_started && IsLoaded<FrmMain>()) {
        // The operator's exit, without ending the test's process.
        Ports().endProgram = [](int) {};
        menu(QStringLiteral("miExit"));
        Unload<FrmMain>();
        Ports().reset();
    }
    // Handling events can queue further deletions, which a single round would leave behind.
    for (int i = 0; i < 3; ++i) {
        test::FinishDeletions();
        QCoreApplication::processEvents();
    }
    // Comes last, so the console's closing still runs on the test clock.
    if (m_clock)
        m_clock->uninstall();
}

void ConsoleRig::installClock(std::unique_ptr<test::TestClock> clock)
{
    m_clock = std::move(clock);
    m_clock->install();
}

bool ConsoleRig::start(const QStringList& controllerArgs)
{
    if (!m_problem.isEmpty())
        return false;
    if (!m_air.startController(controllerArgs)) {
        m_problem = QStringLiteral("controller-sim did not start");
        return false;
    }
    StartupSettings settings;
    settings.appDir = app();
    settings.splashMs = 0;
    // Set before the launch, so a start that fails halfway still has its window unloaded by the
    // destructor.
    m_started = true;
    if (!StartConsole(ConsoleCore::current(), settings)) {
        m_problem = QStringLiteral("the console left no window");
        return false;
    }
    // IsLoaded is tested first, so Form is asked only for a window that exists.
    if (!waitUntil([] { return IsLoaded<FrmMain>() && Form<FrmMain>().isVisible(); }, 10000)) {
        m_problem = QStringLiteral("the main window did not show");
        return false;
    }
    // The search ends with its all-off frame on the found controller.
    if (!waitUntil([this] { return !m_air.frames().empty(); }, 15000)) {
        m_problem = QStringLiteral("the controller search sent nothing");
        return false;
    }
    return true;
}

bool ConsoleRig::menu(const QString& name) const
{
    if (!IsLoaded<FrmMain>())
        return false;
    // False means nothing was triggered: the window is not loaded, the name is unknown or the
    // entry is disabled.
    QAction* entry = Form<FrmMain>().menus().action(name);
    if (!entry || !entry->isEnabled())
        return false;
    entry->trigger();
    return true;
}

// The operator's hand is the one all window tests use.
void ConsoleRig::click(QAbstractButton* button)
{
    test::ClickWidget(button);
}

void ConsoleRig::type(QLineEdit* box, const QString& text)
{
    test::TypeInto(box, text);
}

bool ConsoleRig::choose(QComboBox* combo, const QString& item)
{
    return test::ChooseEntry(combo, item);
}

bool ConsoleRig::clickItem(QListWidget* list, int row)
{
    return test::ClickRow(list, row);
}

bool ConsoleRig::clickItem(QListWidget* list, const QString& text)
{
    return test::ClickRow(list, text);
}

bool ConsoleRig::clickTab(QTabWidget* tabs, int index)
{
    return test::ClickTab(tabs, index);
}

bool ConsoleRig::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The condition is tested before the time, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (elapsed.hasExpired(timeoutMs))
            return false;
        // Runs the event loop while waiting; a plain sleep would stop the console that the
        // condition depends on.
        QTest::qWait(10);
    }
    return true;
}

void ConsoleRig::runUntil(double monoMs)
{
    // Waits in short steps and reads the clock again after each. With 120 ms left at real speed
    // the steps are about 51, 51 and 19 ms; the added 1 keeps a remainder such as 0.4 from
    // becoming a wait of 0.
    while (MonoMs() < monoMs)
        QTest::qWait(int(std::min(50.0, monoMs - MonoMs()) + 1));
}

} // namespace halvista::e2e
