/*
 * A clip owns deep copies of its media segments and holds two paths. Its dirty flag lives in its
 * parent movie album, so changing a clip marks that album.
 */
#include "korrin/video_item.h"

#include "core/nocase.h"
#include "korrin/album_movie.h"

// The parent given here replaces the one that Duplicate copies from the source.
CDVDVideoItem::CDVDVideoItem(const CDVDVideoItem& source, CDVDAlbumMovie* pParent)
{
    Duplicate(source);
    m_pParentMovieAlbum = pParent;
}

CDVDVideoItem::~CDVDVideoItem()
{
    FreeSegments();
}

void CDVDVideoItem::Duplicate(const CDVDVideoItem& source)
{
    // Without this check, assigning a clip to itself would free the very segments it is about to
    // copy.
    if (&source == this)
        return;
    FreeSegments();
    for (const CDVDMediaSegment* pSegment : source.m_segments) {
        auto* pCopy = new CDVDMediaSegment(*pSegment);
        // A copy left pointing at the source clip would outlive it.
        pCopy->Set_pParentItem(this);
        m_segments.Add(pCopy);
    }
    m_pParentMovieAlbum = source.m_pParentMovieAlbum;
    m_strPathName = source.m_strPathName;
    m_strOrgPathName = source.m_strOrgPathName;
    m_dwThumbnailPos = source.m_dwThumbnailPos;
}

int CDVDVideoItem::Get_bDirty() const
{
    // Without a parent album a clip reads as clean, and Set_bDirty does nothing.
    return m_pParentMovieAlbum ? m_pParentMovieAlbum->Get_bDirty() : 0;
}

void CDVDVideoItem::Set_bDirty(int bDirty)
{
    if (m_pParentMovieAlbum)
        m_pParentMovieAlbum->Put_bDirty(bDirty);
}

void CDVDVideoItem::Set_strPathName(const std::string& strPath)
{
    StorePath(m_strPathName, strPath);
}

void CDVDVideoItem::Set_strOrgPathName(const std::string& strPath)
{
    StorePath(m_strOrgPathName, strPath);
}

void CDVDVideoItem::StorePath(std::string& strMember, const std::string& strPath)
{
    // Paths compare without regard to case, so setting "A.MPG" over "a.mpg" keeps the old text and
    // leaves the album clean.
    if (EqualNoCase(strMember, strPath))
        return;
    strMember = strPath;
    Set_bDirty(1);
}

void CDVDVideoItem::FreeSegments()
{
    for (CDVDMediaSegment* pSegment : m_segments)
        delete pSegment;
    m_segments.RemoveAll();
}
