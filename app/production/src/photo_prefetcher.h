// Loads an album's photos in order on threads of their own, a few ahead of the one the renderer takes,
// so that decoding the next photos overlaps the frames of the current one. Several photos load at once
// (preparing a photo writes what it shares with others one at a time).
#pragma once

#include "cximage/ximage.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class CPhotoPrefetcher {
public:
    using LoadProc = std::function<void(int nIndex, CxImage& image)>;
    using StopTest = std::function<bool()>;

    // Starts loading photos 0 .. nCount - 1 on nLoaders threads, at most nAhead beyond the last one
    // taken. fnStopped tells a waiting Take to give up (the job is being stopped).
    CPhotoPrefetcher(int nCount, int nAhead, int nLoaders, LoadProc fnLoad, StopTest fnStopped);
    // Stops after the photos being loaded and joins the threads.
    ~CPhotoPrefetcher();
    CPhotoPrefetcher(const CPhotoPrefetcher&) = delete;
    CPhotoPrefetcher& operator=(const CPhotoPrefetcher&) = delete;

    // Photo nIndex into image, waiting for it; photos are taken in order 0, 1, ... False, with image
    // untouched, when the job stops meanwhile or no photo of that index is ever loaded.
    bool Take(int nIndex, CxImage& image);
    // CPU nanoseconds spent loading so far, summed over the threads.
    uint64_t GetLoadTime() const { return m_nLoadTime.load(); }

private:
    void LoadLoop();

    const int m_nCount;
    const int m_nAhead;
    const LoadProc m_fnLoad;
    const StopTest m_fnStopped;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<int, CxImage> m_loaded;
    int m_nNextToLoad = 0; // the next photo a thread starts loading
    int m_nTaken = 0;      // photos taken so far
    bool m_bStopping = false;
    std::atomic<uint64_t> m_nLoadTime{0};
    std::vector<std::thread> m_threads;
};
