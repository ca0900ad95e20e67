#include "services/ControllerPort.h"

namespace halvista {

void ControllerPort::close()
{
    m_putBack.clear();
    closeDevice();
}

QByteArray ControllerPort::Input()
{
    QByteArray bytes;
    bytes.swap(m_putBack);
    if (!isOpen())
        return bytes;
    // The port only takes in what the line delivered while it waits, so look once, without blocking.
    waitForReadyRead(0);
    bytes += readAll();
    return bytes;
}

int ControllerPort::InBufferCount()
{
    qint64 count = m_putBack.size();
    if (isOpen()) {
        waitForReadyRead(0);
        count += bytesAvailable();
    }
    return static_cast<int>(count);
}

void ControllerPort::unread(const QByteArray& bytes)
{
    m_putBack.prepend(bytes);
}

} // namespace halvista
