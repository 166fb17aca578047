// What the VCD job's dialog shows for each message the job, its encoders and the image writer post:
// the status line, the bar's position and text, and whether the job has ended. A pure model: the
// dialog applies each message to it and shows the result.
#pragma once

#include "core/messages.h"

#include <cstdint>
#include <string>

// Shown as they come, whoever sends them (the job itself posts none): photos encoded (wParam the index
// from 0, lParam the count), a burn's blocks (wParam done, lParam the total), a wait and a cache flush.
constexpr UINT WM_VCD_PHOTO_PROGRESS = 2127;
constexpr UINT WM_VCD_PLEASE_WAIT = 1524;
constexpr UINT WM_VCD_FLUSH_CACHE = 1525;

struct VcdJobView {
    std::string strStatus;
    int nBarPosition = 0;
    std::string strBarText;
    bool bBarVisible = true;
    bool bFinished = false;
    bool bHelpLinkVisible = false;
    bool bCloseDialog = false; // the job ended early: the dialog closes without a question
    bool bShutdown = false;    // the disc is made and the user asked to shut down when done
    // The image is written and the external engine is to burn it now (NeroEngine_BurnVCDImage); its
    // end is then shown as the burn's end (WM_VCD_DAO_DONE).
    bool bBurnImage = false;
};

class CVcdJobProgress {
public:
    // The encoders' total: 2 stills a photo on a VCD; the frames and 2 a menu page on an SVCD.
    CVcdJobProgress(bool bVcd, uint64_t nProgressTotal, bool bShutdownWhenDone, std::string strCuePath);

    // With the external burning engine in use, a written image is burned by it rather than shown.
    void SetImageBurnedByExternalEngine(bool bBurned) { m_bExternalEngine = bBurned; }
    // With a recorder the job burns the image it wrote: the job ends with the burn, not the image.
    void SetImageBurnedByJob(bool bBurned) { m_bBurnedByJob = bBurned; }
    // Applies one message; nTotalSectors is the image's size for the writer's sector messages.
    void OnMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, uint32_t nTotalSectors);
    const VcdJobView& GetView() const { return m_view; }

private:
    void WaitBar();
    void SetPercent(uint64_t nDone, uint64_t nTotal, const char* pszFormat = "%d.%d%%");

    bool m_bVcd;
    uint64_t m_nProgressTotal;
    uint64_t m_nProgressPosition = 0;
    uint64_t m_nSectorCounter = 0;
    bool m_bShutdownWhenDone;
    bool m_bExternalEngine = false;
    bool m_bBurnedByJob = false;
    std::string m_strCuePath;
    VcdJobView m_view;
};
