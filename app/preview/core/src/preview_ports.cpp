/*
 * A real-time clock and ticker: the clock reads the steady clock in milliseconds, and the ticker
 * paces ticks kPreviewTickMs apart on that clock.
 */
#include "previewcore/preview_ports.h"

#include "previewcore/slide_clock.h"

#include <chrono>

int64_t CSteadyPreviewClock::NowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CDeadlineTicker::Start()
{
    m_nNextMs = m_clock.NowMs() + kPreviewTickMs;
}

bool CDeadlineTicker::WaitTick(CEvent& stopEvent)
{
    const int64_t nNow = m_clock.NowMs();
    // Waits only for the time left to the deadline; Wait returning true means the stop came first.
    if (nNow < m_nNextMs && stopEvent.Wait(static_cast<uint32_t>(m_nNextMs - nNow)))
        return false;
    if (stopEvent.IsSet())
        return false;
    // Deadlines already passed collapse into this tick, as a periodic timer's event would.
    const int64_t nAfter = m_clock.NowMs();
    // Take a deadline of 100, a tick of 50, and a wake at 230. The deadline moves to 150, 200 and
    // then 250, so one tick is returned and the next waits until 250.
    do
        m_nNextMs += kPreviewTickMs;
    while (m_nNextMs <= nAfter);
    return true;
}
