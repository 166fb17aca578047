/*
 * Steps a preview clock by one fixed tick per call; past its tick count it signals held and blocks
 * until stopped.
 */
#include "previewcore/stepped_preview_time.h"

#include "previewcore/slide_clock.h"

bool CSteppedPreviewTime::WaitTick(CEvent& stopEvent)
{
    if (m_nDone >= m_nTicks) {
        m_held.Set();
        stopEvent.Wait();
        return false;
    }
    if (m_fnBeforeTick)
        m_fnBeforeTick();
    if (stopEvent.IsSet())
        return false;
    ++m_nDone;
    m_nNowMs += kPreviewTickMs;
    return true;
}
