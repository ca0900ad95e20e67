#pragma once

#include "services/TimerPort.h"

#include <QTimer>

#include <functional>

namespace halvista {

// TimerPort over a single-shot QTimer; the handler runs on the owner's thread.
class QtTimerPort final : public TimerPort
{
public:
    QtTimerPort(int intervalMs, std::function<void()> handler, QObject* parent = nullptr);

    void start() override;
    void stop() override;
    bool isActive() const override;
    QTimer& timer();

private:
    QTimer m_timer;
};

} // namespace halvista
