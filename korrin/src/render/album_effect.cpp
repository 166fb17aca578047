// The rendering side of an album's theme: the background frame built from each slide, the theme's
// movie drawn over it, and the title and credit movies.
#include "korrin/album_theme.h"

#include "korrin/dvd_image.h"

#include "core/log.h"
#include "core/nocase.h"
#include "cximage/ximage.h"
#include "mervail/image.h"
#include "movie/movie_player.h"

#include <algorithm>
#include <filesystem>
#include <new>

namespace {

constexpr int kThemeWidth = 768;
constexpr int kThemeHeight = 576;

// Copies the 24-bit picture into the 32-bit bottom-up frame with its top-left corner at (left, top)
// counted from the frame's top, leaving out what falls outside the frame.
void CopyIntoFrame(const CxImage& picture, int left, int top, uint8_t* pFrame, int nWidth, int nHeight)
{
    const int pw = int(picture.GetWidth()), ph = int(picture.GetHeight());
    const int x0 = std::max(left, 0), x1 = std::min(left + pw, nWidth);
    const int y0 = std::max(top, 0), y1 = std::min(top + ph, nHeight);
    if (x0 >= x1 || y0 >= y1)
        return;
    // Bottom-up on both sides: the lowest visible row of the picture goes to frame row nHeight - y1.
    const uint8_t* pSrc = picture.GetBits(uint32_t(top + ph - y1)) + size_t(x0 - left) * 3;
    uint8_t* pDst = pFrame + (size_t(nHeight - y1) * size_t(nWidth) + size_t(x0)) * 4;
    Zorv_ippiCopy_8u_C3AC4R(pSrc, int(picture.GetEffWidth()), pDst, nWidth * 4, {x1 - x0, y1 - y0});
}

// Blacks out the part of the rectangle (counted from the frame's top) inside the 32-bit bottom-up frame.
void FillBlack(uint8_t* pFrame, int nWidth, int nHeight, const CxRect& r)
{
    const int x0 = std::max(int(r.left), 0), x1 = std::min(int(r.right), nWidth);
    const int y0 = std::max(int(r.top), 0), y1 = std::min(int(r.bottom), nHeight);
    if (x0 >= x1 || y0 >= y1)
        return;
    const uint8_t black[4] = {0, 0, 0, 255};
    Zorv_ippiSet_8u_C4R(black, pFrame + (size_t(nHeight - y1) * size_t(nWidth) + size_t(x0)) * 4, nWidth * 4,
                        {x1 - x0, y1 - y0});
}

} // namespace

CxRect CAlbumEffect::ScaleThemeRect(const ThemeRect& rect, int nWidth, int nHeight, double dShapeScaleX)
{
    const double dWidth = double(nWidth) * (rect.right - rect.left) / kThemeWidth;
    const int x = int(double(nWidth) * rect.left / kThemeWidth + dWidth * (1 - dShapeScaleX) / 2);
    const int y = int(double(nHeight) * rect.top / kThemeHeight);
    const int w = (int(dWidth * dShapeScaleX) + 3) / 4 * 4;
    const int h = int(double(nHeight) * (rect.bottom - rect.top) / kThemeHeight);
    return {x, y, x + w, y + h};
}

int CAlbumEffect::Init(int nWidth, int nHeight, int nFps)
{
    // The title and credit are drawn at this size and rate with or without a theme.
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nFps = nFps;
    if (!HasAlbumTheme())
        return 1;
    m_pTheme->rcOutput = {0, 0, nWidth, nHeight};
    m_bSizeWarned = false;
    m_background.clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(m_pTheme->strAnimationFile, error)) {
        TheLog().WriteError("Couldn't open file: %s", m_pTheme->strAnimationFile.c_str());
        return 0;
    }
    m_strAnimationFile = m_pTheme->strAnimationFile;
    const int k = nWidth >= 2304 || nHeight >= 1728 ? 7 : nWidth > 1611 || nHeight > 1208 ? 5 : 3;
    m_nKernel = k;
    m_nSmoothWidth = nWidth + 2 * (k / 2);
    m_nSmoothHeight = nHeight + 2 * (k / 2);
    try {
        m_background.assign(size_t(nWidth) * size_t(nHeight) * 4, 0);
    } catch (const std::bad_alloc&) {
        TheLog().WriteError("Error:new BYTE [m_nWidth* m_nHeight * 4]");
        return 0;
    }
    // Black around the slide's rectangles from here on: each frame rewrites only the rectangles.
    FillBlack(m_background.data(), nWidth, nHeight, {0, 0, nWidth, nHeight});
    try {
        m_smoothing.assign(size_t(m_nSmoothWidth) * size_t(m_nSmoothHeight) * 3, 0);
    } catch (const std::bad_alloc&) {
        m_smoothing.clear(); // smoothing then does nothing
    }
    return 1;
}

int CAlbumEffect::StartEffect()
{
    if (!HasAlbumTheme() || m_theme.IsActive())
        return 1;
    if (m_theme.Init(0, 200, {0, 0, m_nWidth, m_nHeight}, m_strAnimationFile, 1, 32, 0, m_nFps))
        m_theme.StartEffect();
    return 1;
}

int CAlbumEffect::StartTitleEffect()
{
    if (!m_title.IsActive() && m_title.InitTitleCredit(0, 200, {0, 0, m_nWidth, m_nHeight}, 0, 24, m_nFps))
        m_title.StartEffect();
    return 1;
}

int CAlbumEffect::StartCreditEffect()
{
    if (!m_credit.IsActive() && m_credit.InitTitleCredit(0, 200, {0, 0, m_nWidth, m_nHeight}, 0, 24, m_nFps))
        m_credit.StartEffect();
    return 1;
}

CxImage& CAlbumEffect::Fitted()
{
    if (!m_pFitted)
        m_pFitted = std::make_unique<CxImage>();
    return *m_pFitted;
}

double CAlbumEffect::ShapeScaleX() const
{
    return MovieShapeScaleX(kThemeWidth, kThemeHeight, m_nWidth, m_nHeight, m_dPixelAspect);
}

int CAlbumEffect::FitIntoBackground(CxImage& slide, const ThemeRect& rect, bool bGray)
{
    if (m_background.empty())
        return 0;
    // The whole slide goes into the rectangle, on black where the two differ in shape: the art keeps
    // its shape around it, and no part of the photo is lost to it.
    const CxRect r = ScaleThemeRect(rect, m_nWidth, m_nHeight, ShapeScaleX());
    CxImage& fitted = Fitted();
    if (r.Width() > 0 && r.Height() > 0 &&
        CDVDImage::ResizeXImage(slide, 0, r.Width(), r.Height(), &fitted, 0, 0, true) &&
        (!bGray || (fitted.GrayScale() && fitted.IncreaseBpp(24))))
        CopyIntoFrame(fitted, r.left, r.top, m_background.data(), m_nWidth, m_nHeight);
    else
        FillBlack(m_background.data(), m_nWidth, m_nHeight, r); // no slide this frame
    return 1;
}

int CAlbumEffect::AddNoFilter(CxImage& slide)
{
    return FitIntoBackground(slide, m_pTheme->rcAnimation, false);
}

int CAlbumEffect::AddGrayScaleFilter(CxImage& slide)
{
    return FitIntoBackground(slide, m_pTheme->rcAnimation, true);
}

int CAlbumEffect::AddPinPFilter(CxImage& slide)
{
    if (m_background.empty())
        return 0;
    // Each rectangle starts from the copy as the one before left it.
    CxImage& copy = Fitted();
    copy.Copy(slide);
    for (int i = 0; i < std::min(m_pTheme->nPictureCount, _ALBUM_THEME::kMaxPictures); ++i) {
        const CxRect r = ScaleThemeRect(m_pTheme->rcPictures[size_t(i)], m_nWidth, m_nHeight, ShapeScaleX());
        if (r.Width() > 0 && r.Height() > 0 &&
            CDVDImage::ResizeXImage(copy, 0, r.Width(), r.Height(), nullptr, 0, 0, true))
            CopyIntoFrame(copy, r.left, r.top, m_background.data(), m_nWidth, m_nHeight);
        else
            FillBlack(m_background.data(), m_nWidth, m_nHeight, r);
    }
    return 1;
}

int CAlbumEffect::AddEffect(CxImage& slide, int)
{
    if (!HasAlbumTheme())
        return 1;
    const std::lock_guard<std::mutex> hold(*m_pDressLock);
    const int w = int(slide.GetWidth()), h = int(slide.GetHeight());
    if ((w != m_nWidth || h != m_nHeight) && !m_bSizeWarned) {
        m_bSizeWarned = true;
        TheLog().WriteError("w != m_nWidth || h != m_nHeight in CAlbumEffect::AddEffect(...)");
    }
    if (m_background.empty() || !m_theme.IsActive() || slide.GetBpp() != 24) {
        TheLog().WriteError("Album theme %s: no background frame or renderer; the slide stays as it is",
                            m_pTheme->strName.c_str());
        return 1;
    }
    if (EqualNoCase(m_pTheme->strFilter, "grayscale"))
        AddGrayScaleFilter(slide);
    else if (EqualNoCase(m_pTheme->strFilter, "PinP"))
        AddPinPFilter(slide);
    else
        AddNoFilter(slide);
    m_theme.WriteImageData(m_background.data(), m_background.size());
    const uint8_t* pFrame = m_theme.GetOneFrameBuffer();
    if (!pFrame || !m_theme.IsLastFrameRendered()) {
        TheLog().WriteError("Album theme %s: no frame came back; the slide stays as it is", m_pTheme->strName.c_str());
        return 1;
    }
    // A slide of another size takes what the two have in common.
    Zorv_ippiCopy_8u_AC4C3R(pFrame, m_nWidth * 4, slide.GetBits(), int(slide.GetEffWidth()),
                            {std::min(w, m_nWidth), std::min(h, m_nHeight)});
    return 1;
}

int CAlbumEffect::ApplyAntiFlicker(uint8_t* pPixels, int nWidth, int nHeight)
{
    // The buffer was made for the output size; another size would not fit it.
    if (!pPixels || m_smoothing.empty() || nWidth != m_nWidth || nHeight != m_nHeight)
        return 0;
    const int b = m_nKernel / 2;
    const int nStep = m_nSmoothWidth * 3;
    Zorv_ippiCopyReplicateBorder_8u_C3R(pPixels, nWidth * 3, {nWidth, nHeight}, m_smoothing.data(), nStep,
                                        {m_nSmoothWidth, m_nSmoothHeight}, b, b);
    Zorv_ippiFilterBox_8u_C3R(m_smoothing.data() + size_t(b) * size_t(nStep) + size_t(b) * 3, nStep, pPixels,
                              nWidth * 3, {nWidth, nHeight}, {m_nKernel, m_nKernel}, {b, b});
    return 1;
}
