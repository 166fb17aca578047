// The photo's thumbnail (at most 104 x 78, kept in the thumbnail cache) and its drawing into a cell of
// a photo list.
#include "korrin/dvd_image.h"

#include "cximage/ximage.h"
#include "draw/dc.h"
#include "draw/surface.h"
#include "korrin/album_image.h"
#include "korrin/image_cache.h"
#include "picture_util.h"

namespace {

constexpr int kThumbWidth = 104;
constexpr int kThumbHeight = 78;
constexpr uint32_t kThumbnailBudget = 52428800;

} // namespace

CDVDImageMapCacheManager& CDVDImage::GetThumbnailCache()
{
    static CDVDImageMapCacheManager cache(kThumbnailBudget);
    return cache;
}

std::shared_ptr<CxImage> CDVDImage::GetThumbnail(bool bCacheOnly, bool bRebuild)
{
    if (m_strPathName.empty())
        return nullptr;
    CDVDImageMapCacheManager& cache = GetThumbnailCache();
    std::shared_ptr<CxImage> pCached = cache.GetCachedThumbnail(*this);
    if (bCacheOnly)
        return pCached;
    if (pCached && !bRebuild) {
        if (Get_dwFileSize() == 0)
            ReadFileSize();
        TakePhotoFacts(*pCached);
        return pCached;
    }

    ReadFileSize();
    auto pImage = std::make_shared<CxImage>(Get_strPathName().c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, 100);
    if (!pImage->IsValid())
        return pCached;
    TakePhotoFacts(*pImage);
    FillAndTurn(*pImage);
    if (m_pIntensity && !m_pIntensity->IsDefaultValue())
        PerformIntensity(*pImage, *m_pIntensity, nullptr);
    if (m_nAutoAdjustLevel != 0)
        UpdateAutoAdjustImage(*pImage);

    // Slides show their overlays in the thumbnail; photos do not.
    const CDVDImageFrame* pAlbumFrame = m_pAlbum ? m_pAlbum->Get_pDVDImageFrame() : nullptr;
    const bool bAlbumSprites = m_pAlbum && m_pAlbum->Get_nSpriteCount() > 0;
    if ((m_nImageType == Blank || m_nImageType == PictureSlide) &&
        (m_sprites.GetCount() > 0 || bAlbumSprites || m_pFrame || pAlbumFrame)) {
        const std::unique_ptr<CDrawSurface> pCanvas = CDrawSurface::FromImage(*pImage);
        if (pCanvas) {
            const int w = pCanvas->Width(), h = pCanvas->Height();
            CDrawDC dc(*pCanvas);
            if (pAlbumFrame)
                pAlbumFrame->Draw(dc, {0, 0, w, h});
            if (m_pFrame)
                m_pFrame->Draw(dc, {0, 0, w, h});
            DrawSprites(dc, *pImage, {w, h});
            pCanvas->ToImage(*pImage);
        }
    }

    const int w = int(pImage->GetWidth()), h = int(pImage->GetHeight());
    if (w >= kThumbWidth || h >= kThumbHeight) {
        const CxRect fit = FitThumbnail(w, h, kThumbWidth, kThumbHeight);
        auto pSmall = std::make_shared<CxImage>();
        if (!pImage->Resample(fit.Width(), fit.Height(), CXIMAGE_RESAMPLE_BICUBIC, pSmall.get()))
            return pCached;
        pImage = std::move(pSmall);
    }
    if (cache.AddThumbnail(*this, pImage))
        return pImage;
    // The key is cached already. A rebuild of an unchanged key is refused. Otherwise another thread (a
    // list's thumbnail loader, another photo of the same file) made this thumbnail since the look-up
    // above: the photo is no less readable for it, and the cache's copy is the one handed out.
    if (pCached)
        return nullptr;
    const std::shared_ptr<CxImage> pHeld = cache.GetCachedThumbnail(*this);
    return pHeld ? pHeld : pImage;
}

int CDVDImage::DrawThumbnail(CDrawDC& dc, const CxRect& rcCell, const CPoint& ptMargin, bool bBuild, bool bFill)
{
    const std::shared_ptr<CxImage> pThumb =
        bBuild ? GetThumbnail(false, false) : GetThumbnailCache().GetCachedThumbnail(*this);
    if (!pThumb)
        return 0;
    const CxRect target{rcCell.left + ptMargin.x, rcCell.top + ptMargin.y, rcCell.right - ptMargin.x,
                        rcCell.bottom - ptMargin.y};
    if (!pThumb->IsValid())
        return 1;
    const CxRect place = PlaceThumbnail(int(pThumb->GetWidth()), int(pThumb->GetHeight()), target);
    if ((place.left != target.left || place.top != target.top) && m_pAlbum && bFill)
        dc.FillSolidRect(target, m_pAlbum->Get_clrBackground());
    pThumb->Stretch(dc, place.left, place.top, place.Width(), place.Height());
    if (!bFill)
        dc.DrawEtchedEdge(target);
    return 1;
}

int CDVDImage::DrawFileDesc(CDrawDC& dc, int x, int y) const
{
    CxRect rect{x, y + kThumbHeight, x + kThumbHeight, y + 94};
    dc.DrawText(FileNamePart(m_strPathName), rect, DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS);
    return 1;
}

std::unique_ptr<CxImage> CDVDImage::DuplicateThumbnail()
{
    std::shared_ptr<CxImage> pThumb = GetThumbnail(false, true);
    // A rebuild is refused while the cache holds a thumbnail of the same look: that one is copied.
    if (!pThumb)
        pThumb = GetThumbnail(true, false);
    return pThumb ? std::make_unique<CxImage>(*pThumb) : nullptr;
}
