/*
 * Wraps one single-shot QTimer: each start() leads to at most one tick, so whoever wants another
 * has to start it again.
 */
#include "programmes/QtDriverTimer.h"

namespace halvista {

QtDriverTimer::QtDriverTimer(int intervalMs, QString objectName)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    m_timer.setObjectName(objectName);
}

void QtDriverTimer::setHandler(std::function<void()> handler)
{
    // Connections add up, so without this an earlier handler would still run beside the new one.
    QObject::disconnect(&m_timer, &QTimer::timeout, nullptr, nullptr);
    if (handler)
        QObject::connect(&m_timer, &QTimer::timeout, std::move(handler));
}

void QtDriverTimer::start()
{
    // Re-armed from now, as switching a window timer on again does.
    m_timer.start();
}

void QtDriverTimer::stop()
{
    m_timer.stop();
}

bool QtDriverTimer::isActive() const
{
    return m_timer.isActive();
}

} // namespace halvista
