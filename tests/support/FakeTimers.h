#pragma once
// The window timers (services/TimerPort) as tests drive them, without an event loop.

#include "TestClock.h"

#include "services/TimerPort.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace halvista::test {

// A one-shot timer on the test's clock: start() makes it due an interval from now. The test fires it
// itself when due() says so, or lets a TimerQueue run it.
class FakeTimer final : public TimerPort
{
public:
    explicit FakeTimer(const TestClock& clock, int intervalMs = 500) : m_clock(clock), m_interval(intervalMs) {}
    void start() override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void setInterval(int ms) { m_interval = ms; }
    bool due() const { return m_active && qint64(m_clock.tickMs()) >= m_due; }

    std::function<void()> handler;

private:
    friend class TimerQueue;
    const TestClock& m_clock;
    int m_interval;
    bool m_active = false;
    qint64 m_due = 0;
    qint64 m_order = 0;
};

// Fires due timers in order of their due time, moving the test clock to each; a handler that holds the
// clock up (a busy wait) makes later timers fire late, as on the window thread.
class TimerQueue
{
public:
    explicit TimerQueue(TestClock& clock) : m_clock(clock) {}
    FakeTimer& make(int intervalMs);
    // Runs to `ms` on the clock's tick (not across the tick's wrap).
    void runUntil(qint64 ms);
    TestClock& clock() { return m_clock; }
    // The clock's tick as time since the start.
    qint64 nowMs() const { return m_clock.tickMs(); }

private:
    TestClock& m_clock;
    std::vector<std::unique_ptr<FakeTimer>> m_timers;
};

} // namespace halvista::test
