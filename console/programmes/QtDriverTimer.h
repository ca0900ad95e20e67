#pragma once

#include "programmes/DriverTimer.h"

#include <QTimer>

#include <functional>

namespace halvista {

// DriverTimer over a single-shot QTimer that belongs to no window, so a queue keeps its
// timer while the window that shows it is unloaded.
class QtDriverTimer final : public DriverTimer
{
public:
    QtDriverTimer(int intervalMs, QString objectName);

    // The tick's handler; set by the owner of the queue.
    void setHandler(std::function<void()> handler);

    void start() override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer m_timer;
};

} // namespace halvista
