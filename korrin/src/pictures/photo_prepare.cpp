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
constexpr float kReferenceWidth = 768.0f;


bool HasSprites(const CDVDImage& photo)
{
    const CDVDAlbumImage* pAlbum = photo.Get_pDVDAlbum();
    return photo.Get_nSprintCount() > 0 || (pAlbum && pAlbum->Get_nSpriteCount() > 0);
}


void CapSize(CxImage& image)
{
    const int w = int(image.GetWidth()), h = int(image.GetHeight());
    if (w > h && w > kMaxSide)
        image.Resample(kMaxSide, h * kMaxSide / w, CXIMAGE_RESAMPLE_BICUBIC);
    else if (w <= h && h > kMaxSide)
        image.Resample(w * kMaxSide / h, kMaxSide, CXIMAGE_RESAMPLE_BICUBIC);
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

void CDVDImage::DrawSprites(CDrawDC& dc, const CxImage& image, float fFactor)
{
    auto draw = [&](CDVDImageSprite* pSprite) {
        pSprite->Set_fFactor(fFactor);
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
                             bool bKeepResolution)
{
    // 1-5: decode (reduced by halves while the picture keeps what the cap below would leave), black
    // fallback, facts, cap, blank fill, rotation.
    image = CxImage(strPath.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, kMaxSide);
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
    int cx = pSize->cx, cy = pSize->cy;
    int w = int(image.GetWidth()), h = int(image.GetHeight());
    int ox = 0, oy = 0;
    bool bScaled = true; // false: the picture already is the result, unless sprites need composing
    bool bDone = false;
    if (bKeepResolution && cx && cy && (w > cx || h > cy)) {
        const int hw = h * cx / cy;
        if (hw < w) {
            const int nHeight = w * cy / cx;
            cx = w;
            cy = nHeight;
            if (nHeight == h) {
                bScaled = false;
                bDone = true;
            }
        } else {
            cx = hw;
            cy = h;
        }
    }
    if (!bDone) {
        if (w < cx && h < cy) {
            ox = (cx - w) / 2;
            oy = (cy - h) / 2;
        } else if (w == cx && h == cy) {
            bScaled = false;
        } else {
            const int sw = w * cy / h;
            const bool bFill = PhotoScaleMode() == 1;
            if (bFill ? cx < sw : sw < cx) {
                image.Resample(sw, cy, CXIMAGE_RESAMPLE_BICUBIC);
                ox = (cx - sw) / 2;
            } else {
                const int nHeight = h * cx / w;
                image.Resample(cx, nHeight, CXIMAGE_RESAMPLE_BICUBIC);
                oy = (cy - nHeight) / 2;
            }
            if (!bFill && int(image.GetWidth()) == cx && int(image.GetHeight()) == cy)
                bScaled = false;
        }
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
    DrawSprites(dc, image, float(cx) / kReferenceWidth);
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
