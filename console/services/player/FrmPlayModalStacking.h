#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace halvista {

// Keeps the console's modal windows above the always-on-top player window. A modal window that
// shows while the player window (or any other window that stays on top) is shown comes up in
// the top layer as well, newest above, and leaves it when it hides: the player window never
// covers a dialog's buttons, and both stay above the main window. Installed on the application
// for as long as the player window is loaded.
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

    std::vector<QPointer<QWidget>> m_raised;
};

} // namespace halvista
