#pragma once

#include "services/ComPortMap.h"
#include "services/ControllerPort.h"

#include <QSerialPort>

namespace halvista {

// The controller port on a real (or pseudo) serial line through Qt SerialPort.
class SerialControllerPort final : public ControllerPort
{
public:
    explicit SerialControllerPort(ComPortMap map = ComPortMap::defaultMap());
    ~SerialControllerPort() override;

    int open(int portNumber) override;
    bool isOpen() const override;
    bool isLost() const override;
    bool reopen() override;
    bool write(const QByteArray& bytes) override;
    bool waitForReadyRead(int ms) override;
    QByteArray readAll() override;
    qint64 bytesAvailable() const override;

protected:
    void closeDevice() override;

private:
    // Looks at the error the last call left: a time-out is cleared, a failing line is lost.
    void checkLine();
    // The port's own error, also between calls: a failing line is lost at once.
    void onError(QSerialPort::SerialPortError error);
    void loseLine();

    ComPortMap m_map;
    QSerialPort m_serial;
    bool m_lost = false;
    int m_openedPort = 0; // the port number last opened, for reopen
};

} // namespace halvista
