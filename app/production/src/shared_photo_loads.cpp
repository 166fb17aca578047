/*
 * m_shared holds a count, two flags and a picture for each photo with more than one taker, all
 * guarded by m_lock. The first Load of such a photo decodes it outside the lock and wakes the
 * waiting callers through m_loaded.
 */
#include "shared_photo_loads.h"

CSharedPhotoLoads::CSharedPhotoLoads(std::map<int, int> takers, LoadProc fnLoad) : m_fnLoad(std::move(fnLoad))
{
    // Photos with a single taker are not tracked, and Load passes straight to m_fnLoad for them.
    for (const auto& [nIndex, nTakers] : takers)
        if (nTakers > 1)
            m_shared[nIndex].nLeft = nTakers;
}

void CSharedPhotoLoads::Load(int nIndex, CxImage& image)
{
    std::unique_lock lock(m_lock);
    const auto found = m_shared.find(nIndex);
    if (found == m_shared.end()) { // one piece's own
        lock.unlock();
        m_fnLoad(nIndex, image);
        return;
    }
    // The reference stays valid across the unlock because map nodes do not move, and only the last
    // taker erases the entry.
    Shared& shared = found->second;
    if (!shared.bLoading) {
        shared.bLoading = true;
        lock.unlock();
        CxImage loaded;
        m_fnLoad(nIndex, loaded);
        lock.lock();
        shared.image = std::move(loaded);
        shared.bLoaded = true;
        m_loaded.notify_all();
    } else {
        m_loaded.wait(lock, [&] { return shared.bLoaded; });
    }
    // Example with 3 takers: the first two get copies (nLeft 2, then 1), and the third moves the
    // picture out and erases the entry.
    if (--shared.nLeft > 0) {
        image = shared.image;
    } else {
        image = std::move(shared.image);
        m_shared.erase(found);
    }
}
