#pragma once

#include "services/Clock.h"
#include "services/ConsoleCore.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <cstdint>
#include <optional>

namespace halvista::test {

// The tests' clock, the only one that replaces the console's: a wall time and a tick counted in
// microseconds, read as the console's millisecond tick in whole milliseconds. Stepped by default
// (both move only by advance()); the tick can instead move on at every reading, so waits on it end
// without real time, or run with real time (sped up, or on from the system's tick), so the serial
// waits run for real; the wall time can run as the system's moved by days. A tick that starts, or
// steps, in part of a millisecond reads whole milliseconds at other phases, as the system's does.
class TestClock final : public Clock
{
public:
    explicit TestClock(QDateTime wall = {}, std::uint32_t tick = 0) : m_wall(std::move(wall)), m_us(kUsPerMs * tick) {}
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

    std::uint64_t tickUs() const override
    {
        std::uint64_t us = m_us;
        if (m_realFactor)
            us += std::uint64_t(m_real.nsecsElapsed() / 1000) * m_realFactor;
        m_lastUs = us;
        move(m_stepPerReadUs, m_wallFollowsReads);
        return us;
    }
    QDateTime now() const override
    {
        return m_systemWallDays ? QDateTime::currentDateTime().addDays(*m_systemWallDays) : m_wall;
    }

    // Moves the tick and the wall time on together.
    void advance(qint64 ms) { move(qint64(kUsPerMs) * ms, true); }
    // The same by microseconds; the wall time moves by the whole milliseconds the tick passes.
    void advanceUs(qint64 us) { move(us, true); }
    // The tick alone, as audio time handed out between two wall-clock seconds.
    void advanceTick(qint64 ms) { move(qint64(kUsPerMs) * ms, false); }
    // Sets the millisecond tick, keeping its phase, and moves the wall time by as much.
    void setTick(std::uint32_t tick) { advance(qint64(tick) - qint64(std::uint32_t(m_us / kUsPerMs))); }
    // Puts the tick `us` (below 1000) into its millisecond; neither the millisecond tick nor the
    // wall time moves.
    TestClock& setPhaseUs(std::uint32_t us)
    {
        m_us = m_us - m_us % kUsPerMs + us % kUsPerMs;
        return *this;
    }
    // The wall time alone, as a clock correction or a test's new date; the tick keeps its course.
    void setNow(QDateTime wall) { m_wall = std::move(wall); }
    void shiftWall(qint64 ms) { m_wall = m_wall.addMSecs(ms); }

    // Every reading of the tick moves it on by `ms` after returning it (and the wall time with it
    // when `wallToo`).
    TestClock& stepEveryRead(std::uint32_t ms, bool wallToo = false)
    {
        m_stepPerReadUs = kUsPerMs * ms;
        m_wallFollowsReads = wallToo;
        return *this;
    }
    // The same by microseconds; the wall time moves by the whole milliseconds the tick passes.
    TestClock& stepEveryReadUs(std::uint32_t us, bool wallToo = false)
    {
        m_stepPerReadUs = us;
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
        m_us = ConsoleCore::current().systemClock().tickUs();
        return runReal();
    }
    // The wall time is the system's moved by whole `days`, for a console whose date falls on
    // another weekday; the tick runs on from the system's.
    TestClock& followSystemTime(int days)
    {
        m_systemWallDays = days;
        return followSystemTick();
    }
    // The tick the last reading returned, in milliseconds and in microseconds.
    std::uint32_t lastTick() const { return std::uint32_t(m_lastUs / kUsPerMs); }
    std::uint64_t lastTickUs() const { return m_lastUs; }

private:
    static constexpr std::uint64_t kUsPerMs = 1000;

    // Moves the tick by `us` (back when negative, not past 0) and, when `wallToo`, the wall time
    // by the milliseconds of the tick passed, so both keep in step at any phase.
    void move(qint64 us, bool wallToo) const
    {
        const std::uint64_t before = m_us;
        m_us += std::uint64_t(us);
        if (wallToo && m_wall.isValid())
            m_wall = m_wall.addMSecs(qint64(m_us / kUsPerMs) - qint64(before / kUsPerMs));
    }

    mutable QDateTime m_wall;
    mutable std::uint64_t m_us;
    mutable std::uint64_t m_lastUs = 0;
    std::uint64_t m_stepPerReadUs = 0;
    bool m_wallFollowsReads = false;
    std::uint32_t m_realFactor = 0;
    QElapsedTimer m_real;
    std::optional<int> m_systemWallDays;
};

} // namespace halvista::test
