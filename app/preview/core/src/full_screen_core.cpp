/*
 * Keeps a full-screen slideshow's index and pause state under one lock, so callers on different
 * threads see the same state. Apply handles the user's commands, and OnAdvance moves one slide per
 * period and reports the end.
 */
#include "previewcore/full_screen_core.h"

int FullScreenStartIndex(int nFirstSelectedRow, int nRowCount)
{
    // Starts at the selected row unless that row is negative, the last row or past it. With 5
    // rows, row 2 gives 2, but row 4 gives 0.
    return nFirstSelectedRow < 0 || nFirstSelectedRow >= nRowCount - 1 ? 0 : nFirstSelectedRow;
}

void CFullScreenCore::SetIndex(int nIndex)
{
    const std::lock_guard lock(m_lock);
    m_nIndex = nIndex;
}

bool CFullScreenCore::Apply(int nCommand)
{
    const std::lock_guard lock(m_lock);
    switch (nCommand) {
    case Play: m_bPaused = false; return true;
    case Pause: m_bPaused = true; return true;
    case First: m_nIndex = 0; break;
    case Previous:
        // Previous and Next stop at the ends without wrapping, yet they still count as a manual
        // step.
        if (m_nIndex > 0)
            --m_nIndex;
        break;
    case Next:
        if (m_nIndex < m_nSlideCount - 1)
            ++m_nIndex;
        break;
    case Last: m_nIndex = m_nSlideCount - 1; break;
    default: return false;
    }
    // The photo chosen by hand stays for a whole period.
    m_bManualStep = true;
    return true;
}

// Returns false only when the show is not paused, no manual step is pending and the index is on
// the last slide. A paused or empty show keeps going. After a command, the first call only clears
// the flag.
bool CFullScreenCore::OnAdvance()
{
    const std::lock_guard lock(m_lock);
    if (m_bPaused || m_nSlideCount <= 0)
        return true;
    if (m_bManualStep) {
        m_bManualStep = false;
        return true;
    }
    if (m_nIndex + 1 >= m_nSlideCount)
        return false;
    ++m_nIndex;
    return true;
}

int CFullScreenCore::GetIndex() const
{
    const std::lock_guard lock(m_lock);
    return m_nIndex;
}

bool CFullScreenCore::IsPaused() const
{
    const std::lock_guard lock(m_lock);
    return m_bPaused;
}
