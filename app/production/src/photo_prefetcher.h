// Loads an album's photos in order on a thread of its own, a few ahead of the one the renderer takes,
// so that decoding the next photo overlaps the frames of the current one. One load at a time: loading
// draws captions and clip-art through the album's shared sprites.
#pragma once

#include "cximage/ximage.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class CPhotoPrefetcher {
public:
    using LoadProc = std::function<void(int nIndex, CxImage& image)>;

    // Starts loading photos 0 .. nCount - 1, at most nAhead beyond the last one taken.
    CPhotoPrefetcher(int nCount, int nAhead, LoadProc fnLoad);
    // Stops after the photo being loaded and joins the thread.
    ~CPhotoPrefetcher();
    CPhotoPrefetcher(const CPhotoPrefetcher&) = delete;
    CPhotoPrefetcher& operator=(const CPhotoPrefetcher&) = delete;

    // Photo nIndex, waiting for it; photos are taken in order 0, 1, ...
    CxImage Take(int nIndex);
    // CPU nanoseconds spent loading so far.
    uint64_t GetLoadTime() const { return m_nLoadTime.load(); }

private:
    void LoadAll();

    const int m_nCount;
    const int m_nAhead;
    const LoadProc m_fnLoad;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<int, CxImage> m_loaded;
    int m_nTaken = 0; // photos taken so far
    bool m_bStopping = false;
    std::atomic<uint64_t> m_nLoadTime{0};
    std::thread m_thread;
};
