#include "services/SerialControllerPort.h"

#include <QFileInfo>

namespace halvista {

namespace {
constexpr int kWriteWaitMs = 200;

bool IsLineFault(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
    case QSerialPort::UnknownError:
        return true;
    default:
        return false;
    }
}
} // namespace

SerialControllerPort::SerialControllerPort(ComPortMap map) : m_map(std::move(map))
{
    QObject::connect(&m_serial, &QSerialPort::errorOccurred, &m_serial,
                     [this](QSerialPort::SerialPortError error) { onError(error); });
}

SerialControllerPort::~SerialControllerPort()
{
    m_serial.close();
}

int SerialControllerPort::open(int portNumber)
{
    if (m_serial.isOpen())
        return kPortInUse;
    const QString path = m_map.path(portNumber);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return kInvalidPort;

    m_serial.setPortName(path); // always absolute, so no "/dev/" is put in front
    m_serial.setBaudRate(QSerialPort::Baud9600);
    m_serial.setDataBits(QSerialPort::Data8);
    m_serial.setParity(QSerialPort::NoParity);
    m_serial.setStopBits(QSerialPort::OneStop);
    m_serial.setFlowControl(QSerialPort::NoFlowControl);
    m_serial.clearError();
    if (!m_serial.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = m_serial.error();
        m_serial.clearError();
        switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return kInvalidPort;
        case QSerialPort::PermissionError: // locked by another program, or busy
            return kPortInUse;
        default:
            return kOpenFailed;
        }
    }
    m_lost = false;
    m_openedPort = portNumber;
    return 0;
}

bool SerialControllerPort::reopen()
{
    if (m_serial.isOpen() && !m_lost)
        return true;
    if (m_openedPort == 0)
        return false;
    // Opened by its path afresh, so a line that came back behind the same path (a new device
    // node behind a link) is found.
    close();
    return open(m_openedPort) == 0;
}

void SerialControllerPort::closeDevice()
{
    if (m_serial.isOpen())
        m_serial.close();
    m_serial.clearError();
}

bool SerialControllerPort::isOpen() const
{
    return m_serial.isOpen();
}

bool SerialControllerPort::isLost() const
{
    return m_lost;
}

bool SerialControllerPort::write(const QByteArray& bytes)
{
    if (!m_serial.isOpen())
        return false;
    const bool queued = m_serial.write(bytes) == bytes.size();
    // No event loop runs during the link's waits, so hand the bytes to the line here.
    while (queued && m_serial.isOpen() && m_serial.bytesToWrite() > 0) {
        if (!m_serial.waitForBytesWritten(kWriteWaitMs))
            break;
    }
    const bool written = queued && m_serial.isOpen() && m_serial.bytesToWrite() == 0;
    checkLine();
    return written && !m_lost;
}

bool SerialControllerPort::waitForReadyRead(int ms)
{
    if (!m_serial.isOpen())
        return false;
    const bool ready = m_serial.waitForReadyRead(ms);
    checkLine();
    return ready;
}

QByteArray SerialControllerPort::readAll()
{
    if (!m_serial.isOpen())
        return {};
    QByteArray bytes = m_serial.readAll();
    checkLine();
    return bytes;
}

qint64 SerialControllerPort::bytesAvailable() const
{
    return m_serial.isOpen() ? m_serial.bytesAvailable() : 0;
}

void SerialControllerPort::checkLine()
{
    const QSerialPort::SerialPortError error = m_serial.error();
    if (IsLineFault(error))
        loseLine();
    // A time-out only says nothing came within the wait: no fault of the line.
    m_serial.clearError();
    if (m_lost)
        closeDevice();
}

void SerialControllerPort::onError(QSerialPort::SerialPortError error)
{
    if (!IsLineFault(error))
        return;
    loseLine();
    // Qt is still inside its own read or write here, so the port is closed once it has returned:
    // by checkLine after a call of ours, or from the event loop after a notification.
    QMetaObject::invokeMethod(
        &m_serial,
        [this] {
            if (m_lost)
                closeDevice();
        },
        Qt::QueuedConnection);
}

void SerialControllerPort::loseLine()
{
    if (m_lost || !m_serial.isOpen())
        return;
    m_lost = true;
    reportLost();
}

} // namespace halvista
