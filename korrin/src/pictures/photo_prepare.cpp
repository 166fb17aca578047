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
#include "picture_util.h"

namespace {

constexpr int kMaxSide = 2800;
constexpr int kFallbackWidth = 1024;
constexpr int kFallbackHeight = 768;

bool HasSprites(const CDVDImage& photo)
{
    const CDVDAlbumImage* pAlbum = photo.Get_pDVDAlbum();
    return photo.Get_nSprintCount() > 0 || (pAlbum && pAlbum->Get_nSpriteCount() > 0);
}

struct Size2 {
    int w, h;
    bool operator==(const Size2&) const = default;
};

// The size CapSize leaves.
Size2 Capped(Size2 size)
{
    if (size.w > size.h && size.w > kMaxSide)
        return {kMaxSide, size.h * kMaxSide / size.w};
    if (size.w <= size.h && size.h > kMaxSide)
        return {size.w * kMaxSide / size.h, kMaxSide};
    return size;
}

void CapSize(CxImage& image)
{
    const Size2 size{int(image.GetWidth()), int(image.GetHeight())};
    const Size2 capped = Capped(size);
    if (capped != size)
        image.Resample(capped.w, capped.h, CXIMAGE_RESAMPLE_BICUBIC);
}

Size2 Rotated(Size2 size, int nAngle)
{
    return nAngle == 90 || nAngle == 270 ? Size2{size.h, size.w} : size;
}

// The size a reduced load gives a file of this size: halved while the shorter side stays at least
// nMinSide (or the file's own shorter side), down to an eighth; rounded up, as the JPEG decoder does.
Size2 ReducedSize(Size2 file, int nMinSide)
{
    const int nWanted = std::min(nMinSide, std::min(file.w, file.h));
    int nDenominator = 1;
    while (nDenominator < 8 && std::min((file.w + 2 * nDenominator - 1) / (2 * nDenominator),
                                        (file.h + 2 * nDenominator - 1) / (2 * nDenominator)) >= nWanted)
        nDenominator *= 2;
    return {(file.w + nDenominator - 1) / nDenominator, (file.h + nDenominator - 1) / nDenominator};
}

// Where a picture of size w x h goes on the target cx x cy: the result's size, the picture's offset
// on it and the size it is resampled to first (0 x 0: kept as it is).
struct Placement {
    int cx, cy;
    int ox = 0, oy = 0;
    Size2 resample{0, 0};
    bool bDone = false; // the picture is the result as it is (keeping the resolution)
    bool operator==(const Placement&) const = default;
};

Placement Place(Size2 size, int cx, int cy, bool bKeepResolution, bool bFill)
{
    const int w = size.w, h = size.h;
    Placement place{cx, cy};
    if (bKeepResolution && cx && cy && (w > cx || h > cy)) {
        const int hw = h * cx / cy;
        if (hw < w) {
            const int nHeight = w * cy / cx;
            place.cx = w;
            place.cy = nHeight;
            place.bDone = nHeight == h;
        } else {
            place.cx = hw;
            place.cy = h;
        }
    }
    if (place.bDone || (w == place.cx && h == place.cy))
        return place;
    if (w < place.cx && h < place.cy) {
        place.ox = (place.cx - w) / 2;
        place.oy = (place.cy - h) / 2;
        return place;
    }
    const int sw = w * place.cy / h;
    if (bFill ? place.cx < sw : sw < place.cx) {
        place.resample = {sw, place.cy};
        place.ox = (place.cx - sw) / 2;
    } else {
        const int nHeight = h * place.cx / w;
        place.resample = {place.cx, nHeight};
        place.oy = (place.cy - nHeight) / 2;
    }
    return place;
}

// A photo that is going to shrink onto the target is decoded reduced (JPEG's DCT scaling) when that
// leaves it no smaller than what it shrinks to and it lands on the target exactly where the picture
// of the full load would: the same result at a fraction of the decoding and resampling. False when
// the full load is needed.
bool LoadReduced(const std::string& strPath, CxImage& image, const CSize& target, int nRotateAngle, COLORREF clrBack)
{
    image = CxImage(strPath.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, std::min(target.cx, target.cy), clrBack);
    int32_t nFileWidth = 0, nFileHeight = 0;
    if (!image.IsValid() || !image.GetPhotoWidthHeight(nFileWidth, nFileHeight))
        return false;
    const Size2 full = ReducedSize({nFileWidth, nFileHeight}, kMaxSide);
    const Size2 reduced{int(image.GetWidth()), int(image.GetHeight())};
    if (reduced == full) // what the full load decodes
        return true;
    const bool bFill = PhotoScaleMode() == 1;
    const Size2 shown = Rotated(Capped(reduced), nRotateAngle);
    const Placement place = Place(shown, target.cx, target.cy, false, bFill);
    return place == Place(Rotated(Capped(full), nRotateAngle), target.cx, target.cy, false, bFill) &&
           place.resample.w > 0 && place.resample.w <= shown.w && place.resample.h <= shown.h;
}

} // namespace

void CDVDImage::TakePhotoFacts(const CxImage& image)
{
    char szDate[24] = {};
    image.GetPhotoDataTime(szDate, sizeof szDate);
    m_strPhotoDateTime = szDate;
    int32_t w = 0, h = 0;
    if (image.GetPhotoWidthHeight(w, h)) {
        m_nPhotoWidth = w;
        m_nPhotoHeight = h;
    }
}

void CDVDImage::ReadFileSize()
{
    m_dwFileSize = 0;
    std::error_code ec;
    const uintmax_t nSize = std::filesystem::file_size(m_strPathName, ec);
    if (!ec)
        m_dwFileSize = uint32_t(std::min<uintmax_t>(nSize, UINT32_MAX));
}

void CDVDImage::DrawSprites(CDrawDC& dc, const CxImage& image, const CSize& szFrame)
{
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
                             bool bKeepResolution, bool* pbDecoded)
{
    // 1-5: decode (reduced by halves while the picture keeps what the cap below would leave; what is
    // transparent shows the background), black fallback, facts, cap, blank fill, rotation.
    const bool bReduce = pSize && !bKeepResolution && pSize->cx > 0 && pSize->cy > 0;
    if (!bReduce || !LoadReduced(strPath, image, *pSize, m_nRotateAngle, clrBack))
        image = CxImage(strPath.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, kMaxSide, clrBack);
    if (pbDecoded)
        *pbDecoded = image.IsValid();
    if (!image.IsValid())
        image.Create(kFallbackWidth, kFallbackHeight, 24);
    if (!image.IsValid())
        return 0;
    TakePhotoFacts(image);
    CapSize(image);
    if (m_nImageType == Blank && Get_clrBackground() != 0)
        FillBackground(image, Get_clrBackground());
    RotateByAngle(image, m_nRotateAngle);
    if (!pSize)
        return 1;

    // 7-8: corrections.
    if (m_pIntensity)
        PerformIntensity(image, *m_pIntensity, nullptr);
    if (m_nAutoAdjustLevel != 0)
        UpdateAutoAdjustImage(image);

    // 9-12: the target and where the picture goes on it.
    const bool bFill = PhotoScaleMode() == 1;
    const Placement place =
        Place({int(image.GetWidth()), int(image.GetHeight())}, pSize->cx, pSize->cy, bKeepResolution, bFill);
    const int cx = place.cx, cy = place.cy;
    int ox = place.ox, oy = place.oy;
    // false: the picture already is the result, unless sprites need composing
    bool bScaled = !place.bDone && !(int(image.GetWidth()) == cx && int(image.GetHeight()) == cy);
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
