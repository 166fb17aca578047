// The erase dialog's worker: blanks the rewritable disc in the engine's recorder and reports, by sent
// messages, the time it takes and its end.
#pragma once

#include "core/messages.h"

#include <cstdint>

class CBurnEngine;

constexpr UINT WM_ERASE_ELAPSED = 2128; // wParam: milliseconds since the erase began
constexpr UINT WM_ERASE_DONE = 2129;    // wParam 0: erased; 1: not (the payload says why)

// The dialog's window and its erase method: 0 quick (the disc's headers), 1 full (all of it).
struct EraseDiscParams {
    HWND hWnd = 0;
    int nMethod = 0;
};

struct EraseDiscTiming {
    uint32_t nPollMs = 1000;
    uint32_t nTimeLimitMs = 60 * 60 * 1000; // a full erase of a slow disc takes most of an hour
};

// Starts the erase, then sends WM_ERASE_ELAPSED on each poll until the drive is ready again (or the erase
// failed, or the time limit passed), then WM_ERASE_DONE. 0 when the disc was erased, -1 when there is no
// engine (nothing is sent) or the erase failed.
int EraseDiscThread(CBurnEngine* pEngine, const EraseDiscParams& params, const EraseDiscTiming& timing = {});
