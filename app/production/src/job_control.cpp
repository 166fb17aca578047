/*
 * Holds the job state that the working threads and the window share: a notify window, stop and
 * simulate flags, a cancel event, per-worker done events and the frame counters read by the
 * progress code. Begin resets all of it before a job. CancelJobAndWait raises the stop flag and
 * the cancel event, then blocks until the workers counted in m_nWaitCount have set their events.
 * TheJobControl hands out the single shared instance.
 */
#include "production/job_control.h"

#include <span>
#include <vector>

void CJobControl::Begin(HWND hNotifyWnd)
{
    m_hNotifyWnd = hNotifyWnd;
    m_nWaitCount = 0;
    m_bStop = 0;
    m_bSimulate = 0;
    for (CEvent& event : m_workerEvents)
        event.Reset();
    m_cancelEvent.Reset();
    m_nStageTotal = 0;
    m_nHighestFrame = 0;
    m_nFramesDone = 0;
    m_nAllFrames = 0;
}

int CJobControl::CancelJobAndWait()
{
    m_bStop = 1;
    m_cancelEvent.Set();
    // Only the first m_nWaitCount workers, capped at kJobWorkerCount, are waited for; with a count
    // of zero nothing blocks.
    const int nCount = m_nWaitCount.load();
    if (nCount > 0) {
        std::vector<CEvent*> events;
        for (int n = 0; n < nCount && n < kJobWorkerCount; ++n)
            events.push_back(&m_workerEvents[static_cast<size_t>(n)]);
        WaitHandlesPumping(*this, static_cast<int>(events.size()), events.data());
    }
    return 1;
}

void CJobControl::Post(UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload) const
{
    // Without a notify window the message is dropped.
    if (const HWND hWnd = m_hNotifyWnd.load())
        PostMessage(hWnd, nMessage, wParam, lParam, std::move(payload));
}

CJobControl& TheJobControl()
{
    static CJobControl control;
    return control;
}

int WaitHandlesPumping(CJobControl& control, int nCount, CEvent* const* handles)
{
    const std::span<CEvent* const> events(handles, static_cast<size_t>(nCount > 0 ? nCount : 0));
    for (;;) {
        bool bAll = true;
        for (CEvent* pEvent : events)
            bAll = bAll && pEvent->IsSet();
        if (bAll)
            break;
        // Wait on the first event still clear; the others are looked at again after it.
        for (CEvent* pEvent : events) {
            if (!pEvent->IsSet()) {
                // Each wait lasts at most 200 ms, after which every event in the set is checked
                // again.
                pEvent->Wait(200);
                break;
            }
        }
    }
    // Reached only once every event is set; the result is 0 if the job was cancelled and 1
    // otherwise.
    return control.IsCancelled() ? 0 : 1;
}
