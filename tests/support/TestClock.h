#pragma once

#include "services/Clock.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <cstdint>

namespace halvista::test {

// The tests' clock: a wall time and a millisecond tick. Stepped by default (both move only by
// advance()); the tick can instead move on at every reading, so waits on it end without real
// time, or run with real time (sped up), so the serial waits run for real.
class TestClock final : public Clock
{
public:
    explicit TestClock(QDateTime wall = {}, std::uint32_t tick = 0)
        : m_wall(std::move(wall))
        , m_tick(tick)
    {
    }
    ~TestClock() override
    {
        if (m_installed)
            SetClock(nullptr);
    }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // Makes this the clock of the console until it is destroyed.
    TestClock& install()
    {
        SetClock(this);
        m_installed = true;
        return *this;
    }

    std::uint32_t tickMs() const override
    {
        std::uint32_t tick = m_tick;
        if (m_realFactor)
            tick += std::uint32_t(m_real.elapsed()) * m_realFactor;
        m_last = tick;
        m_tick += m_stepPerRead;
        return tick;
    }
    QDateTime now() const override { return m_wall; }

    // Moves the tick and the wall time on together.
    void advance(qint64 ms)
    {
        m_tick += std::uint32_t(ms);
        if (m_wall.isValid())
            m_wall = m_wall.addMSecs(ms);
    }
    // The wall time alone, as a clock correction or a test's new date; the tick keeps its course.
    void setNow(QDateTime wall) { m_wall = std::move(wall); }
    void shiftWall(qint64 ms) { m_wall = m_wall.addMSecs(ms); }

    // Every reading of the tick moves it on by `ms` after returning it.
    void stepEveryRead(std::uint32_t ms) { m_stepPerRead = ms; }
    // The tick runs with real time, `factor` times as fast.
    void runReal(std::uint32_t factor = 1)
    {
        m_realFactor = factor;
        m_real.start();
    }
    // The tick the last reading returned.
    std::uint32_t lastTick() const { return m_last; }

private:
    QDateTime m_wall;
    mutable std::uint32_t m_tick;
    mutable std::uint32_t m_last = 0;
    std::uint32_t m_stepPerRead = 0;
    std::uint32_t m_realFactor = 0;
    QElapsedTimer m_real;
    bool m_installed = false;
};

} // namespace halvista::test
