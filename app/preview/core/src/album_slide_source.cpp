/*
 * Supplies a preview's slides from an image album: the slide count, the background colour, and
 * each photo decoded into a CxImage. A photo is read from the photo cache's copy when the cache
 * has one.
 */
#include "previewcore/album_slide_source.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "shellcore/photo_cache.h"

bool IsWideProject(const CDVDAlbumImage& album)
{
    CDVDProject* pProject = album.GetProject();
    // A project whose TV correction option is 2 counts as wide; an album with no project does not.
    return pProject && pProject->GetOptionsData()->optTVData.nCorrection == 2;
}

CAlbumSlideSource::CAlbumSlideSource(CDVDAlbumImage& album, CPhotoCache* pPhotoCache)
    : m_album(album), m_pPhotoCache(pPhotoCache), m_nDecodeWidth(IsWideProject(album) ? 1024 : 768)
{}

int CAlbumSlideSource::SlideCount() const
{
    return m_album.Get_nSlideCount();
}

COLORREF CAlbumSlideSource::Background() const
{
    return m_album.Get_clrBackground();
}

void CAlbumSlideSource::Decode(int nIndex, CxImage& image)
{
    CDVDImage* pPhoto = m_album.GetDVDImageArray()[nIndex];
    const CSize size{m_nDecodeWidth, m_nDecodeHeight};
    // When there is no cache, or the cached path comes back empty, the photo is loaded from its
    // own file.
    const std::string strCached = m_pPhotoCache ? m_pPhotoCache->GetCachedPath(pPhoto->Get_strPathName()) : "";
    if (strCached.empty())
        pPhoto->LoadToCxImage(image, &size, m_album.Get_clrBackground(), false);
    else
        pPhoto->LoadToCxImage(strCached, image, &size, m_album.Get_clrBackground(), false);
}
