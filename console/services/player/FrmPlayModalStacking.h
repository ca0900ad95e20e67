#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace halvista {

// Keeps the console's modal windows above the always-on-top player window. A modal window that
// shows while the player window (or any other window that stays on top) is shown comes up in
// the top layer as well, newest above, and leaves it when it hides; when the player window comes
// back while modal windows are open (shown, restored from minimised, by the console or the
// window manager), they come into the top layer above it, newest on top. So the player window
// never covers a dialog's buttons, and both stay above the main window. Installed on the
// application for as long as the player window is loaded.
class FrmPlayModalStacking final : public QObject
{
public:
    explicit FrmPlayModalStacking(QWidget& player);
    ~FrmPlayModalStacking() override;

    // The modal windows it holds in the top layer now.
    std::vector<QWidget*> raised() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shown(QWidget& window);
    void hidden(QWidget& window);
    void playerChanged();
    void raise(QWidget& window);

    QWidget& m_player;
    // Whether the player window was shown, not minimised and mapped when last looked at.
    bool m_playerShowing = false;
    // The modal windows shown now, the oldest first.
    std::vector<QPointer<QWidget>> m_open;
    std::vector<QPointer<QWidget>> m_raised;
};

} // namespace halvista
