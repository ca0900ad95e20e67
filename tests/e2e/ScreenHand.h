#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

class QWidget;

namespace halvista::e2e {

// The operator's hand through the X server (xdotool, which sends through the XTest extension as
// a real mouse does, and the window manager's requests), for tests run under
// tests/support/on-openbox: where the windows lie decides who gets a click.

// Runs xdotool and returns its output; nothing when it failed. It waits without the event loop:
// a click it sends that opens a modal window must not open it inside this wait, but where the
// hand's next step expects it.
std::optional<QString> Xdotool(const QStringList& args);

// A place on the screen in the X server's pixels.
QStringList ScreenPoint(QPoint global);

// A left click at a place on the screen: the window manager's stacking decides who gets it.
bool ClickScreen(QPoint global);

// The window's id as xdotool takes it.
QString WindowId(const QWidget& window);

// A window without a frame (the player window) moved as a window manager moves it, as an
// operator drags it anywhere, even while a modal dialog blocks its own face; returns once it lies
// at `topLeft` and knows it.
bool MoveFramelessWindow(const QWidget& window, QPoint topLeft);

// Where the X server has the top-level window's inside, in the screen's logical pixels; nothing
// when it cannot be asked.
std::optional<QRect> WindowOnScreen(const QWidget& window);

// Waits until the window knows the place the X server has it at. A window manager places and
// moves a window in the server first and tells the window after; a hand aims at what the screen
// shows, and a place reckoned from the window's old one would click beside the button.
bool WaitPlaced(const QWidget& window, int timeoutMs = 5000);

// The console's window that took the last press of the mouse from the window system; a press on
// a window that a modal dialog blocks reaches none.
class PressWatch final : public QObject
{
public:
    PressWatch();
    ~PressWatch() override;
    void clear() { m_window.clear(); }
    QString window() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_window;
};

// A modal window that stays open longer than `stuckMs` (a question the hand did not expect, as
// from a click that reached the wrong button) fails the test and is closed: it would otherwise
// hold the run in its own event loop until the test's time is up, with nothing said.
class StuckModalGuard final
{
public:
    explicit StuckModalGuard(qint64 stuckMs);
    StuckModalGuard(const StuckModalGuard&) = delete;
    StuckModalGuard& operator=(const StuckModalGuard&) = delete;

private:
    QTimer m_timer;
    QPointer<QWidget> m_last;
    QElapsedTimer m_since;
};

} // namespace halvista::e2e
