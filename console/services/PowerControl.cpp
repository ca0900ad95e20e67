/*
 * Sends logind a single PowerOff call over the system bus and turns a missing bus or an error
 * reply into false, with the bus's own message for a caller that passed a string.
 */
#include "services/PowerControl.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

namespace halvista {

bool LogindPowerControl::powerOff(QString* error)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        if (error)
            *error = bus.lastError().message();
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    call << false; // not interactive: no password dialog
    // Blocks the calling thread for up to 10 seconds; a time-out also comes back as an error
    // message.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (error)
            *error = reply.errorMessage();
        return false;
    }
    return true;
}

} // namespace halvista
