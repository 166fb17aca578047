// Writes a disc image that a tool streams into a named pipe (mkisofs' ISO) to a file, on a thread of
// its own. It reports to the notify window: 2777 writing begins, 2779 progress (wParam sectors done,
// lParam sectors in all), then 2778 when the image is complete or 2780 when it was cancelled or
// failed; in every case the done event is set last.
//
// The image appears under its name only when complete: it is written beside it and renamed at the
// end, so a cancelled or failed run leaves no partial image behind.
#pragma once

#include "core/event.h"
#include "core/messages.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

class CNamedPipe;

constexpr UINT WM_IMAGE_WRITE_BEGIN = 2777;
constexpr UINT WM_IMAGE_WRITE_END = 2778;
constexpr UINT WM_IMAGE_WRITE_PROGRESS = 2779;
constexpr UINT WM_IMAGE_WRITE_CANCELLED = 2780;

class CDiscImageWriter {
public:
    static constexpr uint32_t kSectorBytes = 2048;

    CDiscImageWriter() = default;
    // Waits for a running write; the cancel event ends it.
    virtual ~CDiscImageWriter();
    CDiscImageWriter(const CDiscImageWriter&) = delete;
    CDiscImageWriter& operator=(const CDiscImageWriter&) = delete;

    void SetDiscImageFileName(const std::string& strPath) { m_strPath = strPath; }
    void SetNotifyEvent(CEvent* pCancel, CEvent* pDone);
    void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }

    // Starts writing nSectors sectors read from the connected pipe (which must stay alive until the
    // done event). The last argument is not used (callers pass 1). 1 when the thread started; 0 when
    // no file name, no pipe or no done event was given.
    int Write(CNamedPipe* pPipe, uint64_t nSectors, int nUnused);

    // The outcome of the last write once its done event is set: no error when the whole image was
    // written, operation_canceled after a cancel, else the failure.
    std::error_code GetLastError() const;

private:
    void WriteThread(CNamedPipe* pPipe, uint64_t nSectors);
    std::error_code CopyImage(CNamedPipe& pipe, uint64_t nSectors, const std::string& strPart);
    void Post(UINT nMessage, WPARAM wParam, LPARAM lParam) const;

    std::string m_strPath;
    CEvent* m_pCancel = nullptr;
    CEvent* m_pDone = nullptr;
    HWND m_hNotifyWnd = 0;
    mutable std::mutex m_lock;
    std::error_code m_lastError;
    std::thread m_thread;
};
