#pragma once

#include "services/Clock.h"
#include "services/ConsoleCore.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <cstdint>
#include <optional>

namespace halvista::test {

// The tests' clock, the only one that replaces the console's: a wall time and a millisecond tick.
// Stepped by default (both move only by advance()); the tick can instead move on at every reading,
// so waits on it end without real time, or run with real time (sped up, or on from the system's
// tick), so the serial waits run for real; the wall time can run as the system's moved by days.
class TestClock final : public Clock
{
public:
    explicit TestClock(QDateTime wall = {}, std::uint32_t tick = 0) : m_wall(std::move(wall)), m_tick(tick) {}
    ~TestClock() override { uninstall(); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // Makes this the clock of the console until it is destroyed.
    TestClock& install()
    {
        makeCurrent(this);
        return *this;
    }
    // Gives the console the system's clock back, when this is the clock in force.
    void uninstall()
    {
        if (&CurrentClock() == this)
            makeCurrent(nullptr);
    }

    std::uint32_t tickMs() const override
    {
        std::uint32_t tick = m_tick;
        if (m_realFactor)
            tick += std::uint32_t(m_real.elapsed()) * m_realFactor;
        m_last = tick;
        m_tick += m_stepPerRead;
        if (m_wallFollowsReads && m_wall.isValid())
            m_wall = m_wall.addMSecs(m_stepPerRead);
        return tick;
    }
    QDateTime now() const override
    {
        return m_systemWallDays ? QDateTime::currentDateTime().addDays(*m_systemWallDays) : m_wall;
    }

    // Moves the tick and the wall time on together.
    void advance(qint64 ms)
    {
        m_tick += std::uint32_t(ms);
        if (m_wall.isValid())
            m_wall = m_wall.addMSecs(ms);
    }
    // The tick alone, as audio time handed out between two wall-clock seconds.
    void advanceTick(qint64 ms) { m_tick += std::uint32_t(ms); }
    // Sets the tick, moving the wall time by as much.
    void setTick(std::uint32_t tick) { advance(qint64(tick) - qint64(m_tick)); }
    // The wall time alone, as a clock correction or a test's new date; the tick keeps its course.
    void setNow(QDateTime wall) { m_wall = std::move(wall); }
    void shiftWall(qint64 ms) { m_wall = m_wall.addMSecs(ms); }

    // Every reading of the tick moves it on by `ms` after returning it (and the wall time with it
    // when `wallToo`).
    TestClock& stepEveryRead(std::uint32_t ms, bool wallToo = false)
    {
        m_stepPerRead = ms;
        m_wallFollowsReads = wallToo;
        return *this;
    }
    // The tick runs with real time, `factor` times as fast.
    TestClock& runReal(std::uint32_t factor = 1)
    {
        m_realFactor = factor;
        m_real.start();
        return *this;
    }
    // The tick runs on from the system's tick as it reads now, plus what advanceTick() adds.
    TestClock& followSystemTick()
    {
        m_tick = ConsoleCore::current().systemClock().tickMs();
        return runReal();
    }
    // The wall time is the system's moved by whole `days`, for a console whose date falls on
    // another weekday; the tick runs on from the system's.
    TestClock& followSystemTime(int days)
    {
        m_systemWallDays = days;
        return followSystemTick();
    }
    // The tick the last reading returned.
    std::uint32_t lastTick() const { return m_last; }

private:
    mutable QDateTime m_wall;
    mutable std::uint32_t m_tick;
    mutable std::uint32_t m_last = 0;
    std::uint32_t m_stepPerRead = 0;
    bool m_wallFollowsReads = false;
    std::uint32_t m_realFactor = 0;
    QElapsedTimer m_real;
    std::optional<int> m_systemWallDays;
};

} // namespace halvista::test
