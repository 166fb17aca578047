/*
 * Builds a menu background from a video clip. Init reads the clip, an optional underlying picture,
 * the clip's offset and its background and transparent colours from the menu XML, then opens the
 * clip with CMovella. Draw paints the underlay, then the decoded frame keyed on the transparent
 * colour at x0,y0; the frameless Draw shows the middle frame. GetFrame instead composes a kWidth
 * by kHeight 24-bit picture in one reused buffer: it fills the buffer with the background colour
 * and copies the clip frame in at its offset.
 */
#include "orbelle/menu_background.h"

#include "menu_util.h"
#include "movella.h"

#include "cximage/ximage.h"
#include "draw/dc.h"
#include "xml/xml_parse.h"

#include <algorithm>
#include <cstring>

CMenuBackgroundAVI::CMenuBackgroundAVI(CDVDMenu* pMenu) : CMenuBackground(pMenu) {}
CMenuBackgroundAVI::~CMenuBackgroundAVI() = default;

int CMenuBackgroundAVI::Init()
{
    std::string strFolder = ReadFolder(), strClip, strUnder;
    if (m_pXMLParse) {
        CXMLParse& xml = *m_pXMLParse;
        xml.GetElementText("//background/avi_src", strClip);
        xml.GetElementText("//background/bk_image", strUnder);
        xml.GetElementAttribute("//background/avi_src", "x0", m_x0);
        xml.GetElementAttribute("//background/avi_src", "y0", m_y0);
        xml.GetElementAttributeColor("//background/avi_src", "bk_color", m_clrBackground);
        xml.GetElementAttributeColor("//background/avi_src", "transparent", m_clrTransparent);
    }
    if (!strUnder.empty()) {
        m_strUnderPath = orbelle::TemplateFile(m_strBasePath, strFolder, strUnder);
        m_pUnder = orbelle::LoadPicture(m_strUnderPath);
    }
    m_pReader = std::make_unique<CMovella>();
    // With no clip, or one that fails to open, the reader is dropped. Draw then paints nothing,
    // and GetFrame returns the plain colour fill.
    if (strClip.empty() || !m_pReader->Load(orbelle::TemplateFile(m_strBasePath, strFolder, strClip))) {
        m_pReader.reset();
        return 0;
    }
    m_nFrameCount = m_pReader->GetTotalFrames();
    return 1;
}

void CMenuBackgroundAVI::Draw(CDrawDC* pDC)
{
    Draw(pDC, m_nFrameCount / 2);
}

void CMenuBackgroundAVI::Draw(CDrawDC* pDC, int nFrame)
{
    if (!pDC || !m_pReader)
        return;
    const uint8_t* pPixels = m_pReader->GetFrame(nFrame);
    if (!pPixels)
        return;
    if (m_pUnder && m_pUnder->IsValid())
        m_pUnder->Draw(*pDC, 0, 0, kWidth, kHeight);
    const int w = m_pReader->GetBmpInfo().biWidth, h = m_pReader->GetBmpInfo().biHeight;
    CxImage frame;
    if (!frame.Create(uint32_t(w), uint32_t(h), 24))
        return;
    // Decoded rows are padded to a multiple of 4 bytes, as in a bitmap: w = 101 gives 303 bytes,
    // rounded up to 304.
    const size_t nStride = (size_t(w) * 3 + 3) & ~size_t(3);
    for (int row = 0; row < h; ++row)
        std::memcpy(frame.GetBits(uint32_t(row)), pPixels + size_t(row) * nStride, size_t(w) * 3);
    orbelle::DrawKeyed(*pDC, frame, m_x0, m_y0, m_clrTransparent);
}

CxImage* CMenuBackgroundAVI::GetFrame(int nFrame)
{
    // Keeps the modulo below from dividing by zero when the clip reports no frames.
    m_nFrameCount = std::max(m_nFrameCount, 1);
    if (!m_pImage) {
        m_pImage = std::make_unique<CxImage>();
        if (!m_pImage->Create(kWidth, kHeight, 24))
            return nullptr;
    }
    // Wraps any frame number, negative ones included, into 0 to count-1: with 100 frames, -1
    // becomes 99 and 250 becomes 50.
    nFrame = ((nFrame % m_nFrameCount) + m_nFrameCount) % m_nFrameCount;
    const RGBQUAD fill = CxImage::RGBtoRGBQUAD(m_clrBackground);
    for (int row = 0; row < kHeight; ++row) {
        uint8_t* p = m_pImage->GetBits(uint32_t(row));
        for (int x = 0; x < kWidth; ++x, p += 3) {
            p[0] = fill.rgbBlue;
            p[1] = fill.rgbGreen;
            p[2] = fill.rgbRed;
        }
    }
    const uint8_t* pPixels = m_pReader ? m_pReader->GetFrame(nFrame) : nullptr;
    if (!pPixels)
        return m_pImage.get();
    const int w = m_pReader->GetBmpInfo().biWidth, h = m_pReader->GetBmpInfo().biHeight;
    // A clip that would overrun the right or bottom edge is moved back to 0 on that axis. The
    // moved offset stays in the member for later calls.
    if (m_x0 + w > kWidth)
        m_x0 = 0;
    if (m_y0 + h > kHeight)
        m_y0 = 0;
    // Rows of both pictures count from the bottom; the clip's top row lands on row y0 from the top.
    const size_t nStride = (size_t(w) * 3 + 3) & ~size_t(3);
    // The copy width is clipped to what is left right of x0; a clip wider than the frame has x0
    // reset to 0 and loses its right part.
    const int nCopyW = std::min(w, kWidth - m_x0);
    for (int row = 0; row < std::min(h, kHeight); ++row) {
        // Source row 0 is the clip's bottom row and lands kHeight-1-(y0+h-1) rows down, so with y0
        // = 10 and h = 100 it is row kHeight-110.
        const int nDstRow = kHeight - 1 - (m_y0 + (h - 1 - row));
        if (nDstRow < 0 || nDstRow >= kHeight)
            continue;
        std::memcpy(m_pImage->GetBits(uint32_t(nDstRow)) + size_t(m_x0) * 3, pPixels + size_t(row) * nStride,
                    size_t(nCopyW) * 3);
    }
    return m_pImage.get();
}
