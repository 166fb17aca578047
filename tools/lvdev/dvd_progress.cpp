/*
 * Turns the messages a DVD job posts into one progress line on a stream such as stderr. The
 * constructor makes a message window whose messages reach OnMessage. RunJob runs the job on a
 * thread of its own while this thread delivers those messages, and each message becomes a stage
 * text and a percent handed to Show. Show, PrintLine and EndLine write m_pOut under m_lock, so a
 * line printed from the job's thread cannot cut into the progress line. m_strShownText is kept so
 * that PrintLine can draw the progress line again after its own line.
 */
#include "dvd_progress.h"

#include "production/album_frame_renderer.h"
#include "production/disc_image_writer.h"
#include "production/dvd_job.h"
#include "production/job_control.h"
#include "production/job_thread.h"

#include "mostrum/multiplex.h"
#include "orbelle/dvd_menu.h"

#include <unistd.h>

#include <algorithm>

namespace {

// Returns -1 (no percent shown) when the total is zero. Otherwise the result is rounded down and
// capped at 100, so 50 of 200 gives 25 and 250 of 200 gives 100.
int Percent(uint64_t nDone, uint64_t nTotal)
{
    return nTotal == 0 ? -1 : static_cast<int>(std::min<uint64_t>(nDone * 100 / nTotal, 100));
}

} // namespace

CDvdProgress::CDvdProgress(std::vector<std::string> albumNames, int nMenuPages, std::FILE* pOut)
    : m_albumNames(std::move(albumNames)), m_nMenuPages(nMenuPages), m_pOut(pOut),
      m_bTerminal(::isatty(::fileno(pOut)) != 0)
{
    // Messages the job posts to this window reach OnMessage when RunJob's thread pumps them.
    m_hWnd = CreateMessageWindow(0, [this](CMessage& message) { return OnMessage(message); });
}

CDvdProgress::~CDvdProgress()
{
    DestroyMessageWindow(m_hWnd);
}

int CDvdProgress::RunJob(CDVDJob& job)
{
    const int nResult = RunJobThread([&job] { return job.DVDJobThread(); });
    std::lock_guard lock(m_lock);
    // This runs under the lock, so no late PrintLine lands on the unfinished terminal line. The
    // last progress text stays and only gets its line break.
    EndLine();
    return nResult;
}

void CDvdProgress::PrintLine(const std::string& strLine)
{
    std::lock_guard lock(m_lock);
    if (m_bLineOpen) // the line replaces the progress line, which comes back below it
        std::fprintf(m_pOut, "\r\033[K%s\n%s", strLine.c_str(), m_strShownText.c_str());
    else
        std::fprintf(m_pOut, "%s\n", strLine.c_str());
    std::fflush(m_pOut);
}

std::string CDvdProgress::AlbumStage(const char* pszWork) const
{
    const auto nCount = static_cast<int>(m_albumNames.size());
    // m_nAlbum is -1 until the first WM_JOB_ALBUM, and an index past the names also gives the work
    // alone. Index 1 of three albums, the second named Lake, gives: album 2/3 "Lake": encoding.
    if (m_nAlbum < 0 || m_nAlbum >= nCount)
        return pszWork;
    return "album " + std::to_string(m_nAlbum + 1) + "/" + std::to_string(nCount) + " \"" +
           m_albumNames[static_cast<size_t>(m_nAlbum)] + "\": " + pszWork;
}

LRESULT CDvdProgress::OnMessage(const CMessage& message)
{
    switch (message.nMessage) {
    case WM_JOB_ALBUM:
        m_nAlbum = static_cast<int>(message.wParam);
        // A new album is shown without a percent until its first render progress arrives.
        Show(AlbumStage("encoding"), -1);
        return 0;
    case WM_ALBUM_RENDER_PROGRESS:
        // wParam is the work done and lParam its total, both passed to Percent.
        Show(AlbumStage("encoding"), Percent(message.wParam, static_cast<uint64_t>(message.lParam)));
        return 0;
    case WM_DVDMENU_ENCODE_PROGRESS:
        // Values from 3 up are menu pages counted from 1, so wParam 3 shows page 1. A value of 0
        // shows the music, and 1 or 2 leave the line as it is.
        if (message.wParam >= 3)
            Show("menus: page " + std::to_string(message.wParam - 2) + "/" + std::to_string(m_nMenuPages), -1);
        else if (message.wParam == 0)
            Show("menus: music", -1);
        return 0;
    case WM_DVD_COMPILE_PROGRESS:
        // Ten-thousandths: of the album's multiplexing, or of the DVD folder.
        Show(m_bFolderStage ? "DVD folder" : AlbumStage("multiplexing"), Percent(message.wParam, 10000));
        return 0;
    case WM_DVD_JOB_FOLDER:
        // From here until WM_DVD_JOB_WRITING, compile progress is labelled as the DVD folder
        // rather than as an album's multiplexing.
        m_bFolderStage = true;
        Show("DVD folder", 0);
        return 0;
    case WM_DVD_JOB_WRITING:
        m_bFolderStage = false;
        Show("disc image", 0);
        return 0;
    case WM_IMAGE_WRITE_PROGRESS:
        Show("disc image", Percent(message.wParam, static_cast<uint64_t>(message.lParam)));
        return 0;
    default: return 0;
    }
}

void CDvdProgress::Show(const std::string& strStage, int nPercent)
{
    std::lock_guard lock(m_lock);
    const bool bNewStage = strStage != m_strShown;
    // Showing again exactly what is already shown prints nothing, on a terminal or not.
    if (!bNewStage && nPercent == m_nShownPercent)
        return;
    // A plain line only for a new stage or a further tenth of it, so that a log stays short.
    if (!m_bTerminal && !bNewStage && (nPercent < 0 || nPercent / 10 == m_nShownPercent / 10))
        return;
    const std::string strText =
        "lvdev dvd: " + strStage + (nPercent >= 0 ? " " + std::to_string(nPercent) + "%" : std::string());
    if (m_bTerminal) {
        // \r returns to the start of the line and \033[K erases whatever a longer earlier text
        // left to the right. No line break is written, so the next Show overwrites this one.
        std::fprintf(m_pOut, "\r%s\033[K", strText.c_str());
        m_bLineOpen = true;
    } else {
        std::fprintf(m_pOut, "%s\n", strText.c_str());
    }
    std::fflush(m_pOut);
    // These are kept for the repeat checks above and for PrintLine's redraw, on a log as well as
    // on a terminal.
    m_strShownText = strText;
    m_strShown = strStage;
    m_nShownPercent = nPercent;
}

void CDvdProgress::EndLine()
{
    // Callers hold m_lock. On a log every line already ended with its own break, so nothing is
    // added.
    if (m_bLineOpen)
        std::fputc('\n', m_pOut);
    m_bLineOpen = false;
}
