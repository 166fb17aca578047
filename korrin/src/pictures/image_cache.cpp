/*
 * Two size-bounded caches of decoded images, each guarded by its own mutex and each evicting in
 * first-in order. One holds thumbnails keyed by a photo's path and look; the other holds images
 * keyed by a path and an integer. Entries are shared pointers, so an evicted image stays alive for
 * any caller still holding it, and neither cache replaces an entry it already has.
 */
#include "korrin/image_cache.h"

#include <cctype>
#include <cstdio>

#include "cximage/ximage.h"
#include "korrin/dvd_image.h"
#include "core/nocase.h"

namespace {

constexpr size_t kThumbnailBuckets = 2500;

uint32_t ThumbnailCost(const CxImage* pImage, const std::string& strKey)
{
    // The cost is the image's size plus two bytes per key character plus 8, so even a null
    // thumbnail costs something.
    return (pImage ? pImage->GetSize() : 0) + uint32_t(2 * strKey.size() + 8);
}

} // namespace

CDVDImageMapCacheManager::CDVDImageMapCacheManager(uint32_t dwBudget) : m_dwBudget(dwBudget)
{
    m_entries.reserve(kThumbnailBuckets);
}

int CDVDImageMapCacheManager::MakeKey(const CDVDImage* pPhoto, std::string& strKey)
{
    if (!pPhoto)
        return 0;
    std::string strPath = pPhoto->Get_strPathName();
    for (char& c : strPath)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const uint32_t dwLook = pPhoto->Get_clrBackground() + (uint32_t(pPhoto->Get_nImageType()) << 24);
    char szRest[64];
    // For example, path "a.jpg", angle 90, level 0, background 0xFFFFFF, type 1 and cookie 0x2A
    // give "A.JPG9001FFFFFF2A"; the fields run together without separators.
    std::snprintf(szRest, sizeof szRest, "%d%d%X%X", pPhoto->Get_nRotateAngle(), pPhoto->Get_nAutoAdjustLevel(), dwLook,
                  pPhoto->Get_dwCookie());
    strKey = strPath + szRest;
    return 1;
}

std::shared_ptr<CxImage> CDVDImageMapCacheManager::GetCachedThumbnail(const CDVDImage& photo) const
{
    std::string strKey;
    // The key is built before the lock is taken. A reference is never null, so MakeKey always
    // fills the key.
    MakeKey(&photo, strKey);
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(strKey);
    return found == m_entries.end() ? nullptr : found->second.pImage;
}

int CDVDImageMapCacheManager::AddThumbnail(const CDVDImage& photo, std::shared_ptr<CxImage> pThumbnail)
{
    std::string strKey;
    MakeKey(&photo, strKey);
    const uint32_t dwCost = ThumbnailCost(pThumbnail.get(), strKey);
    const std::lock_guard lock(m_mutex);
    if (m_entries.count(strKey))
        return 0;
    // At most the single oldest entry is dropped per add, and only when the total would reach the
    // budget. Look-ups do not refresh an entry's age.
    if (m_dwTotal + dwCost >= m_dwBudget && !m_queue.empty()) {
        const auto oldest = m_entries.find(m_queue.front());
        m_dwTotal -= oldest->second.dwCost;
        m_entries.erase(oldest);
        m_queue.pop_front();
    }
    m_entries.emplace(strKey, Entry{std::move(pThumbnail), dwCost});
    m_queue.push_back(std::move(strKey));
    m_dwTotal += dwCost;
    return 1;
}

uint32_t CDVDImageMapCacheManager::GetTotal() const
{
    const std::lock_guard lock(m_mutex);
    return m_dwTotal;
}

size_t CDVDImageMapCacheManager::GetCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.size();
}

std::shared_ptr<CxImage> CDVDImageCacheManger::GetCachedData(const std::string& strPath, int nKey) const
{
    const std::lock_guard lock(m_mutex);
    // A linear scan that matches the key exactly and the path without regard to case.
    for (const _DVD_IMAGE_CACHE_STRUCT& record : m_records)
        if (record.nKey == nKey && EqualNoCase(record.strPath, strPath))
            return record.pImage;
    return nullptr;
}

int CDVDImageCacheManger::AddToCache(const std::string& strPath, std::shared_ptr<CxImage> pImage, int nKey)
{
    const uint32_t dwCost = (pImage ? pImage->GetSize() : 0) + kRecordCost;
    const std::lock_guard lock(m_mutex);
    for (const _DVD_IMAGE_CACHE_STRUCT& record : m_records)
        if (record.nKey == nKey && EqualNoCase(record.strPath, strPath))
            return 0;
    if (dwCost + m_dwTotal >= m_dwBudget && !m_records.empty()) {
        m_dwTotal -= m_records.front().dwCost;
        m_records.pop_front();
    }
    m_records.push_back({strPath, std::move(pImage), nKey, dwCost});
    m_dwTotal += dwCost;
    return 1;
}

uint32_t CDVDImageCacheManger::GetTotal() const
{
    const std::lock_guard lock(m_mutex);
    return m_dwTotal;
}
