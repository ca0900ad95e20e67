#pragma once
// The window timers (services/TimerPort) as tests drive them, without an event loop.

#include "TestClock.h"

#include "services/TimerPort.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace halvista::test {

// A timer that only records that it runs and how often it was started.
class FakeDriverTimer final : public TimerPort
{
public:
    void start() override
    {
        active = true;
        ++starts;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }

    bool active = false;
    int starts = 0;
};

// A one-shot timer of 500 ms on the test's clock; the test fires it when due() says so.
class ClockedTimer final : public TimerPort
{
public:
    explicit ClockedTimer(const TestClock& clock) : m_clock(clock) {}
    void start() override
    {
        m_active = true;
        m_due = m_clock.tickMs() + 500;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    bool due() const { return m_active && m_clock.tickMs() >= m_due; }

private:
    const TestClock& m_clock;
    bool m_active = false;
    std::uint32_t m_due = 0;
};

class TimerQueue;

// One of a TimerQueue's timers: start() makes it due an interval from the queue's now.
class FakeTimer final : public TimerPort
{
public:
    FakeTimer(TimerQueue& queue, int intervalMs) : m_queue(queue), m_interval(intervalMs) {}
    void start() override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void setInterval(int ms) { m_interval = ms; }
    std::function<void()> handler;

private:
    friend class TimerQueue;
    TimerQueue& m_queue;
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
    void runUntil(qint64 ms);
    TestClock& clock() { return m_clock; }
    // The clock's tick as time since the start.
    qint64 nowMs() const { return m_clock.tickMs(); }
    qint64 nextOrder() { return ++m_order; }

private:
    TestClock& m_clock;
    std::vector<std::unique_ptr<FakeTimer>> m_timers;
    qint64 m_order = 0;
};

} // namespace halvista::test
