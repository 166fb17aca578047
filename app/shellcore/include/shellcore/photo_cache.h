// Reduced copies of large photos, kept on disk between runs, so that renderers working at TV size
// never decode a full-size original. Photos larger than 1600 x 1200 are copied in the background as
// they are added to albums; renderers ask for a copy's path and load the photo itself when there is
// none. The cache lies in "PhotosCache" under the photo-cache base folder: a version file, up to 256
// index files ("%03d.idx", by a byte sum of the photo's path) and a sub-folder of copies for each.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

class CxImage;

class CPhotoCache {
public:
    // Photos larger than this in either direction are copied.
    static constexpr int m_nMaxWidth = 1600;
    static constexpr int m_nMaxHeight = 1200;

    // Starts the worker. The cache folder lies under `base`; while that is empty, there is no cache.
    explicit CPhotoCache(std::filesystem::path base = {});
    // Stops the worker.
    virtual ~CPhotoCache();
    CPhotoCache(const CPhotoCache&) = delete;
    CPhotoCache& operator=(const CPhotoCache&) = delete;

    // Moves the cache under another base folder; the program gives it the project's
    // (CDVDProject::GetQJCacheFolderBase) on its own thread whenever that changes. The worker takes it
    // with its next photo.
    void SetFolderBase(const std::filesystem::path& base);
    // Queues the photo for the worker. 1.
    int AddPhoto(const std::string& strPath);
    // The path of an up-to-date copy; the photo's own path when no changed flag is asked for and the
    // target size is beyond the limits; else empty (the caller loads the photo itself). With
    // pChanged, it is set to 1 when the photo changed since it was copied.
    std::string GetCachedPath(const std::string& strPath, int* pChanged = nullptr);

    // Renderers pause the worker while they decode photos themselves.
    void SetPaused(int bPaused);
    int IsPaused() const;
    void SetBusy(int bBusy);
    int IsBusy() const;
    void StopThread();

    // Makes sure the folder carries this format's version file; anything else in it is thrown away.
    int CheckVersionFile();
    // The worker's step for one photo: 1 when its index file was processed.
    int CachePhoto(const std::string& strPath);

    // The byte sum (bytes as signed values) of the path; callers keep the low 8 bits.
    static int32_t HashPath(const std::string& strPath);
    // Resamples in place to fit within the limits.
    static void ResampleToLimit(CxImage& image);

    // The size the current user renders at; written by users without a lock.
    std::atomic<int> m_nTargetWidth{0};
    std::atomic<int> m_nTargetHeight{0};

protected:
    // Called on the worker's thread, with the cache's lock held, whenever the worker looked at its queue
    // and left it as it was (paused, or nothing queued). A subclass that overrides it stops the thread
    // in its own destructor.
    virtual void OnWorkerIdle(size_t /*nQueued*/) {}

private:
    void PhotoCacheThreadProc();
    std::filesystem::path Folder() const;

    mutable std::mutex m_lock;
    std::filesystem::path m_base;
    std::condition_variable m_wake;
    std::deque<std::string> m_arrQueue;
    int m_bBusy = 0;
    int m_bPaused = 0;
    int m_bStop = 0;
    std::thread m_thread;
};
