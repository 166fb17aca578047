// Caches of pictures shared between threads: the thumbnails of photos, keyed by everything that
// changes a thumbnail's look, and the disc-menu engine's pictures, keyed by a path and a number.
// Pictures are handed out shared: eviction drops the cache's hold, and a picture another thread is
// still drawing lives until that thread lets it go. Oldest entries are evicted first, one per
// insertion, once the running cost reaches the budget.
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

class CDVDImage;
class CxImage;

class CDVDImageMapCacheManager {
public:
    explicit CDVDImageMapCacheManager(uint32_t dwBudget);

    // The key of a photo's thumbnail: its path in upper case, rotation, exposure level, colour and
    // type, and cookie. 0 for a null photo.
    static int MakeKey(const CDVDImage* pPhoto, std::string& strKey);
    std::shared_ptr<CxImage> GetCachedThumbnail(const CDVDImage& photo) const;
    // 0 when the photo's key is cached already (the thumbnail is not taken); else 1.
    int AddThumbnail(const CDVDImage& photo, std::shared_ptr<CxImage> pThumbnail);
    uint32_t GetTotal() const;
    size_t GetCount() const;

private:
    struct Entry {
        std::shared_ptr<CxImage> pImage;
        uint32_t dwCost;
    };

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
    std::deque<std::string> m_queue; // keys, oldest first
    uint32_t m_dwBudget;
    uint32_t m_dwTotal = 0;
};

class CDVDImageCacheManger {
public:
    static constexpr uint32_t kDefaultBudget = 16777216;
    static constexpr uint32_t kRecordCost = 268;

    explicit CDVDImageCacheManger(uint32_t dwBudget = kDefaultBudget) : m_dwBudget(dwBudget) {}

    // The picture cached under the path (compared without regard to case) and key, or null.
    std::shared_ptr<CxImage> GetCachedData(const std::string& strPath, int nKey) const;
    // 0 when a record of that path and key exists (the picture is not taken); else 1.
    int AddToCache(const std::string& strPath, std::shared_ptr<CxImage> pImage, int nKey);
    uint32_t GetTotal() const;
    // Bracket the drawing of a picture the cache handed out. They lock nothing: the picture is held
    // shared, so an eviction meanwhile cannot free it.
    void EnterDrawCriticalSection() const {}
    void LeaveDrawCriticalSection() const {}

private:
    // One cached picture.
    struct _DVD_IMAGE_CACHE_STRUCT {
        std::string strPath;
        std::shared_ptr<CxImage> pImage;
        int nKey;
        uint32_t dwCost;
    };

    mutable std::mutex m_mutex;
    std::list<_DVD_IMAGE_CACHE_STRUCT> m_records; // oldest first
    uint32_t m_dwBudget;
    uint32_t m_dwTotal = 0;
};
