#include "photo_prefetcher.h"

#include <chrono>

CPhotoPrefetcher::CPhotoPrefetcher(int nCount, int nAhead, LoadProc fnLoad)
    : m_nCount(nCount), m_nAhead(nAhead), m_fnLoad(std::move(fnLoad)), m_thread(&CPhotoPrefetcher::LoadAll, this)
{
}

CPhotoPrefetcher::~CPhotoPrefetcher()
{
    {
        std::lock_guard guard(m_lock);
        m_bStopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CPhotoPrefetcher::LoadAll()
{
    for (int i = 0; i < m_nCount; ++i) {
        {
            std::unique_lock lock(m_lock);
            m_changed.wait(lock, [&] { return m_bStopping || i < m_nTaken + m_nAhead; });
            if (m_bStopping)
                return;
        }
        const auto start = std::chrono::steady_clock::now();
        CxImage image;
        m_fnLoad(i, image);
        m_nLoadTime += static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
        {
            std::lock_guard guard(m_lock);
            m_loaded.emplace(i, std::move(image));
        }
        m_changed.notify_all();
    }
}

CxImage CPhotoPrefetcher::Take(int nIndex)
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [&] { return m_loaded.count(nIndex) != 0; });
    CxImage image = std::move(m_loaded.at(nIndex));
    m_loaded.erase(nIndex);
    m_nTaken = nIndex + 1;
    lock.unlock();
    m_changed.notify_all();
    return image;
}
