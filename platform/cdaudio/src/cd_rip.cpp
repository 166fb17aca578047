/*
 * Runs each rip or preview on one work thread per run, which makes a new pipe for each track,
 * starts the reader and a writer (or the player) on one CdRipJob, waits for both done events and
 * joins them before going on. The reader closes the write side to mark the end of the stream, and
 * the writer reads until it gets zero bytes. The cancel event is reset only when a run starts, and
 * the first failure or cancel ends the whole run with its end message.
 */
#include "cdaudio/cd_rip.h"

#include "core/wave_file_writer.h"

#include "core/files.h"
#include "core/log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Ten sectors of 2352 bytes: 23520 bytes per read.
constexpr size_t kChunkBytes = size_t(kCDRipChunkSectors) * kCDAudioSectorSize;

// The pipe between a track's reader and its consumer; null, logged, when there is no memory for it.
std::unique_ptr<CByteQueue> MakeTrackPipe(const char* pszWork, const CdTrackSpan& track)
{
    try {
        return std::make_unique<CByteQueue>(kCDRipPipeSize);
    } catch (const std::bad_alloc&) {
        TheLog().WriteError("No pipe for %s track %d", pszWork, track.nIndex + 1);
        return nullptr;
    }
}

} // namespace

std::string CDRipFolder(const std::string& strTempBase, uint32_t dwDiscId)
{
    std::string strFolder = strTempBase;
    // Trailing separators are dropped so none is doubled: "/tmp/" and id 0x1A2B give
    // "/tmp/AudioCD/DISC#1A2B/".
    while (!strFolder.empty() && (strFolder.back() == '/' || strFolder.back() == '\\'))
        strFolder.pop_back();
    char szDisc[24];
    std::snprintf(szDisc, sizeof szDisc, "DISC#%X/", dwDiscId);
    return strFolder + "/AudioCD/" + szDisc;
}

int ReadCDDAThreadProc(CdRipJob& job)
{
    const CdTrackSpan& track = job.track;
    // Every exit goes through here: bReadFailed is stored before the write side closes, so a
    // consumer that meets the end of the stream also sees whether it was complete, and the done
    // event is set last.
    const auto finish = [&job](int nResult) {
        job.bReadFailed = nResult != 0;
        job.pPipe->CloseWrite();
        job.hReaderDone->Set();
        return nResult;
    };
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kChunkBytes]);
    if (!buffer)
        return finish(-1);
    // The first read brings the drive up to speed just before the track; its sound is not used.
    const uint32_t dwWarmUp = track.dwStart >= kCDRipChunkSectors ? track.dwStart - kCDRipChunkSectors : 0;
    // Near the disc's start the warm-up begins at sector 0: a track at sector 4 warms up on
    // sectors 0 to 9.
    if (!job.pDrive->ReadCDDA(dwWarmUp, kCDRipChunkSectors, buffer.get())) {
        PostMessage(job.hDlg, WM_CDRIP_ERROR, WPARAM(track.nIndex), 0);
        return finish(-1);
    }
    // An end at or before the start gives length 0, so the consumer sees an empty stream that
    // still counts as complete.
    const uint32_t dwLength = track.dwEnd > track.dwStart ? track.dwEnd - track.dwStart : 0;
    uint32_t dwCount = 0;
    while (dwCount < dwLength) {
        if (job.hCancel->IsSet()) {
            PostMessage(job.hDlg, WM_CDRIP_CANCELLED, WPARAM(track.nIndex), 0);
            return finish(-1);
        }
        const uint32_t nSectors = std::min(kCDRipChunkSectors, dwLength - dwCount);
        std::fill_n(buffer.get(), kChunkBytes, uint8_t(0));
        if (!job.pDrive->ReadCDDA(track.dwStart + dwCount, nSectors, buffer.get())) {
            PostMessage(job.hDlg, WM_CDRIP_ERROR, WPARAM(track.nIndex), 0);
            return finish(-1);
        }
        if (const std::error_code ec =
                job.pPipe->Write(buffer.get(), size_t(nSectors) * kCDAudioSectorSize, job.hCancel)) {
            // A consumer that gave up has said why itself; a cancel is the reader's to report.
            if (ec == std::errc::operation_canceled)
                PostMessage(job.hDlg, WM_CDRIP_CANCELLED, WPARAM(track.nIndex), 0);
            return finish(-1);
        }
        dwCount += nSectors;
        // Counts move in tens, so this fires every 150 sectors; rip progress is in thousandths,
        // e.g. 300 of 1200 sectors posts 250.
        if (dwCount % 75 == 0) {
            if (job.nKind == 0)
                PostMessage(job.hDlg, WM_CDRIP_PROGRESS, WPARAM(track.nIndex), LPARAM(dwCount) * 1000 / dwLength);
            else
                PostMessage(job.hDlg, WM_CDPLAY_PROGRESS, WPARAM(track.nIndex), LPARAM(dwCount));
        }
    }
    return finish(0);
}

int WriteWaveThreadProc(CdRipJob& job)
{
    const CdTrackSpan& track = job.track;
    // Closing the read side makes the reader's next write fail instead of waiting, and the done
    // event lets WaitForTrack return.
    const auto fail = [&job, &track] {
        PostMessage(job.hDlg, WM_CDRIP_ERROR, WPARAM(track.nIndex), 0);
        job.pPipe->CloseRead();
        job.hWriterDone->Set();
        return -1;
    };
    const std::string strFolder = CDRipFolder(job.strTempBase, job.dwDiscId);
    // A nonzero result from CreateAllDirectories, as from writer.Open below, is taken as failure.
    if (CreateAllDirectories(strFolder))
        return fail();
    const std::string strPath = strFolder + SanitizeTrackFileName(track.strTitle) + ".wav";
    CWaveFileWriter writer;
    if (writer.Open(strPath, 44100, 2, 16))
        return fail();
    bool bComplete = false;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kChunkBytes]);
    bool bFailed = !buffer;
    // A cancel seen here or returned by Read is no failure: bComplete stays false and no error is
    // posted.
    while (!bFailed && !job.hCancel->IsSet()) {
        size_t cbRead = 0;
        if (const std::error_code ec = job.pPipe->Read(buffer.get(), kChunkBytes, cbRead, job.hCancel)) {
            bFailed = ec != std::errc::operation_canceled;
            break;
        }
        // Zero bytes means the write side is closed; the track is complete only if the reader did
        // not set bReadFailed.
        if (cbRead == 0) {
            bComplete = !job.bReadFailed;
            break;
        }
        if (writer.Write(buffer.get(), cbRead)) {
            bFailed = true;
            break;
        }
    }
    // Whatever was written stays, with a header that gives its size.
    bFailed = bool(writer.Close()) || bFailed;
    if (bFailed)
        return fail();
    job.pPipe->CloseRead();
    job.hWriterDone->Set();
    // A cancelled or failed read keeps its partial file unreported; the reader has posted why.
    if (!bComplete)
        return -1;
    PostMessage(job.hNotifyWnd, job.nNotifyMsg, 0, 0, strPath);
    return 0;
}

CCDAudioImport::CCDAudioImport(CCDAudioDrive& drive) : m_drive(drive) {}

CCDAudioImport::~CCDAudioImport()
{
    m_cancel.Set();
    if (m_work.joinable())
        m_work.join();
}

bool CCDAudioImport::Start(EWorkState state)
{
    // The work thread sets kIdle as its last step, after its end message, so the old thread found
    // here has finished its work and only needs joining.
    if (m_state.load() != kIdle)
        return false;
    // The thread of the last run has posted its end and is leaving.
    if (m_work.joinable())
        m_work.join();
    // Reset once per run, not per track, so that a cancel between two tracks is not lost.
    m_cancel.Reset();
    m_state = state;
    return true;
}

bool CCDAudioImport::StartRip(std::vector<CdTrackSpan> tracks, uint32_t dwDiscId, const std::string& strTempBase,
                              HWND hDlg, HWND hNotifyWnd, UINT nNotifyMsg)
{
    if (!Start(kRipping))
        return false;
    m_work = std::thread(&CCDAudioImport::RipCDTracksThreadProc, this, std::move(tracks), dwDiscId, strTempBase, hDlg,
                         hNotifyWnd, nNotifyMsg);
    return true;
}

bool CCDAudioImport::StartPreview(std::vector<CdTrackSpan> tracks, HWND hDlg)
{
    if (!Start(kPlaying))
        return false;
    m_work = std::thread(&CCDAudioImport::PreviewCDTracksThreadProc, this, std::move(tracks), hDlg);
    return true;
}

void CCDAudioImport::WaitForTrack()
{
    // Both sides set their event on every way out, a cancel included.
    m_readerDone.Wait();
    m_writerDone.Wait();
}

void CCDAudioImport::RipCDTracksThreadProc(std::vector<CdTrackSpan> tracks, uint32_t dwDiscId, std::string strTempBase,
                                           HWND hDlg, HWND hNotifyWnd, UINT nNotifyMsg)
{
    for (const CdTrackSpan& track : tracks) {
        if (m_cancel.IsSet())
            break;
        const std::unique_ptr<CByteQueue> pipe = MakeTrackPipe("ripping", track);
        if (!pipe)
            break;
        CdRipJob job{0,    track,      &m_drive,   pipe.get(), &m_cancel,  &m_readerDone, &m_writerDone,
                     hDlg, hNotifyWnd, nNotifyMsg, dwDiscId,   strTempBase};
        // Reset before the threads start, so WaitForTrack does not return on the previous track's
        // events; the job and pipe on this frame outlive both threads, which are joined below.
        m_readerDone.Reset();
        m_writerDone.Reset();
        PostMessage(hDlg, WM_CDRIP_TRACK_START, WPARAM(track.nIndex), 0);
        int nReader = 0, nWriter = 0;
        std::thread reader([&] { nReader = ReadCDDAThreadProc(job); });
        std::thread writer([&] { nWriter = WriteWaveThreadProc(job); });
        WaitForTrack();
        reader.join();
        writer.join();
        // A failure or cancel on either side ends the list.
        if (nReader != 0 || nWriter != 0)
            break;
        PostMessage(hDlg, WM_CDRIP_TRACK_DONE, WPARAM(track.nIndex), 0);
    }
    PostMessage(hDlg, WM_CDRIP_END, 0, 0);
    // Set after the end message, so Start cannot begin a new run before this one has reported its
    // end.
    m_state = kIdle;
}

void CCDAudioImport::PreviewCDTracksThreadProc(std::vector<CdTrackSpan> tracks, HWND hDlg)
{
    for (const CdTrackSpan& track : tracks) {
        if (m_cancel.IsSet())
            break;
        const std::unique_ptr<CByteQueue> pipe = MakeTrackPipe("playing", track);
        if (!pipe)
            break;
        CdRipJob job{1, track, &m_drive, pipe.get(), &m_cancel, &m_readerDone, &m_writerDone, hDlg, 0, 0, 0, {}};
        m_readerDone.Reset();
        m_writerDone.Reset();
        PostMessage(hDlg, WM_CDPLAY_TRACK_START, WPARAM(track.nIndex), 0);
        int nReader = 0;
        std::thread reader([&] { nReader = ReadCDDAThreadProc(job); });
        // The player sets the writer-done event when it has played everything or stopped.
        if (!m_player.StartPlay({pipe.get(), &m_cancel, &m_writerDone, 44100, 2}))
            pipe->CloseRead();
        // If StartPlay failed, the read side was closed above, so the reader's writes fail rather
        // than fill the pipe and wait.
        WaitForTrack();
        reader.join();
        // Player errors are only logged, cancels not even that; only the reader's result stops the
        // list.
        if (const std::error_code ec = m_player.GetResult(); ec && ec != std::errc::operation_canceled)
            TheLog().WriteError("Playing track %d failed: %s", track.nIndex + 1, ec.message().c_str());
        if (nReader != 0)
            break;
        PostMessage(hDlg, WM_CDPLAY_TRACK_DONE, WPARAM(track.nIndex), 0);
    }
    PostMessage(hDlg, WM_CDPLAY_END, 0, 0);
    m_state = kIdle;
}

std::string SanitizeTrackFileName(std::string strTitle)
{
    // strchr also finds the terminator, hence the check on '\0'; "AC/DC: Live" becomes "AC_DC_
    // Live".
    for (char& c : strTitle)
        if (std::strchr("*:?|/\\<>\"", c) && c != '\0')
            c = '_';
    return strTitle;
}
