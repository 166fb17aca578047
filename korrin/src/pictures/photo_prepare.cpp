// Preparing a photo for output and preview: decode, size cap, blank fill, rotation, intensity,
// automatic exposure, fit or fill, then composition with the album's and the photo's sprites.
#include "korrin/dvd_image.h"

#include "core/files.h"
#include "cximage/ximage.h"
#include "draw/dc.h"
#include "draw/surface.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/image_text.h"
#include "korrin/text_macro.h"
#include "photo_placement.h"
#include "picture_util.h"

#include <algorithm>
#include <mutex>
#include <string_view>

namespace {

using namespace photo_placement;

// Photos are prepared on several threads at once (the renderer's loaders, the thumbnail loader), a
// photo even twice at once: the sprites, which the album's photos share, are fitted and drawn by one
// at a time.
std::mutex g_spriteLock;

bool HasSprites(const CDVDImage& photo)
{
    const CDVDAlbumImage* pAlbum = photo.Get_pDVDAlbum();
    return photo.Get_nSprintCount() > 0 || (pAlbum && pAlbum->Get_nSpriteCount() > 0);
}

void CapSize(CxImage& image)
{
    const Size2 size{int(image.GetWidth()), int(image.GetHeight())};
    const Size2 capped = Capped(size);
    if (capped != size)
        image.Resample(capped.w, capped.h, CXIMAGE_RESAMPLE_BICUBIC);
}

// A photo that is going to shrink onto the target is decoded reduced when that serves as well as the
// full decode (ReducedLoadLayout): the same result at a fraction of the decoding and resampling. The
// size to lay the picture out as, or nothing when the full load is needed.
std::optional<Size2> LoadReduced(const std::string& strPath, CxImage& image, const CSize& target, int nRotateAngle,
                                 COLORREF clrBack)
{
    const bool bFill = PhotoScaleMode() == 1;
    // The target as the file lies, before it turns.
    const Size2 box = Rotated({int(target.cx), int(target.cy)}, nRotateAngle);
    image = CxImage(strPath.c_str(), CXIMAGE_FORMAT_UNKNOWN, CxImage::FitBox{uint32_t(box.w), uint32_t(box.h), bFill},
                    clrBack);
    int32_t nFileWidth = 0, nFileHeight = 0;
    if (!image.IsValid() || !image.GetPhotoWidthHeight(nFileWidth, nFileHeight))
        return std::nullopt;
    return ReducedLoadLayout({nFileWidth, nFileHeight}, {int(image.GetWidth()), int(image.GetHeight())}, target,
                             nRotateAngle, bFill);
}

} // namespace

void CDVDImage::TakePhotoFacts(const CxImage& image)
{
    char szDate[24] = {};
    image.GetPhotoDataTime(szDate, sizeof szDate);
    int32_t w = 0, h = 0;
    const bool bSize = image.GetPhotoWidthHeight(w, h);
    const std::lock_guard lock(m_factsLock);
    m_strPhotoDateTime = szDate;
    if (bSize) {
        m_nPhotoWidth = w;
        m_nPhotoHeight = h;
    }
}

void CDVDImage::FillAndTurn(CxImage& image) const
{
    if (m_nImageType == Blank && Get_clrBackground() != 0)
        FillBackground(image, Get_clrBackground());
    RotateByAngle(image, m_nRotateAngle);
}

void CDVDImage::ReadFileSize()
{
    std::error_code ec;
    const uintmax_t nSize = std::filesystem::file_size(m_strPathName, ec);
    const std::lock_guard lock(m_factsLock);
    m_dwFileSize = ec ? 0 : uint32_t(std::min<uintmax_t>(nSize, UINT32_MAX));
}

void CDVDImage::DrawSprites(CDrawDC& dc, const CxImage& image, const CSize& szFrame)
{
    const std::lock_guard lock(g_spriteLock);
    auto draw = [&](CDVDImageSprite* pSprite) {
        pSprite->FitToFrame(szFrame);
        if (auto* pText = dynamic_cast<CDVDImageText*>(pSprite)) {
            CTextMacro macro;
            macro.Put_pDVDImage(this);
            macro.Put_pXImage(&image);
            if (m_pAlbum) {
                macro.Put_nSlideCount(m_pAlbum->GetDVDImageCount());
                macro.Put_nSlideIndex(m_pAlbum->IndexOf(this));
            }
            std::string strText;
            macro.ConvertNormalOutput(pText->Get_strText(), strText);
            pText->Set_strConverterText(strText);
        }
        pSprite->Draw(dc, {0, 0}, CDVDImageSprite::TrackerNone);
    };
    if (m_pAlbum)
        for (CDVDImageSprite* pSprite : m_pAlbum->GetDVDImageSpriteArray())
            draw(pSprite);
    for (CDVDImageSprite* pSprite : m_sprites)
        draw(pSprite);
}

int CDVDImage::LoadToCxImage(CxImage& image, const CSize* pSize, COLORREF clrBack, bool bKeepResolution)
{
    return LoadToCxImage(Get_strPathName(), image, pSize, clrBack, bKeepResolution);
}

int CDVDImage::LoadToCxImage(const std::string& strPath, CxImage& image, const CSize* pSize, COLORREF clrBack,
                             bool bKeepResolution, PhotoDecode* pDecode)
{
    // 1-5: decode (reduced by halves while the picture keeps what the cap below would leave; what is
    // transparent shows the background), black fallback, facts, cap, blank fill, rotation.
    const bool bReduce = pSize && !bKeepResolution && pSize->cx > 0 && pSize->cy > 0;
    std::optional<Size2> layout; // the full load's size, which a reduced picture is laid out as
    if (bReduce)
        layout = LoadReduced(strPath, image, *pSize, m_nRotateAngle, clrBack);
    if (!layout)
        image = CxImage(strPath.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, kMaxSide, clrBack);
    if (pDecode) {
        *pDecode = PhotoDecode{};
        pDecode->bDecoded = image.IsValid();
        image.GetTooLargeSize(pDecode->nTooLargeWidth, pDecode->nTooLargeHeight);
        if (!pDecode->bDecoded) {
            // The loader's words begin with the file's name, which the caller gives its own way.
            const std::string_view strWhy = image.GetLastError();
            pDecode->strWhy = strWhy.substr(strWhy.starts_with(strPath + ": ") ? strPath.size() + 2 : 0);
        }
    }
    if (!image.IsValid())
        image.Create(kFallbackWidth, kFallbackHeight, 24);
    if (!image.IsValid())
        return 0;
    TakePhotoFacts(image);
    CapSize(image);
    FillAndTurn(image);
    if (!pSize)
        return 1;

    // 7-8: corrections.
    if (m_pIntensity)
        PerformIntensity(image, *m_pIntensity, nullptr);
    if (m_nAutoAdjustLevel != 0)
        UpdateAutoAdjustImage(image);

    // 9-12: the target and where the picture goes on it.
    const bool bFill = PhotoScaleMode() == 1;
    const Size2 laidOut = layout ? *layout : Size2{int(image.GetWidth()), int(image.GetHeight())};
    const Placement place = Place(laidOut, pSize->cx, pSize->cy, bKeepResolution, bFill);
    const int cx = place.cx, cy = place.cy;
    int ox = place.ox, oy = place.oy;
    // false: the picture already is the result, unless sprites need composing
    bool bScaled = !place.bDone && !(laidOut.w == cx && laidOut.h == cy);
    if (place.resample.w > 0) {
        image.Resample(place.resample.w, place.resample.h, CXIMAGE_RESAMPLE_BICUBIC);
        if (!bFill && int(image.GetWidth()) == cx && int(image.GetHeight()) == cy)
            bScaled = false;
    }
    if (!bScaled) {
        if (!HasSprites(*this))
            return 1;
        ox = oy = 0;
    }

    // 13: composition.
    if (!HasSprites(*this))
        return PlaceOnCanvas(image, cx, cy, ox, oy, ox > 0 || oy > 0 ? clrBack : 0) ? 1 : 0;
    CDrawSurface canvas(cx, cy);
    if (!canvas.IsValid())
        return 0;
    CDrawDC dc(canvas);
    if (ox > 0 || oy > 0)
        dc.FillSolidRect({0, 0, cx, cy}, clrBack);
    image.Draw(dc, ox, oy);
    DrawSprites(dc, image, {cx, cy});
    return canvas.ToImage(image) ? 1 : 0;
}

int CDVDImage::DrawImageFrame(CxImage& image)
{
    const CDVDImageFrame* pAlbumFrame = m_pAlbum ? m_pAlbum->Get_pDVDImageFrame() : nullptr;
    if ((!m_pFrame && !pAlbumFrame) || !image.IsValid())
        return 0;
    const std::unique_ptr<CDrawSurface> pCanvas = CDrawSurface::FromImage(image);
    if (!pCanvas)
        return 0;
    CDrawDC dc(*pCanvas);
    const CxRect rect{0, 0, pCanvas->Width(), pCanvas->Height()};
    if (pAlbumFrame)
        pAlbumFrame->Draw(dc, rect);
    if (m_pFrame)
        m_pFrame->Draw(dc, rect);
    return pCanvas->ToImage(image) ? 1 : 0;
}
