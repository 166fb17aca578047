#include "photo_prefetcher.h"

#include "thread_cpu_time.h"

CPhotoPrefetcher::CPhotoPrefetcher(int nCount, int nAhead, LoadProc fnLoad)
    : m_nCount(nCount), m_nAhead(nAhead), m_fnLoad(std::move(fnLoad)), m_thread(&CPhotoPrefetcher::LoadAll, this)
{}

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
        CxImage image;
        m_fnLoad(i, image);
        {
            std::lock_guard guard(m_lock);
            m_loaded.emplace(i, std::move(image));
            m_nLoadTime = ThreadCpuNanoseconds(); // the thread only loads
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
