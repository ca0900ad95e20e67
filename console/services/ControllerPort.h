#pragma once

#include <QByteArray>

#include <functional>

namespace halvista {

// The one serial port to the zone controller, as the link sees it. Subclasses provide the
// transport; this base adds the receive-side view the link primitives use (`Input`,
// `InBufferCount`) and a put-back buffer so a sender can leave bytes for the status poll.
class ControllerPort
{
public:
    // Error numbers of opening, as the port search tells them apart.
    static constexpr int kInvalidPort = 8002; // no such port
    static constexpr int kPortInUse = 8005;   // another program holds it
    static constexpr int kOpenFailed = 8010;  // any other failure

    virtual ~ControllerPort() = default;

    // Opens COMn (1 to 16) at 9600 8N1, raw; returns 0 or one of the error numbers.
    virtual int open(int portNumber) = 0;
    void close();
    virtual bool isOpen() const = 0;
    // True once a read or resource error took the port away; it is then closed.
    virtual bool isLost() const = 0;
    // After a loss: opens the port last opened again, on the same path; true when that worked.
    // A port without a path of its own cannot come back. Cheap when the path is missing.
    virtual bool reopen() { return false; }
    // Called once for each loss, as soon as the port sees it: between exchanges from the event
    // loop, during one from inside the wait.
    void setLostHook(std::function<void()> hook) { m_lost = std::move(hook); }

    // Sends the bytes unchanged; false when they could not be handed to the line.
    virtual bool write(const QByteArray& bytes) = 0;
    // Blocks up to ms for new input without running the event loop; a time-out is no error.
    virtual bool waitForReadyRead(int ms) = 0;
    virtual QByteArray readAll() = 0;
    virtual qint64 bytesAvailable() const = 0;

    // Everything received so far (put-back bytes first); empties the receive side.
    QByteArray Input();
    // Bytes waiting to be read, counting what the line has delivered up to now.
    int InBufferCount();
    // Puts bytes back in front of the input, to be returned by the next Input.
    void unread(const QByteArray& bytes);

protected:
    virtual void closeDevice() = 0;
    // For subclasses: the line was found gone.
    void reportLost()
    {
        if (m_lost)
            m_lost();
    }

private:
    QByteArray m_putBack;
    std::function<void()> m_lost;
};

} // namespace halvista
