#pragma once

#include "OnAirRig.h"
#include "TestClock.h"

#include "services/Clock.h"
#include "services/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QString>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace halvista::e2e {

// The whole console in the test's own process: a program folder with the built audio library
// and the demo's data (an OnAirRig folder with the demo laid over it), controller-sim as COM1,
// and the console's own start-up with the splash cut short. The operator's hands are Qt Test
// events on the windows' controls, found by their design names.
class ConsoleRig
{
public:
    // Lays the folder; problem() says whether it went wrong. The demo's settings stay but for
    // the zones' lead, which a case may shorten to keep its rows close together.
    explicit ConsoleRig(int leadSeconds = kDemoLeadSeconds);
    static constexpr int kDemoLeadSeconds = 10;
    ~ConsoleRig();
    ConsoleRig(const ConsoleRig&) = delete;
    ConsoleRig& operator=(const ConsoleRig&) = delete;

    OnAirRig& air() { return m_air; }
    QString app() const { return m_air.app(); }
    // Why laying or starting failed; empty when all went well.
    QString problem() const { return m_problem; }

    // Makes `clock` the console's clock until the rig ends.
    void installClock(std::unique_ptr<test::TestClock> clock);

    // Starts controller-sim (with `controllerArgs`) and the console, and waits until the main
    // window shows and the controller search has sent its all-off frame.
    bool start(const QStringList& controllerArgs = {});

    // A loaded, visible window of the console.
    template <class W>
    W* window() const
    {
        if (!IsLoaded<W>())
            return nullptr;
        W& w = Form<W>();
        return w.isVisible() ? &w : nullptr;
    }
    // Waits until the window is loaded and visible.
    template <class W>
    W* waitWindow(int timeoutMs = 5000) const
    {
        W* found = nullptr;
        waitUntil([&] { return (found = window<W>()) != nullptr; }, timeoutMs);
        return found;
    }

    // The main window's menu entry with this design name, triggered as a click on it does;
    // false when it is missing or disabled.
    bool menu(const QString& name) const;

    // Operator actions on controls.
    static void click(QAbstractButton* button);
    static void type(QLineEdit* box, const QString& text); // replaces the box's text
    // Opens the list and clicks the item, as the operator picks one; false when it is missing.
    static bool choose(QComboBox* combo, const QString& item);
    static bool clickItem(QListWidget* list, const QString& text);
    static bool clickItem(QListWidget* list, int row);
    // Clicks the tab's caption on the strip; false when the tab is missing or not selected after.
    static bool clickTab(QTabWidget* tabs, int index);

    // Runs the event loop until `condition` holds or the time is up.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs);
    // Runs the event loop until the monotonic clock passes `monoMs`.
    static void runUntil(double monoMs);

private:
    OnAirRig m_air;
    QString m_problem;
    std::unique_ptr<test::TestClock> m_clock;
    bool m_started = false;
};

// A child control of a window by its design name.
template <class T>
T* Control(QWidget* window, const QString& name)
{
    return window ? window->findChild<T*>(name) : nullptr;
}

} // namespace halvista::e2e
