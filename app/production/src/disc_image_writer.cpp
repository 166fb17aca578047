/*
 * Copies a disc image that arrives through a named pipe into a file, on a worker thread of its
 * own. Write starts the thread and returns at once. The thread writes to "<path>.part" and renames
 * that file over the path only when every announced byte has arrived and been synced. Along the
 * way it posts begin, progress and end or cancelled messages to the notify window, and it stores
 * the outcome under m_lock for GetLastError before setting the done event. The cancel event is
 * checked before each read and is also passed to the pipe read.
 */
#include "production/disc_image_writer.h"

#include "core/log.h"
#include "core/named_pipe.h"
#include "core/run_folder.h"
#include "core/unique_fd.h"
#include "core/write_all.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

CDiscImageWriter::~CDiscImageWriter()
{
    // Joining here keeps the thread from outliving the object whose members it uses.
    if (m_thread.joinable())
        m_thread.join();
}

void CDiscImageWriter::SetNotifyEvent(CEvent* pCancel, CEvent* pDone)
{
    m_pCancel = pCancel;
    m_pDone = pDone;
}

std::error_code CDiscImageWriter::GetLastError() const
{
    std::lock_guard lock(m_lock);
    return m_lastError;
}

int CDiscImageWriter::Write(CNamedPipe* pPipe, uint64_t nSectors, int)
{
    // A path, a pipe and a done event are all required; without any of them nothing starts and the
    // result is 0.
    if (m_strPath.empty() || !pPipe || !m_pDone)
        return 0;
    // Assigning to a std::thread that is still joinable would terminate the program, so any
    // earlier run is waited for first.
    if (m_thread.joinable())
        m_thread.join();
    {
        std::lock_guard lock(m_lock);
        // Cleared before the new thread starts, so GetLastError does not report the previous run.
        m_lastError = {};
    }
    m_thread = std::thread(&CDiscImageWriter::WriteThread, this, pPipe, nSectors);
    return 1;
}

void CDiscImageWriter::Post(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    // With no window set, the messages are dropped.
    if (m_hNotifyWnd)
        PostMessage(m_hNotifyWnd, nMessage, wParam, lParam);
}

void CDiscImageWriter::WriteThread(CNamedPipe* pPipe, uint64_t nSectors)
{
    Post(WM_IMAGE_WRITE_BEGIN, 0, 0);
    const std::string strPart = m_strPath + ".part";
    // Removed by the next run when this one is killed while writing.
    CRunPathNote note(strPart, ERunPath::Leftover);
    std::error_code ec = CopyImage(*pPipe, nSectors, strPart);
    if (!ec) {
        // The rename happens only after a complete, synced copy, so the final path never holds a
        // partial image.
        fs::rename(strPart, m_strPath, ec);
    }
    if (ec) {
        std::error_code ignored;
        // Errors from the removal are ignored, so that ec keeps the reason the copy failed.
        fs::remove(strPart, ignored);
        // A cancellation is not logged as a failure.
        if (ec != std::errc::operation_canceled)
            TheLog().WriteError("Writing disc image %s failed: %s", m_strPath.c_str(), ec.message().c_str());
    }
    note.Forget();
    {
        std::lock_guard lock(m_lock);
        m_lastError = ec;
    }
    // The result is stored before the done event is set, so a waiter woken by the event reads this
    // run's error.
    Post(ec ? WM_IMAGE_WRITE_CANCELLED : WM_IMAGE_WRITE_END, 0, 0);
    m_pDone->Set();
}

std::error_code CDiscImageWriter::CopyImage(CNamedPipe& pipe, uint64_t nSectors, const std::string& strPart)
{
    // O_TRUNC clears a stale part file, and O_NOFOLLOW refuses to open through a symbolic link.
    UniqueFd owner(::open(strPart.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    const int fd = owner.Get();
    if (fd < 0)
        return {errno, std::generic_category()};
    const uint64_t nTotal = nSectors * kSectorBytes;
    uint64_t nDone = 0;
    uint64_t nLastPercent = 0;
    std::vector<char> buffer(1 << 16);
    std::error_code ec;
    while (nDone < nTotal) {
        // A tool that keeps the pipe full never makes the read wait, which is where it looks at the
        // cancel event.
        if (m_pCancel && m_pCancel->IsSet()) {
            ec = std::make_error_code(std::errc::operation_canceled);
            break;
        }
        size_t nRead = 0;
        // Reads at most the bytes still due, so the file never grows past the announced size.
        ec = pipe.Read(buffer.data(), std::min<uint64_t>(buffer.size(), nTotal - nDone), nRead, m_pCancel);
        if (ec)
            break;
        if (nRead == 0) { // the tool ended before the announced size
            ec = std::make_error_code(std::errc::io_error);
            break;
        }
        if ((ec = WriteAll(fd, buffer.data(), nRead)))
            break;
        nDone += nRead;
        // A progress message is posted only when the whole percentage changes, so a run posts at
        // most 100 of them.
        const uint64_t nPercent = nDone * 100 / nTotal;
        if (nPercent != nLastPercent) {
            nLastPercent = nPercent;
            Post(WM_IMAGE_WRITE_PROGRESS, nDone / kSectorBytes, static_cast<LPARAM>(nSectors));
        }
    }
    // A cancelled job also stops the tool, whose end of the stream then looks like a short image.
    if (ec && m_pCancel && m_pCancel->IsSet())
        ec = std::make_error_code(std::errc::operation_canceled);
    // The data is synced only after a good copy; when the copy itself succeeded, an error from
    // closing the file is what gets returned.
    if (!ec && ::fsync(fd) != 0)
        ec = {errno, std::generic_category()};
    const std::error_code closed = owner.Close();
    return ec ? ec : closed;
}
