/*
 * Runs one-shot timers without waiting: start() stamps a due tick and a start number, and
 * runUntil() fires the earliest armed timer until none is due.
 */
#include "FakeTimers.h"

#include <algorithm>

namespace halvista::test {

namespace {
// Timers started at the same tick fire in the order they were started.
qint64 g_lastStart = 0;
} // namespace

void FakeTimer::start()
{
    m_active = true;
    m_due = qint64(m_clock.tickMs()) + m_interval;
    m_order = ++g_lastStart;
}

FakeTimer& TimerQueue::make(int intervalMs)
{
    m_timers.push_back(std::make_unique<FakeTimer>(m_clock, intervalMs));
    return *m_timers.back();
}

void TimerQueue::runUntil(qint64 ms)
{
    for (;;) {
        FakeTimer* next = nullptr;
        for (auto& t : m_timers) {
            if (!t->m_active || t->m_due > ms)
                continue;
            if (!next || t->m_due < next->m_due || (t->m_due == next->m_due && t->m_order < next->m_order))
                next = t.get();
        }
        if (!next)
            break;
        // Never turns the clock back: a timer due at 300 fires at 450 if a handler held the clock
        // until then.
        m_clock.setTick(std::uint32_t(std::max(nowMs(), next->m_due)));
        // Disarmed before its handler runs, so a handler that calls start() leaves it armed for a
        // later pass.
        next->m_active = false;
        next->handler();
    }
    m_clock.setTick(std::uint32_t(std::max(nowMs(), ms)));
}

} // namespace halvista::test
