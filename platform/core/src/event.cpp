#include "core/event.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Events are signalled rarely (stage changes, cancel, done), so one lock and one condition variable for
// all of them keeps waiting on several at once simple and free of lost wake-ups.
std::mutex& EventLock()
{
    static std::mutex lock;
    return lock;
}

std::condition_variable& EventChanged()
{
    static std::condition_variable changed;
    return changed;
}

} // namespace

CEvent::CEvent(Mode mode, bool bInitiallySet) : m_mode(mode), m_bSet(bInitiallySet) {}

void CEvent::Set()
{
    // Notified under the lock: a waiter returns only once this call is done with the condition variable,
    // so a waiter may end the process (and destroy it) at once, even when the setter is a thread nobody
    // joins.
    std::lock_guard guard(EventLock());
    m_bSet = true;
    EventChanged().notify_all();
}

void CEvent::Reset()
{
    std::lock_guard guard(EventLock());
    m_bSet = false;
}

bool CEvent::IsSet() const
{
    std::lock_guard guard(EventLock());
    return m_bSet;
}

bool CEvent::TryConsume()
{
    if (!m_bSet)
        return false;
    if (m_mode == Mode::AutoReset)
        m_bSet = false;
    return true;
}

bool CEvent::Wait(uint32_t dwMilliseconds)
{
    CEvent* self = this;
    return WaitForAnyEvent(std::span<CEvent* const>(&self, 1), dwMilliseconds) == 0;
}

int WaitForAnyEvent(std::span<CEvent* const> events, uint32_t dwMilliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMilliseconds);
    std::unique_lock guard(EventLock());
    for (;;) {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i]->TryConsume())
                return static_cast<int>(i);
        if (dwMilliseconds == WAIT_INFINITE)
            EventChanged().wait(guard);
        else if (EventChanged().wait_until(guard, deadline) == std::cv_status::timeout) {
            for (size_t i = 0; i < events.size(); ++i)
                if (events[i]->TryConsume())
                    return static_cast<int>(i);
            return WAIT_TIMED_OUT;
        }
    }
}
