#include "FakeTimers.h"

#include <algorithm>

namespace halvista::test {

void FakeTimer::start()
{
    m_active = true;
    m_due = m_queue.nowMs() + m_interval;
    m_order = m_queue.nextOrder();
}

FakeTimer& TimerQueue::make(int intervalMs)
{
    m_timers.push_back(std::make_unique<FakeTimer>(*this, intervalMs));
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
        m_clock.setTick(std::uint32_t(std::max(nowMs(), next->m_due)));
        next->m_active = false;
        next->handler();
    }
    m_clock.setTick(std::uint32_t(std::max(nowMs(), ms)));
}

} // namespace halvista::test
