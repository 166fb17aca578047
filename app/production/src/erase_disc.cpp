/*
 * Erases a rewritable disc from a worker thread. It starts the blank and then polls the drive,
 * sending the elapsed milliseconds to the window on each round. Polling stops when the drive is
 * ready, the engine reports an error or the time limit passes. Unless the engine is null, the
 * window gets a done message last, carrying the error text if there is one.
 */
#include "production/erase_disc.h"

#include "burn/burn_engine.h"
#include "core/log.h"

#include <chrono>
#include <thread>

int EraseDiscThread(CBurnEngine* pEngine, const EraseDiscParams& params, const EraseDiscTiming& timing)
{
    if (pEngine == nullptr)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsedMs = [start] {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    };
    std::string strError;
    // Any method other than 1 blanks with 0.
    if (!pEngine->BlankCDRWDisc(params.nMethod == 1 ? 1 : 0)) {
        strError = pEngine->GetLastBurnError();
        if (strError.empty())
            strError = "the drive cannot erase now";
    }
    while (strError.empty()) {
        // Sent before each readiness check, so the window sees at least one elapsed time even when
        // the drive is ready at once.
        SendMessage(params.hWnd, WM_ERASE_ELAPSED, elapsedMs(), 0);
        if (pEngine->IsUnitReady()) {
            strError = pEngine->GetLastBurnError();
            break;
        }
        // An erase that failed leaves a drive that may never be ready again.
        strError = pEngine->GetLastBurnError();
        // The limit is checked only when the engine reported no error, so an engine error takes
        // precedence over the timeout text.
        if (strError.empty() && elapsedMs() > timing.nTimeLimitMs)
            strError = "the drive did not finish erasing in time";
        if (strError.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(timing.nPollMs));
    }
    if (!strError.empty())
        TheLog().WriteError("Erasing the disc failed: %s", strError.c_str());
    SendMessage(params.hWnd, WM_ERASE_DONE, strError.empty() ? 0 : 1, 0, strError);
    return strError.empty() ? 0 : -1;
}
