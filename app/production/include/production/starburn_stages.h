// The stages of an integrated-engine burn as the DVD job dialog names them, posted as the drive goes
// through its phases: 6024 / 6025 the wait for the write cache to fill (until the first sectors go
// out), 6026 / 6027 the cache synchronised (the track and the session closed), 6028 / 6029 a DVD+RW
// formatted, 6030 / 6031 a DVD-RW formatted.
#pragma once

#include "burn/burn_drive.h"

#include "core/messages.h"

constexpr UINT WM_STARBURN_CACHE_WAIT_BEGIN = 6024;
constexpr UINT WM_STARBURN_CACHE_WAIT_END = 6025;
constexpr UINT WM_STARBURN_SYNC_BEGIN = 6026;
constexpr UINT WM_STARBURN_SYNC_END = 6027;
constexpr UINT WM_STARBURN_FORMAT_PLUS_BEGIN = 6028;
constexpr UINT WM_STARBURN_FORMAT_PLUS_END = 6029;
constexpr UINT WM_STARBURN_FORMAT_MINUS_BEGIN = 6030;
constexpr UINT WM_STARBURN_FORMAT_MINUS_END = 6031;

class CStarBurnStages {
public:
    // bPlusRW: the disc is a DVD+RW (else a format is a DVD-RW's). Nothing is posted without a window.
    CStarBurnStages(HWND hWnd, bool bPlusRW) : m_hWnd(hWnd), m_bPlusRW(bPlusRW) {}
    // Every phase the drive reports, in order.
    void OnPhase(BurnPhase phase);
    // The burn has ended: a stage still open ends when the burn succeeded.
    void End(bool bSucceeded);

private:
    enum class EStage { None, Formatting, Writing, Closing };
    void Post(UINT nMessage) const;
    void EndFormatting();

    HWND m_hWnd;
    bool m_bPlusRW;
    EStage m_eStage = EStage::None;
};
