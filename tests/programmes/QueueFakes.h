#pragma once

#include "FakePlayerPort.h"
#include "TestClock.h"

#include "services/TimerPort.h"

#include <QStringList>

namespace halvista::test {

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

} // namespace halvista::test
