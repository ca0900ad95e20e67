/*
 * Wraps a QTimer that fires once per start, so a handler that wants to run again must call start
 * itself.
 */
#include "services/QtTimerPort.h"

namespace halvista {

QtTimerPort::QtTimerPort(int intervalMs, std::function<void()> handler, QObject* parent) : m_timer(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, std::move(handler));
}

void QtTimerPort::start()
{
    // Starting a running timer drops the earlier deadline and counts the full interval again.
    m_timer.start();
}

void QtTimerPort::stop()
{
    m_timer.stop();
}

bool QtTimerPort::isActive() const
{
    return m_timer.isActive();
}

QTimer& QtTimerPort::timer()
{
    return m_timer;
}

} // namespace halvista
