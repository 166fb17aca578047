/*
 * Turns the phases a drive reports while burning into begin and end messages posted to a window.
 * The current stage is kept in m_eStage, so each begin is posted once per stage even when its
 * phase is reported many times. Formatting posts the plus or minus messages according to
 * m_bPlusRW. End closes an open stage only on success and resets to None.
 */
#include "production/starburn_stages.h"

void CStarBurnStages::Post(UINT nMessage) const
{
    if (m_hWnd != 0)
        PostMessage(m_hWnd, nMessage, 0, 0);
}

void CStarBurnStages::EndFormatting()
{
    // Only an open formatting stage gets an end message, so callers need not check the stage
    // first.
    if (m_eStage == EStage::Formatting)
        Post(m_bPlusRW ? WM_STARBURN_FORMAT_PLUS_END : WM_STARBURN_FORMAT_MINUS_END);
}

void CStarBurnStages::OnPhase(BurnPhase phase)
{
    switch (phase) {
    case BurnPhase::Formatting:
        if (m_eStage != EStage::Formatting)
            Post(m_bPlusRW ? WM_STARBURN_FORMAT_PLUS_BEGIN : WM_STARBURN_FORMAT_MINUS_BEGIN);
        m_eStage = EStage::Formatting;
        return;
    case BurnPhase::Writing:
    case BurnPhase::Padding:
        // Writing and padding share one stage, and its messages are not posted again once writing
        // or closing has begun.
        if (m_eStage == EStage::Writing || m_eStage == EStage::Closing)
            return;
        EndFormatting();
        // The drive reports sectors only once its cache has filled: the wait is over when they come.
        Post(WM_STARBURN_CACHE_WAIT_BEGIN);
        Post(WM_STARBURN_CACHE_WAIT_END);
        m_eStage = EStage::Writing;
        return;
    case BurnPhase::ClosingTrack:
    case BurnPhase::LeadOut:
    case BurnPhase::ClosingSession:
        if (m_eStage == EStage::Closing)
            return;
        EndFormatting();
        Post(WM_STARBURN_SYNC_BEGIN);
        m_eStage = EStage::Closing;
        return;
    // Erasing changes no stage and posts nothing.
    case BurnPhase::Erasing: return;
    }
}

void CStarBurnStages::End(bool bSucceeded)
{
    // A failed burn posts no end message for its open stage, and a writing stage has no end
    // message to post.
    if (bSucceeded && m_eStage == EStage::Formatting)
        EndFormatting();
    else if (bSucceeded && m_eStage == EStage::Closing)
        Post(WM_STARBURN_SYNC_END);
    m_eStage = EStage::None;
}
