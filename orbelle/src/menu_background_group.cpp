/*
 * Shows a background that cycles through a list of pictures, cross-fading each one into the next.
 * SetGroupImages stores the list and derives the total frame count. GetFrame maps a frame to a
 * picture pair and a blend weight, loads the pair only when it changes, and mixes it into one
 * reused output picture. The effect subclass passes each such frame through a
 * CMenuBackgroundWithEffect member.
 */
#include "orbelle/menu_background.h"

#include "menu_util.h"

#include "cximage/ximage.h"

#include <algorithm>

CMenuBackgroundGroupImage::CMenuBackgroundGroupImage(CDVDMenu* pMenu) : CMenuBackground(pMenu) {}
CMenuBackgroundGroupImage::~CMenuBackgroundGroupImage() = default;

void CMenuBackgroundGroupImage::SetGroupImages(const std::vector<std::string>& images, int nFrameRate, bool bGray,
                                               int nKeyIndex)
{
    m_images = images;
    // Each picture holds for kSecondsPerPicture seconds at nFrameRate, and a single picture counts
    // as one frame. For example, 4 pictures at 25 fps with kSecondsPerPicture = 3 give 300 frames.
    m_nTotalFrames = m_images.size() == 1 ? 1 : kSecondsPerPicture * int(m_images.size()) * nFrameRate;
    m_nCurrentPair = -1;
    m_bGray = bGray;
    m_nFrameRate = nFrameRate;
    if (nKeyIndex >= 0 && size_t(nKeyIndex) < m_images.size())
        m_nKeyIndex = nKeyIndex;
}

std::unique_ptr<CxImage> CMenuBackgroundGroupImage::LoadEntry(size_t nIndex) const
{
    auto pImage = orbelle::LoadPicture(nIndex < m_images.size() ? m_images[nIndex] : "");
    if (pImage->IsValid()) {
        pImage->Resample(kWidth, kHeight, CXIMAGE_RESAMPLE_NEAREST);
        if (m_bGray) {
            // Grey, but kept at 24 bits so that the cross-fade and the encoders see one kind of picture.
            pImage->GrayScale();
            pImage->IncreaseBpp(24);
        }
    }
    return pImage;
}

CxImage* CMenuBackgroundGroupImage::GetKeyFrame()
{
    if (!m_pImage)
        m_pImage = LoadEntry(size_t(m_nKeyIndex));
    return m_pImage->IsValid() ? m_pImage.get() : nullptr;
}

CxImage* CMenuBackgroundGroupImage::GetFrame(int nFrame)
{
    if (m_images.size() <= 1)
        return GetKeyFrame();
    // Frame 0 forces the pair to be reloaded, so each new pass starts from freshly loaded
    // pictures.
    if (nFrame == 0)
        m_nCurrentPair = -1;
    m_nTotalFrames = std::max(m_nTotalFrames, 1);
    nFrame = ((nFrame % m_nTotalFrames) + m_nTotalFrames) % m_nTotalFrames;
    const int nPer = std::max(1, kSecondsPerPicture * m_nFrameRate);
    const int nBlend = nFrame % nPer;
    // With nPer = 75, frame 160 gives pair 2 (pictures 2 and 3) at blend step 10, so alpha is
    // 10*255/75 = 34.
    const int nIndex = nFrame / nPer;
    if (nIndex != m_nCurrentPair) {
        m_pA = LoadEntry(size_t(nIndex));
        // The last picture fades into the first.
        m_pB = LoadEntry((size_t(nIndex) + 1) % m_images.size());
        m_nCurrentPair = nIndex;
    }
    if (!m_pA->IsValid())
        return nullptr;
    if (!m_pImage || !m_pImage->IsValid())
        m_pImage = std::make_unique<CxImage>(*m_pA);
    const int nAlpha = nBlend * 255 / nPer;
    // B over A with a constant alpha; a missing B leaves A.
    const bool bBlend = m_pB->IsValid() && m_pB->GetEffWidth() == m_pA->GetEffWidth();
    for (uint32_t row = 0; row < uint32_t(kHeight); ++row) {
        const uint8_t* a = m_pA->GetBits(row);
        const uint8_t* b = bBlend ? m_pB->GetBits(row) : a;
        uint8_t* dst = m_pImage->GetBits(row);
        for (uint32_t i = 0; i < m_pA->GetEffWidth(); ++i)
            dst[i] = uint8_t((b[i] * nAlpha + a[i] * (255 - nAlpha) + 127) / 255);
    }
    return m_pImage.get();
}

CMenuBackgroundGroupImageWithEffect::CMenuBackgroundGroupImageWithEffect(CDVDMenu* pMenu)
    : CMenuBackgroundGroupImage(pMenu), m_effect(pMenu)
{}

CMenuBackgroundGroupImageWithEffect::~CMenuBackgroundGroupImageWithEffect() = default;

int CMenuBackgroundGroupImageWithEffect::Init()
{
    const int nResult = m_effect.Init();
    if (m_images.size() == 1)
        return m_effect.SetFirstImageTo32BitsImage(GetKeyFrame());
    return nResult;
}

CxImage* CMenuBackgroundGroupImageWithEffect::GetFrame(int nFrame)
{
    CxImage* pFrame = CMenuBackgroundGroupImage::GetFrame(nFrame);
    if (pFrame)
        m_effect.AddFlashEffectToImage(pFrame, nFrame, m_images.size() > 1);
    return pFrame;
}
