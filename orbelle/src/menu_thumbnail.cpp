/*
 * Sets up one thumbnail slot from its template element, loads the slot's frame picture and a
 * thumbnail of the photo, and draws the photo fitted inside the slot over a background fill with
 * the frame keyed on top. Thumbnails are built at most once per photo path and angle through a
 * cache that every slot shares, and later Inits reuse them. ThumbnailSize scales a photo so that
 * its longer side becomes 160 wide when landscape or 120 high otherwise.
 */
#include "orbelle/menu_thumbnail.h"

#include "menu_util.h"

#include "cximage/ximage.h"
#include "draw/dc.h"
#include "korrin/image_cache.h"
#include "xml/xml_parse.h"

namespace {

// Menu thumbnails of photos, keyed by path and angle.
CDVDImageCacheManger& ThumbnailCache()
{
    // One cache is shared by all slots and is built on its first use.
    static CDVDImageCacheManger cache(4194304);
    return cache;
}

std::shared_ptr<CxImage> MakeThumbnail(const std::string& strPhoto, int nAngle)
{
    CxImage photo;
    // A photo that fails to load gives null, and nothing is cached for it.
    if (!photo.Load(strPhoto.c_str()))
        return nullptr;
    // The photo is rotated before its size is computed, so the box fits its rotated shape.
    RotateByAngle(photo, nAngle);
    const CxRect size = ThumbnailSize(int(photo.GetWidth()), int(photo.GetHeight()));
    auto pThumbnail = std::make_shared<CxImage>();
    if (!photo.Resample(size.Width(), size.Height(), CXIMAGE_RESAMPLE_BICUBIC, pThumbnail.get()))
        return nullptr;
    return pThumbnail;
}

} // namespace

CxRect ThumbnailSize(int nPhotoWidth, int nPhotoHeight)
{
    if (nPhotoWidth <= 0 || nPhotoHeight <= 0)
        return {};
    // A 400 by 300 photo gives 160 by 120, and a 300 by 400 photo takes the next branch and gives
    // 90 by 120; a square photo also takes the height-120 branch.
    if (nPhotoHeight < nPhotoWidth)
        return {0, 0, 160, int(double(nPhotoHeight) / nPhotoWidth * 160)};
    return {0, 0, int(double(nPhotoWidth) / nPhotoHeight * 120), 120};
}

CMenuThumbnail::CMenuThumbnail() = default;
CMenuThumbnail::~CMenuThumbnail() = default;

void CMenuThumbnail::Init(int nSlot, const std::string& strFolder, const std::string& strPhoto, bool bRotate,
                          int nAngle, COLORREF clrBackground)
{
    m_clrBackground = clrBackground;
    // With rotation off the angle is 0, so the photo is cached and looked up under angle 0.
    if (!bRotate)
        nAngle = 0;
    // Selects the data element whose id is the slot number: slot 3 gives
    // //thumbnail/data[@id="3"].
    const std::string strPath = "//thumbnail/data[@id=\"" + std::to_string(nSlot) + "\"]";
    std::string strFrame;
    if (m_pXMLParse) {
        CXMLParse& xml = *m_pXMLParse;
        xml.GetElementAttribute(strPath, "frame", strFrame);
        xml.GetElementAttribute(strPath, "x0", m_x0);
        xml.GetElementAttribute(strPath, "y0", m_y0);
        xml.GetElementAttribute(strPath, "x0_off", m_x0Off);
        xml.GetElementAttribute(strPath, "y0_off", m_y0Off);
        xml.GetElementAttribute(strPath, "width", m_nWidth);
        xml.GetElementAttribute(strPath, "height", m_nHeight);
        uint32_t clrTransparent = 0;
        // Only a successfully read colour replaces the key colour.
        if (xml.GetElementAttributeColor(strPath, "transparent", clrTransparent) == 0)
            m_clrTransparent = clrTransparent;
    }
    // The slot rectangle uses x0 and y0 without the photo offsets.
    m_rect = {m_x0, m_y0, m_x0 + m_nWidth, m_y0 + m_nHeight};
    // With no frame attribute an empty picture is loaded, and DrawKeyed skips it because it is not
    // valid.
    m_pFrame = orbelle::LoadPicture(strFrame.empty() ? "" : orbelle::TemplateFile(m_strBasePath, strFolder, strFrame));

    if (!strPhoto.empty()) {
        CDVDImageCacheManger& cache = ThumbnailCache();
        // A cache miss builds the thumbnail, and only a successful build is stored, so a failing
        // photo is tried again on every Init.
        m_pThumbnail = cache.GetCachedData(strPhoto, nAngle);
        if (!m_pThumbnail) {
            m_pThumbnail = MakeThumbnail(strPhoto, nAngle);
            if (m_pThumbnail)
                cache.AddToCache(strPhoto, m_pThumbnail, nAngle);
        }
    }
    m_bVisible = true;
}

void CMenuThumbnail::Draw(CDrawDC* pDC)
{
    if (!m_bVisible || !pDC)
        return;
    if (m_pThumbnail && m_pThumbnail->IsValid()) {
        const int left = m_x0 + m_x0Off;
        const int top = m_y0 + m_y0Off;
        // The whole photo area is filled first, so the margins left by fitting show the background
        // colour.
        pDC->FillSolidRect({left, top, left + m_nWidth, top + m_nHeight}, m_clrBackground);
        const CxRect fit =
            FitThumbnail(int(m_pThumbnail->GetWidth()), int(m_pThumbnail->GetHeight()), m_nWidth, m_nHeight);
        CxImage fitted;
        // The thumbnail is resampled to the fitted size on every draw; a zero-sized fit draws no
        // photo.
        if (fit.Width() > 0 && fit.Height() > 0 &&
            m_pThumbnail->Resample(fit.Width(), fit.Height(), CXIMAGE_RESAMPLE_BILINEAR, &fitted))
            fitted.Draw(*pDC, left + fit.left, top + fit.top);
    }
    // The frame is drawn last, at x0 and y0 without the photo offsets, so it lies over the photo.
    if (m_pFrame)
        orbelle::DrawKeyed(*pDC, *m_pFrame, m_x0, m_y0, m_clrTransparent);
}
