// Fills a photo list in the background: a worker thread walks the list's items, makes each photo's
// thumbnail and hands the texts of the date, dimensions, file name, size and folder columns to a
// callback, which the program marshals to its GUI thread (where it sets the texts and redraws the
// item). The worker never touches the list itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CDVDImage;

// What the loader asks of the list, from its thread; the list's owner keeps the photos alive until
// the loader has stopped.
class CImageLoadList {
public:
    virtual ~CImageLoadList() = default;
    // Asked again before every item: items removed meanwhile end the walk early.
    virtual int GetItemCount() const = 0;
    // The photo of an item; null for items that hold no photo (they are skipped).
    virtual CDVDImage* GetItemPhoto(int nItem) const = 0;
};

struct CImageLoadResult {
    int nItem = 0;
    std::vector<std::pair<int, std::string>> columns; // column number, text
};

class CImageLoadManager {
public:
    using ResultCallback = std::function<void(const CImageLoadResult&)>;
    // Run by a waiting caller every 200 ms until the walk has ended: the program dispatches its
    // pending window events there (dropping mouse and key input unless bAllowInput), so that a
    // window which stops its loader stays alive meanwhile.
    using WaitPump = std::function<void(bool bAllowInput)>;

    // With `bPhotoItems` the name, size and folder columns are filled too.
    CImageLoadManager(bool bPhotoItems, int nDateColumn, int nDimensionsColumn, int nNameColumn, int nSizeColumn,
                      int nFolderColumn);
    // Stops the worker and waits for it, without running the pump.
    ~CImageLoadManager();
    CImageLoadManager(const CImageLoadManager&) = delete;
    CImageLoadManager& operator=(const CImageLoadManager&) = delete;

    // Stops a running walk, then starts one over `pList`; false for a null list or callback.
    bool StartLoadImageThread(CImageLoadList* pList, ResultCallback callback);
    void SetWaitPump(WaitPump pump) { m_pump = std::move(pump); }
    // Asks the worker to stop after its current item and waits for it, running the pump meanwhile.
    void WaitForThreadTerminated(int bAllowInput = 1);
    // Stops a running walk (input allowed while waiting) and starts one over `pList`.
    bool WaitForThreadTerminatedAndRestart(CImageLoadList* pList, ResultCallback callback);
    bool IsThreadStarted() const;
    // A set break ends the running walk before its next item without waiting for it (a caller about to
    // replace the list joins later); a new walk clears it.
    void SetBreakEvent() { m_bBreak = true; }
    void ResetBreakEvent() { m_bBreak = false; }
    // The load-over flag is set when a walk ends, however it ends; a caller resets it before a walk it
    // means to watch.
    void SetLoadOverEvent() { m_bLoadOver = true; }
    void ResetLoadOverEvent() { m_bLoadOver = false; }
    bool IsLoadOver() const { return m_bLoadOver; }

    // "  640 x 480": the width right-aligned in five characters (wider widths in full).
    static std::string FormatDimensions(int nWidth, int nHeight);
    // Whole KiB rounded up, with a comma between every three digits: "1,024 KB".
    static std::string FormatFileSize(uint32_t dwBytes);

private:
    void Walk(CImageLoadList* pList, const ResultCallback& callback);
    void Stop(const WaitPump* pPump, int bAllowInput);

    const bool m_bPhotoItems;
    const int m_nDateColumn, m_nDimensionsColumn, m_nNameColumn, m_nSizeColumn, m_nFolderColumn;
    std::atomic<bool> m_bBreak = false;
    std::atomic<bool> m_bLoadOver = false;
    mutable std::mutex m_mutex;
    bool m_bStarted = false;
    std::condition_variable m_over; // signalled when the walk has ended
    WaitPump m_pump;
    std::thread m_thread;
};
