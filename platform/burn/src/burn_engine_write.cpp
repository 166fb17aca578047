// The engine's burn and erase: threads that grab the chosen recorder and write the live image onto it
// (with the image file beside it on the first copy), or blank its disc.
#include "burn/burn_engine.h"

#include "core/run_folder.h"
#include "core/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// DVDs are written in blocks of 16 sectors; padding fills the last one.
constexpr uint64_t kDvdBlockSectors = 16;

} // namespace

// The trailing int is ignored, and no image file is kept.
int CBurnEngine::Burn(CNamedPipe* pPipe, uint64_t nSectors, int bSimulate, int)
{
    return StartBurn(pPipe, nSectors, {}, bSimulate != 0);
}

// The image file is written on the first copy only; later copies burn from the pipe alone.
int CBurnEngine::Burn(CNamedPipe* pPipe, uint64_t nSectors, const std::string& strImagePath, int bFirstCopy,
                      int bSimulate, int)
{
    return StartBurn(pPipe, nSectors, bFirstCopy ? strImagePath : std::string(), bSimulate != 0);
}

// Locked because the worker thread sets the error while the caller reads it.
std::string CBurnEngine::GetLastBurnError() const
{
    std::lock_guard lock(m_lock);
    return m_strLastError;
}

void CBurnEngine::SetLastError(std::string strError)
{
    std::lock_guard lock(m_lock);
    m_strLastError = std::move(strError);
}

// The drive is grabbed and checked on the caller's thread, so a refusal returns 0 at once with its
// reason as the last error; unlike StartBurn, this leaves the done event as it was. The grab then
// moves into the thread, which erases, records the result, clears m_bBusy and sets the done event.
int CBurnEngine::BlankCDRWDisc(int bFull)
{
    if (m_bBusy || m_device.strAddress.empty())
        return 0;
    std::string strError;
    auto drive = GrabBurnDrive(m_device.strAddress, strError);
    if (!drive || !drive->IsErasable()) {
        SetLastError(drive ? "the disc cannot be erased" : strError);
        return 0;
    }
    // A joinable std::thread must be joined before it is assigned again, or the program
    // terminates.
    if (m_thread.joinable())
        m_thread.join();
    if (m_pDone != nullptr)
        m_pDone->Reset();
    m_bBusy = true;
    SetLastError({});
    m_thread = std::thread([this, drive = std::move(drive), bFull] {
        std::string strEraseError;
        EraseDisc(*drive, bFull != 0, strEraseError);
        SetLastError(strEraseError);
        m_bBusy = false;
        if (m_pDone != nullptr)
            m_pDone->Set();
    });
    return 1;
}

// No cancel event and no progress: only kEraseTimeLimitMs can end the wait early.
bool CBurnEngine::EraseDisc(CGrabbedBurnDrive& drive, bool bFull, std::string& strError)
{
    return drive.Erase(bFull, nullptr, kEraseTimeLimitMs, {}, strError);
}

void CBurnEngine::Post(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    if (m_hNotifyWnd)
        PostMessage(m_hNotifyWnd, nMessage, wParam, lParam);
}

// Without a done event, the burn is refused with nothing set. Any other refusal records its reason
// and sets the done event before returning 0.
int CBurnEngine::StartBurn(CNamedPipe* pPipe, uint64_t nSectors, const std::string& strImagePath, bool bSimulate)
{
    if (m_pDone == nullptr)
        return 0;
    std::string strRefusal;
    if (m_bBusy)
        strRefusal = "a burn or erase is still running";
    else if (pPipe == nullptr || nSectors == 0)
        strRefusal = "nothing to burn";
    else if (m_device.strAddress.empty())
        strRefusal = "no recorder was chosen";
    if (!strRefusal.empty()) {
        // The caller waits for the done event whatever Burn said.
        SetLastError(strRefusal);
        m_pDone->Set();
        return 0;
    }
    if (m_thread.joinable())
        m_thread.join();
    // Reset before the thread starts, so a waiter does not see the previous job's event.
    m_pDone->Reset();
    m_bBusy = true;
    m_thread = std::thread(&CBurnEngine::BurnThread, this, pPipe, nSectors, strImagePath, bSimulate);
    return 1;
}

// Clearing m_bPhaseOpen makes the first ReportPhase open Writing. The last phase is closed only on
// success, and any failure, not only a cancel, posts WM_BURN_CANCELLED. m_bBusy is cleared before
// the done event, so a waiter it wakes finds the engine free.
void CBurnEngine::BurnThread(CNamedPipe* pPipe, uint64_t nSectors, std::string strImagePath, bool bSimulate)
{
    m_bPhaseOpen = false;
    std::string strError;
    const bool bWritten = WriteDisc(*pPipe, nSectors, strImagePath, bSimulate, strError);
    if (bWritten) {
        std::lock_guard lock(m_phaseLock);
        EndPhase();
    }
    SetLastError(bWritten ? std::string() : strError);
    Post(bWritten ? WM_BURN_WRITE_END : WM_BURN_CANCELLED, 0, 0);
    m_bBusy = false;
    m_pDone->Set();
}

// Runs with m_phaseLock held. It posts an end message for Formatting, LeadOut and ClosingSession
// only, and closes any phase.
void CBurnEngine::EndPhase()
{
    if (!m_bPhaseOpen)
        return;
    m_bPhaseOpen = false;
    switch (m_phase) {
    case BurnPhase::Formatting: Post(WM_BURN_FORMAT_END, 0, 0); break;
    case BurnPhase::LeadOut: Post(WM_BURN_LEAD_OUT, kLeadOutEnds, 0); break;
    case BurnPhase::ClosingSession: Post(WM_BURN_LEAD_OUT, kFinalisingEnds, 0); break;
    default: break;
    }
}

// A new phase closes the open one and posts its begin message; a repeat of the open phase only
// posts progress. Formatting progress is sent as a percentage: 30 of 120 sectors gives 25.
void CBurnEngine::ReportPhase(BurnPhase phase, uint64_t nDone, uint64_t nTotal)
{
    // The drive's thread reports the padding, the burn's thread polls the drive.
    std::lock_guard lock(m_phaseLock);
    // The drive still says it writes while the padding goes on.
    if (m_bPhaseOpen && m_phase == BurnPhase::Padding && phase == BurnPhase::Writing)
        return;
    if (!m_bPhaseOpen || phase != m_phase) {
        EndPhase();
        m_phase = phase;
        m_bPhaseOpen = true;
        switch (phase) {
        case BurnPhase::Formatting: Post(WM_BURN_FORMAT_BEGIN, 0, 0); break;
        case BurnPhase::Writing: Post(WM_BURN_WRITE_BEGIN, 0, 0); break;
        case BurnPhase::Padding: Post(WM_BURN_PADDING, 0, 0); break;
        case BurnPhase::ClosingTrack: Post(WM_BURN_FLUSH_CACHE, 0, 0); break;
        case BurnPhase::LeadOut: Post(WM_BURN_LEAD_OUT, kLeadOutBegins, 0); break;
        case BurnPhase::ClosingSession: Post(WM_BURN_LEAD_OUT, kFinalisingBegins, 0); break;
        case BurnPhase::Erasing: break;
        }
    }
    if (phase == BurnPhase::Writing)
        Post(WM_BURN_WRITE_PROGRESS, nDone, static_cast<LPARAM>(nTotal));
    else if (phase == BurnPhase::Formatting && nTotal > 0)
        Post(WM_BURN_FORMAT_PROGRESS, nDone * 100 / nTotal, 0);
}

bool CBurnEngine::FormatIfNeeded(CGrabbedBurnDrive& drive, std::string& strError)
{
    if (!drive.NeedsFormatting())
        return true;
    return drive.Format(
        m_pCancel, [this](BurnPhase phase, uint64_t nDone, uint64_t nTotal) { ReportPhase(phase, nDone, nTotal); },
        strError);
}

bool CBurnEngine::WriteDisc(CNamedPipe& pipe, uint64_t nSectors, const std::string& strImagePath, bool bSimulate,
                            std::string& strError)
{
    // The image is written under a temporary name, so that a failed burn leaves no image that looks whole.
    const std::string strPart = strImagePath.empty() ? std::string() : strImagePath + ".part";
    UniqueFd image;
    CRunPathNote writing; // the next run removes the file when this one is killed
    if (!strPart.empty()) {
        writing.Note(strPart, ERunPath::Leftover);
        // O_NOFOLLOW refuses a symbolic link at the .part path, and O_TRUNC drops whatever an
        // earlier run left there.
        image.Reset(::open(strPart.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
        if (!image.IsOpen()) {
            strError = "cannot create the image file " + strImagePath + ": " + std::strerror(errno);
            return false;
        }
    }
    const auto drive = GrabBurnDrive(m_device.strAddress, strError);
    // A simulated burn skips formatting. If the grab or the format fails, bReady is false, Write
    // is never called, and strError already holds the reason.
    const bool bReady = drive && (bSimulate || FormatIfNeeded(*drive, strError));
    // Writing begins now for the job, whatever the drive does first.
    ReportPhase(BurnPhase::Writing, 0, nSectors);
    BurnWriteRequest request;
    request.read = [&pipe](uint8_t* pBuffer, size_t cbBuffer, size_t& cbRead, CEvent* pCancel) {
        return pipe.Read(pBuffer, cbBuffer, cbRead, pCancel);
    };
    request.nSectors = nSectors;
    // Rounds the burn up to whole 16-sector blocks: 1,000 sectors end 8 into a block and get 8
    // padding sectors, while 1,008 get none.
    if (m_bPaddingDVD)
        request.nPadSectors = (kDvdBlockSectors - nSectors % kDvdBlockSectors) % kDvdBlockSectors;
    request.bSimulate = bSimulate;
    request.nWriteSpeedKBs = m_nWriteSpeedKBs;
    request.pCancel = m_pCancel;
    request.fdCopy = image.Get();
    request.progress = [this](BurnPhase phase, uint64_t nDone, uint64_t nTotal) { ReportPhase(phase, nDone, nTotal); };
    bool bWritten = bReady && drive->Write(request, strError);
    // The image takes its real name only after a successful burn and close. A close or rename
    // error fails the whole burn.
    if (bWritten && image.IsOpen()) {
        std::error_code ec = image.Close();
        if (!ec)
            fs::rename(strPart, strImagePath, ec);
        if (ec) {
            strError = "cannot write the image file " + strImagePath + ": " + ec.message();
            bWritten = false;
        }
    }
    // After a failure the .part file is removed, and any error from the removal is ignored.
    if (!bWritten && !strPart.empty()) {
        std::error_code ignored;
        fs::remove(strPart, ignored);
    }
    return bWritten;
}
