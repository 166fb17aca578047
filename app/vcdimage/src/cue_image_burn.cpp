/*
 * Writes a cue/bin image with the chosen recorder, posting the mode, progress and outcome to the
 * owner's notify window.
 */
#include "vcdimage/cue_image_burn.h"

#include "burn/burn_engine.h"

#include <algorithm>

int BurnCueBinImage(const VcdWriteOwner& owner, const std::string& strCuePath, bool bSimulate, std::string& strError)
{
    if (!owner.pBurnEngine) {
        strError = "No recorder is chosen.";
        return 0;
    }
    const HWND hWnd = owner.hNotifyWnd;
    const uint32_t nTotal = owner.totalSectors;
    PostMessage(hWnd, WM_VCD_DAO_MODE, 0, 0);
    const int bBurned = owner.pBurnEngine->WriteCueImage(
        strCuePath, bSimulate, owner.pCancel,
        [hWnd, nTotal](int nDoneMB, int nTotalMB) {
            // Scales megabytes done onto the image's sector count: 350 of 700 MB over 300000
            // sectors posts 150000.
            const uint64_t nDone = uint64_t(std::min(nDoneMB, nTotalMB)) * nTotal / uint64_t(nTotalMB);
            PostMessage(hWnd, WM_VCD_DAO_PROGRESS, static_cast<WPARAM>(nDone), nTotal);
        },
        strError);
    // No failure message is posted when a set cancel flag ended the write.
    if (bBurned)
        PostMessage(hWnd, WM_VCD_DAO_DONE, 0, 0);
    else if (!owner.pCancel || !owner.pCancel->IsSet())
        PostMessage(hWnd, WM_VCD_DAO_FAILED, 0, 0, strError);
    return bBurned;
}
