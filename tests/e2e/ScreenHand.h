#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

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

} // namespace halvista::e2e
