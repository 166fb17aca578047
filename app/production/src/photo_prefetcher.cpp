/*
 * Loader threads claim the next index under m_lock, load it outside the lock and put the picture
 * in m_loaded. Take waits for its index, removes the picture and moves m_nTaken forward, which
 * lets waiting loaders claim further photos. m_changed is notified on each of these changes and on
 * stop, so both sides re-check their conditions.
 */
#include "photo_prefetcher.h"

#include "thread_cpu_time.h"

#include <algorithm>
#include <chrono>

CPhotoPrefetcher::CPhotoPrefetcher(int nCount, int nAhead, int nLoaders, LoadProc fnLoad, StopTest fnStopped)
    : m_nCount(nCount), m_nAhead(nAhead), m_fnLoad(std::move(fnLoad)), m_fnStopped(std::move(fnStopped))
{
    // Thread count is nLoaders kept between 1 and nCount. Example: 4 loaders for 2 photos gives 2
    // threads; nCount 0 still gives 1, which returns at once.
    for (int i = 0; i < std::clamp(nLoaders, 1, std::max(nCount, 1)); ++i)
        m_threads.emplace_back(&CPhotoPrefetcher::LoadLoop, this);
}

CPhotoPrefetcher::~CPhotoPrefetcher()
{
    {
        std::lock_guard guard(m_lock);
        m_bStopping = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void CPhotoPrefetcher::LoadLoop()
{
    for (;;) {
        int i = 0;
        {
            std::unique_lock lock(m_lock);
            // Example with nAhead 3: photos 0, 1 and 2 are claimed, and 3 waits until Take(0) sets
            // m_nTaken to 1.
            m_changed.wait(
                lock, [&] { return m_bStopping || m_nNextToLoad >= m_nCount || m_nNextToLoad < m_nTaken + m_nAhead; });
            if (m_bStopping || m_nNextToLoad >= m_nCount)
                return;
            i = m_nNextToLoad++;
        }
        const uint64_t nStart = ThreadCpuNanoseconds();
        CxImage image;
        m_fnLoad(i, image);
        // The atomic is added to outside the lock, so concurrent loaders sum safely.
        m_nLoadTime += ThreadCpuNanoseconds() - nStart;
        {
            std::lock_guard guard(m_lock);
            m_loaded.emplace(i, std::move(image));
        }
        m_changed.notify_all();
    }
}

bool CPhotoPrefetcher::Take(int nIndex, CxImage& image)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return false;
    std::unique_lock lock(m_lock);
    // The stop has no way to wake this wait, so it is looked at every few milliseconds.
    while (m_loaded.count(nIndex) == 0) {
        if (m_fnStopped())
            return false;
        m_changed.wait_for(lock, std::chrono::milliseconds(10));
    }
    image = std::move(m_loaded.at(nIndex));
    m_loaded.erase(nIndex);
    // Set from the index rather than counted, so the window follows the photo just taken.
    m_nTaken = nIndex + 1;
    lock.unlock();
    m_changed.notify_all();
    return true;
}
