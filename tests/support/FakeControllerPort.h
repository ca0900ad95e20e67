#pragma once

#include "services/ControllerPort.h"

#include "TestClock.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace halvista::test {

// The controller's port as a script on a stepped TestClock: bytes arrive at given ticks, and waiting
// for input moves the clock on to the next arrival (or by the wait's length). It starts open; which
// COMn open() finds is the test's to say, every one by default.
class FakeControllerPort final : public ControllerPort
{
public:
    struct Write
    {
        std::uint32_t tick;
        QByteArray bytes;
    };

    explicit FakeControllerPort(TestClock& clock) : m_clock(clock), m_base(clock.tickMs()) {}

    // The line delivers `bytes` `afterMs` from now.
    void arrive(std::uint32_t afterMs, const QByteArray& bytes) { m_arrivals.insert({since() + afterMs, bytes}); }
    // The line goes away `afterMs` from now.
    void dropAfter(std::uint32_t afterMs) { m_dropAt = since() + afterMs; }
    // The line goes away now, between exchanges, as the port's own error reports it.
    void hangUp() { lose(); }
    // Whether a reopen finds the line's path again.
    bool pathBack = false;
    // The ticks of the reopens asked for.
    std::vector<std::uint32_t> reopens;
    // Called with every write and the count of writes so far (from 1); a controller that answers
    // arranges its reply here.
    std::function<void(const QByteArray&, int)> onWrite;
    // The result of opening COMn; without it every port opens.
    std::function<int(int portNumber)> openResult;

    // The COMn opened last.
    int portNumber() const { return m_portNumber; }

    const std::vector<Write>& writes() const { return m_writes; }

    int open(int portNumber) override
    {
        const int result = openResult ? openResult(portNumber) : 0;
        if (result != 0)
            return result;
        m_open = true;
        m_lost = false;
        m_portNumber = portNumber;
        return 0;
    }
    bool isOpen() const override { return m_open; }
    bool isLost() const override { return m_lost; }
    bool reopen() override
    {
        if (m_open && !m_lost)
            return true;
        reopens.push_back(m_clock.tickMs());
        close();
        return pathBack && open(m_portNumber) == 0;
    }
    bool write(const QByteArray& bytes) override
    {
        if (!m_open)
            return false;
        m_writes.push_back({m_clock.tickMs(), bytes});
        if (onWrite)
            onWrite(bytes, int(m_writes.size()));
        return true;
    }
    bool waitForReadyRead(int ms) override
    {
        if (!m_open)
            return false;
        const std::uint32_t now = since();
        std::uint32_t step = std::uint32_t(std::max(ms, 0));
        if (!m_arrivals.empty())
            step = std::min(step, m_arrivals.begin()->first - std::min(now, m_arrivals.begin()->first));
        if (m_dropAt)
            step = std::min(step, *m_dropAt - std::min(now, *m_dropAt));
        m_clock.advance(step);
        return deliver();
    }
    QByteArray readAll() override { return std::exchange(m_buffer, {}); }
    qint64 bytesAvailable() const override { return m_buffer.size(); }

protected:
    void closeDevice() override { m_open = false; }

private:
    // Times are kept as offsets from the clock at construction, so their order survives a wrap.
    std::uint32_t since() const { return m_clock.tickMs() - m_base; }

    bool deliver()
    {
        const std::uint32_t now = since();
        if (m_dropAt && now >= *m_dropAt) {
            m_dropAt.reset();
            lose();
            return false;
        }
        bool any = false;
        while (!m_arrivals.empty() && now >= m_arrivals.begin()->first) {
            m_buffer += m_arrivals.begin()->second;
            m_arrivals.erase(m_arrivals.begin());
            any = true;
        }
        return any;
    }

    void lose()
    {
        m_lost = true;
        m_open = false;
        reportLost();
    }

    TestClock& m_clock;
    std::uint32_t m_base;
    std::multimap<std::uint32_t, QByteArray> m_arrivals;
    std::optional<std::uint32_t> m_dropAt;
    QByteArray m_buffer;
    std::vector<Write> m_writes;
    bool m_open = true;
    bool m_lost = false;
    int m_portNumber = 0;
};

} // namespace halvista::test
