/*
 * Turns the messages posted by the VCD job into the progress dialog's view state m_view: the
 * status text, the bar position and text, and flags that finish, close, shut down or start a burn.
 * OnMessage is the only entry point. Encoding progress accumulates in m_nProgressPosition and
 * image writing in m_nSectorCounter; neither is ever lowered. The caller supplies nTotalSectors
 * with every message.
 */
#include "production/vcd_job_progress.h"

#include "production/job_progress.h"
#include "production/vcd_job.h"

#include "mostrum/mpeg_encoder.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "vcdimage/image_sink.h"

#include <algorithm>
#include <cstdio>

namespace {

// Our own formats only: translated texts go through FillPlaceholders.
std::string Printf(const char* pszFormat, uint64_t a, uint64_t b = 0)
{
    char text[1024];
    // Both values are narrowed to int, so formats may use %d only; text beyond 1023 characters is
    // cut.
    std::snprintf(text, sizeof text, pszFormat, static_cast<int>(a), static_cast<int>(b));
    return text;
}

} // namespace

CVcdJobProgress::CVcdJobProgress(bool bVcd, uint64_t nProgressTotal, bool bShutdownWhenDone, std::string strCuePath)
    : m_bVcd(bVcd), m_nProgressTotal(nProgressTotal), m_bShutdownWhenDone(bShutdownWhenDone),
      m_strCuePath(std::move(strCuePath))
{}

void CVcdJobProgress::WaitBar()
{
    m_view.nBarPosition = 0;
    m_view.strBarText = "Please Wait...";
}

// Tenths of a percent of nDone in nTotal (100 for a total of 0), as the format says ("%d.%d%%").
void CVcdJobProgress::SetPercent(uint64_t nDone, uint64_t nTotal, const char* pszFormat)
{
    // With nDone 3 and nTotal 8: c = 3000 / 8 = 375, so the bar is at 37 and the text reads
    // "37.5%".
    const uint64_t c = nDone * 1000 / (nTotal == 0 ? 100 : nTotal);
    m_view.nBarPosition = static_cast<int>(c / 10);
    m_view.strBarText = Printf(pszFormat, c / 10, c % 10);
}

void CVcdJobProgress::OnMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, uint32_t nTotalSectors)
{
    switch (nMessage) {
    case WM_VCD_JOB_STATUS: {
        const std::string strText = LoadLangString(static_cast<uint32_t>(wParam));
        m_view.strStatus =
            lParam != 0 ? FillPlaceholders(strText, {std::to_string(static_cast<uint64_t>(lParam))}) : strText;
        break;
    }
    case WM_VCD_JOB_MENU_BEGIN:
        m_view.strStatus = LoadLangString(IDS_VCD_ENCODING_MENU);
        WaitBar();
        break;
    case WM_VCD_JOB_MENU_END: m_view.strStatus = LoadLangString(IDS_VCD_MENU_ENCODED); break;
    case WM_MPEG2ENC_PROGRESS: {
        if (m_nProgressTotal == 0)
            break;
        // A VCD counts encoded stills; an SVCD's encoder tells its frame, never going back.
        if (m_bVcd)
            ++m_nProgressPosition;
        else if (static_cast<uint64_t>(wParam) > m_nProgressPosition)
            m_nProgressPosition = wParam;
        // Position 150 of 400 gives p = 37 and t = 5, "37.5%". A position past the total is shown
        // as "100.0%".
        uint64_t p = m_nProgressPosition * 100 / m_nProgressTotal;
        uint64_t t = m_nProgressPosition * 1000 / m_nProgressTotal % 10;
        if (p >= 100) {
            p = 100;
            t = 0;
        }
        m_view.nBarPosition = static_cast<int>(p);
        m_view.strBarText = Printf("%d.%d%%", p, t);
        break;
    }
    case WM_VCD_PHOTO_PROGRESS: {
        m_view.strStatus = LoadLangString(IDS_VCD_ENCODING_PHOTOS);
        // A count of 0 or below counts as 100.
        const int64_t nDone = std::max<int64_t>(static_cast<int>(wParam) + int64_t{1}, 0);
        SetPercent(static_cast<uint64_t>(nDone), lParam <= 0 ? 100 : static_cast<uint64_t>(lParam), "%2d.%d%%");
        break;
    }
    case WM_BLOCK_PROGRESS:
        if (lParam == 0)
            break;
        // A zero total is skipped, so the division never sees 0; e.g. 3 of 12 blocks shows "25%".
        m_view.nBarPosition = static_cast<int>(static_cast<uint64_t>(wParam) * 100 / static_cast<uint64_t>(lParam));
        m_view.strBarText = Printf("%d%%", static_cast<uint64_t>(m_view.nBarPosition));
        break;
    case WM_VCD_PLEASE_WAIT:
        m_view.nBarPosition = 0;
        m_view.strBarText = LoadLangString(IDS_VCD_PLEASE_WAITING);
        break;
    case WM_VCD_FLUSH_CACHE:
        m_view.strStatus = LoadLangString(IDS_VCD_FLUSH_CACHE);
        WaitBar();
        break;
    case WM_VCD_DAO_MODE:
        m_view.strStatus = LoadLangString(IDS_VCD_INIT_RECORDER);
        WaitBar();
        break;
    case WM_VCD_DAO_INIT:
        m_view.strStatus = LoadLangString(IDS_VCD_LEAD_IN);
        WaitBar();
        break;
    case WM_VCD_DAO_PROGRESS:
        m_view.strStatus = LoadLangString(IDS_VCD_WRITING_CD);
        // wParam counts from 0, so the block being written counts as done.
        SetPercent(static_cast<uint64_t>(wParam) + 1, static_cast<uint64_t>(lParam));
        break;
    case WM_VCD_DAO_LEADOUT:
        m_view.strStatus = LoadLangString(IDS_VCD_LEAD_OUT);
        WaitBar();
        break;
    case WM_VCD_DAO_DONE:
        m_view.bBarVisible = false;
        // With a shutdown pending, the view asks for the shutdown and sets neither the "made"
        // status nor bFinished.
        if (m_bShutdownWhenDone) {
            m_view.bShutdown = true;
            break;
        }
        m_view.strStatus = LoadLangString(IDS_VCD_CD_MADE);
        m_view.bFinished = true;
        break;
    case WM_VCD_DAO_FAILED:
        m_view.strStatus = LoadLangString(IDS_VCD_BURN_FAILED);
        m_view.bBarVisible = false;
        m_view.bHelpLinkVisible = true;
        m_view.bFinished = true;
        break;
    case WM_VCD_SECTOR: {
        // The counter is read before it grows, so the first sector shows 0.0%; a total of 0 keeps
        // the bar at 0.
        const uint64_t c = nTotalSectors == 0 ? 0 : m_nSectorCounter * 1000 / nTotalSectors;
        ++m_nSectorCounter;
        m_view.strStatus = LoadLangString(IDS_VCD_WRITING_IMAGE);
        m_view.nBarPosition = static_cast<int>(c / 10);
        m_view.strBarText = Printf("%d.%d%%", c / 10, c % 10);
        break;
    }
    case WM_VCD_IMAGE_DONE:
        // When the job burns the image itself, the end of the image changes nothing here. With the
        // external engine, the view asks the dialog to burn the image; otherwise it reports the
        // CUE path and finishes.
        if (m_bBurnedByJob)
            break;
        if (m_bExternalEngine) {
            m_view.strStatus = LoadLangString(IDS_VCD_NERO_WRITING);
            m_view.bBurnImage = true;
            break;
        }
        m_view.bBarVisible = false;
        m_view.strStatus = FillPlaceholders(LoadLangString(IDS_VCD_IMAGE_WRITTEN), {m_strCuePath});
        m_view.bFinished = true;
        break;
    case WM_VCD_JOB_ERROR:
        m_view.strStatus = LoadLangString(IDS_VCD_ERROR);
        m_view.bBarVisible = false;
        m_view.bFinished = true;
        break;
    // An early end only closes the dialog; its status text is left as it was.
    case WM_VCD_JOB_EARLY_END: m_view.bCloseDialog = true; break;
    default: break;
    }
}
