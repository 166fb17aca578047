/*
 * Runs one worker thread that walks a list's items, loads each photo's thumbnail, and hands that
 * item's column texts to a callback on the worker thread. Stopping sets a break flag, which the
 * walk checks before each item, then joins the thread, optionally pumping input while waiting.
 * m_bStarted is guarded by the mutex and stays true from start until the walk ends; the condition
 * variable announces that end.
 */
#include "korrin/image_load_manager.h"

#include <chrono>
#include <cstdio>

#include "korrin/dvd_image.h"

CImageLoadManager::CImageLoadManager(bool bPhotoItems, int nDateColumn, int nDimensionsColumn, int nNameColumn,
                                     int nSizeColumn, int nFolderColumn)
    : m_bPhotoItems(bPhotoItems), m_nDateColumn(nDateColumn), m_nDimensionsColumn(nDimensionsColumn),
      m_nNameColumn(nNameColumn), m_nSizeColumn(nSizeColumn), m_nFolderColumn(nFolderColumn)
{}

CImageLoadManager::~CImageLoadManager()
{
    Stop(nullptr, 0);
}

bool CImageLoadManager::StartLoadImageThread(CImageLoadList* pList, ResultCallback callback)
{
    if (!pList || !callback)
        return false;
    // Stop without a pump just joins, so the old walk has finished before m_bBreak is cleared for
    // the new one.
    Stop(nullptr, 0);
    m_bBreak = false;
    {
        // m_bStarted is set before the thread exists, so IsThreadStarted reports true at once.
        const std::lock_guard lock(m_mutex);
        m_bStarted = true;
    }
    m_thread = std::thread([this, pList, callback = std::move(callback)] { Walk(pList, callback); });
    return true;
}

void CImageLoadManager::WaitForThreadTerminated(int bAllowInput)
{
    Stop(m_pump ? &m_pump : nullptr, bAllowInput);
}

bool CImageLoadManager::WaitForThreadTerminatedAndRestart(CImageLoadList* pList, ResultCallback callback)
{
    WaitForThreadTerminated(1);
    return StartLoadImageThread(pList, std::move(callback));
}

void CImageLoadManager::Stop(const WaitPump* pPump, int bAllowInput)
{
    m_bBreak = true;
    if (!m_thread.joinable())
        return;
    if (pPump) {
        std::unique_lock lock(m_mutex);
        // Waits in 200 ms slices while the walk runs. The lock is released around each pump call
        // so the worker can still take it to clear m_bStarted.
        while (m_bStarted && !m_over.wait_for(lock, std::chrono::milliseconds(200), [this] { return !m_bStarted; })) {
            lock.unlock();
            (*pPump)(bAllowInput != 0);
            lock.lock();
        }
    }
    m_thread.join();
}

bool CImageLoadManager::IsThreadStarted() const
{
    const std::lock_guard lock(m_mutex);
    return m_bStarted;
}

void CImageLoadManager::Walk(CImageLoadList* pList, const ResultCallback& callback)
{
    // The item count is read again on each pass, so the loop follows the list's current length.
    for (int nItem = 0; nItem < pList->GetItemCount(); ++nItem) {
        if (m_bBreak)
            break;
        CDVDImage* pPhoto = pList->GetItemPhoto(nItem);
        if (!pPhoto)
            continue;
        pPhoto->GetThumbnail(false, false);
        CImageLoadResult result;
        result.nItem = nItem;
        result.columns.emplace_back(m_nDateColumn, pPhoto->Get_strPhotoDateTime(false));
        result.columns.emplace_back(m_nDimensionsColumn,
                                    FormatDimensions(pPhoto->Get_nPhotoWidth(), pPhoto->Get_nPhotoHeight()));
        if (m_bPhotoItems) {
            const std::string& strPath = pPhoto->Get_strPathName();
            // For "/pics/a.jpg" the name is "a.jpg" and the folder is "/pics". A path without a
            // separator fills both columns with the whole path.
            const size_t nSep = strPath.find_last_of("/\\");
            result.columns.emplace_back(m_nNameColumn, nSep == std::string::npos ? strPath : strPath.substr(nSep + 1));
            result.columns.emplace_back(m_nFolderColumn, nSep == std::string::npos ? strPath : strPath.substr(0, nSep));
            result.columns.emplace_back(m_nSizeColumn, FormatFileSize(pPhoto->Get_dwFileSize()));
        }
        callback(result);
    }
    SetLoadOverEvent();
    {
        const std::lock_guard lock(m_mutex);
        m_bStarted = false;
    }
    m_over.notify_all();
}

std::string CImageLoadManager::FormatDimensions(int nWidth, int nHeight)
{
    char szText[48];
    // For example, 640 by 480 gives "  640 x 480", with the width padded to five places.
    std::snprintf(szText, sizeof szText, "%5d x %d", nWidth, nHeight);
    return szText;
}

std::string CImageLoadManager::FormatFileSize(uint32_t dwBytes)
{
    // Rounds up to whole kilobytes and groups the digits by thousands. For example, 1536000 bytes
    // give "1,500 KB", one byte gives "1 KB", and zero gives "0 KB".
    const std::string strDigits = std::to_string((uint64_t(dwBytes) + 1023) / 1024);
    std::string strText;
    for (size_t i = 0; i < strDigits.size(); ++i) {
        if (i > 0 && (strDigits.size() - i) % 3 == 0)
            strText += ',';
        strText += strDigits[i];
    }
    return strText + " KB";
}
