// The object form of a video album's clips and media segments, exported beside the plain records of
// album_movie.h for programs that prefer objects. A clip owns its segments; the two arrays, like every
// pointer array of the model, free nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "korrin/pointer_array.h"

class CDVDAlbumMovie;
class CDVDVideoItem;
class CxImage;

// One media segment: start and end in thousandths of its clip's duration, the same range in
// milliseconds of the file, and the position its picture is taken at. The setters store the value and
// nothing else.
class CDVDMediaSegment {
public:
    // Every position is "none" until set.
    static constexpr uint32_t kUnset = 0xFFFFFFFF;

    CDVDMediaSegment() = default;
    CDVDMediaSegment(const CDVDMediaSegment&) = default;
    CDVDMediaSegment& operator=(const CDVDMediaSegment&) = default;
    virtual ~CDVDMediaSegment() = default;

    // Copies all seven members, the parent clip and the user-interface pointer included.
    void Duplicate(const CDVDMediaSegment& source) { *this = source; }
    // A segment keeps no picture of its own.
    std::shared_ptr<CxImage> GetThumbnail() const { return nullptr; }

    CDVDVideoItem* Get_pParentItem() const { return m_pParentItem; }
    void Set_pParentItem(CDVDVideoItem* pItem) { m_pParentItem = pItem; }
    uint32_t Get_dwStart() const { return m_dwStart; }
    void Set_dwStart(uint32_t dwStart) { m_dwStart = dwStart; }
    uint32_t Get_dwEnd() const { return m_dwEnd; }
    void Set_dwEnd(uint32_t dwEnd) { m_dwEnd = dwEnd; }
    uint32_t Get_dwMediaStart() const { return m_dwMediaStart; }
    void Set_dwMediaStart(uint32_t dwMs) { m_dwMediaStart = dwMs; }
    uint32_t Get_dwMediaEnd() const { return m_dwMediaEnd; }
    void Set_dwMediaEnd(uint32_t dwMs) { m_dwMediaEnd = dwMs; }
    uint32_t Get_dwThumbnailPos() const { return m_dwThumbnailPos; }
    void Set_dwThumbnailPos(uint32_t dwPos) { m_dwThumbnailPos = dwPos; }
    // Whatever the user interface keeps with the segment; never read here.
    void* Get_pUIData() const { return m_pUIData; }
    void Set_pUIData(void* pData) { m_pUIData = pData; }

private:
    CDVDVideoItem* m_pParentItem = nullptr;
    uint32_t m_dwStart = kUnset;
    uint32_t m_dwEnd = kUnset;
    uint32_t m_dwMediaStart = kUnset;
    uint32_t m_dwMediaEnd = kUnset;
    uint32_t m_dwThumbnailPos = kUnset;
    void* m_pUIData = nullptr;
};

using CDVDMediaSegmentArray = CPointerArray<CDVDMediaSegment>;

// One clip: the file played, the file as first added, its segments (owned) and the position of its
// picture. Its changes count as changes of its album.
class CDVDVideoItem {
public:
    explicit CDVDVideoItem(CDVDAlbumMovie* pParent = nullptr) : m_pParentMovieAlbum(pParent) {}
    // A copy of `source` (its segments copied) that belongs to `pParent`.
    CDVDVideoItem(const CDVDVideoItem& source, CDVDAlbumMovie* pParent);
    CDVDVideoItem(const CDVDVideoItem&) = delete;
    CDVDVideoItem& operator=(const CDVDVideoItem&) = delete;
    virtual ~CDVDVideoItem();

    // Takes the parent, both paths, copies of the segments and the picture position of `source`; the
    // copied segments belong to this clip.
    void Duplicate(const CDVDVideoItem& source);
    // A clip keeps no picture of its own.
    std::shared_ptr<CxImage> GetThumbnail() const { return nullptr; }

    // The album's dirty flag; 0 without an album.
    int Get_bDirty() const;
    void Set_bDirty(int bDirty);

    const std::string& Get_strPathName() const { return m_strPathName; }
    // A different path (ignoring case) is stored and marks the album dirty.
    void Set_strPathName(const std::string& strPath);
    const std::string& Get_strOrgPathName() const { return m_strOrgPathName; }
    void Set_strOrgPathName(const std::string& strPath);

    int Get_nMediaSegmentCount() const { return m_segments.GetCount(); }
    // The clip frees the segments this array holds when it goes.
    CDVDMediaSegmentArray& Get_DVDMediaSegmentArray() { return m_segments; }
    const CDVDMediaSegmentArray& Get_DVDMediaSegmentArray() const { return m_segments; }
    uint32_t Get_dwThumbnailPos() const { return m_dwThumbnailPos; }
    void Set_dwThumbnailPos(uint32_t dwPos) { m_dwThumbnailPos = dwPos; }
    CDVDAlbumMovie* Get_pParentMovieAlbum() const { return m_pParentMovieAlbum; }
    void Set_pParentMovieAlbum(CDVDAlbumMovie* pAlbum) { m_pParentMovieAlbum = pAlbum; }

private:
    void FreeSegments();
    // Stores a path that differs from `strPath` ignoring case and marks the album dirty.
    void StorePath(std::string& strMember, const std::string& strPath);

    CDVDAlbumMovie* m_pParentMovieAlbum = nullptr;
    CDVDMediaSegmentArray m_segments; // owned
    std::string m_strPathName;
    std::string m_strOrgPathName;
    uint32_t m_dwThumbnailPos = CDVDMediaSegment::kUnset;
};

using CDVDVideoItemArray = CPointerArray<CDVDVideoItem>;
