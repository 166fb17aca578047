// What the photo takes from its picture file: the EXIF date, the caption's macro facts, and the one
// colour picture of a blank slide.
#include "korrin/dvd_image.h"

#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/text_macro.h"
#include "text_util.h"

namespace {

constexpr size_t kMaxSubtitle = 65;
constexpr size_t kMaxDateTime = 23;

} // namespace

// Returns the cached EXIF date, cut to kMaxDateTime characters. It reads the file only when the
// cache is empty and bRead is true. If the file yields no date, the cache stays empty, so every
// later call with bRead decodes the file again.
std::string CDVDImage::Get_strPhotoDateTime(bool bRead)
{
    {
        const std::lock_guard lock(m_factsLock);
        if (!m_strPhotoDateTime.empty() || !bRead)
            return m_strPhotoDateTime.substr(0, kMaxDateTime);
    }
    // Decoded without the lock: readers of the other facts need not wait for the file.
    const CxImage image(m_strPathName.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, 100);
    // 24 bytes hold at most 23 characters plus the terminator, matching kMaxDateTime.
    char szDate[24] = {};
    image.GetPhotoDataTime(szDate, sizeof szDate);
    // The lock is taken again only to store the result. Two callers that both found an empty cache
    // may each decode the file.
    const std::lock_guard lock(m_factsLock);
    m_strPhotoDateTime = szDate;
    return m_strPhotoDateTime.substr(0, kMaxDateTime);
}

int CDVDImage::Get_nPhotoWidth() const
{
    const std::lock_guard lock(m_factsLock);
    return m_nPhotoWidth;
}

int CDVDImage::Get_nPhotoHeight() const
{
    const std::lock_guard lock(m_factsLock);
    return m_nPhotoHeight;
}

uint32_t CDVDImage::Get_dwFileSize() const
{
    const std::lock_guard lock(m_factsLock);
    return m_dwFileSize;
}

std::string CDVDImage::Get_strSubtitle(const CxImage* pImage)
{
    // An empty caption returns early, before any macro object is built.
    if (m_strSubtitle.empty())
        return {};
    CTextMacro macro;
    macro.Put_pDVDImage(this);
    macro.Put_pXImage(pImage);
    // Slide count and index are filled only for a photo that has an album. Without one, the macro
    // converts without them.
    if (m_pAlbum) {
        macro.Put_nSlideCount(m_pAlbum->GetDVDImageCount());
        macro.Put_nSlideIndex(m_pAlbum->IndexOf(this));
    }
    std::string strText;
    macro.ConvertNormalOutput(m_strSubtitle, strText);
    // The expanded text, not the stored macro text, is cut to kMaxSubtitle.
    return CutUtf8(std::move(strText), kMaxSubtitle);
}

// Returns false for a zero or negative size, or when the bitmap cannot be created or saved.
bool CDVDImage::CreateBlankImage(const std::string& strPath, COLORREF clr, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return false;
    CxImage image;
    if (!image.Create(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), 24, CXIMAGE_FORMAT_JPG))
        return false;
    // Each pixel gets bits 16–23 of clr first, then bits 8–15, then bits 0–7. For example,
    // 0x00FF0000 gives the bytes FF, 00, 00. A clr of 0 writes zero bytes throughout.
    const uint8_t bgr[3] = {static_cast<uint8_t>(clr >> 16), static_cast<uint8_t>(clr >> 8), static_cast<uint8_t>(clr)};
    for (uint32_t row = 0; row < image.GetHeight(); ++row) {
        uint8_t* pixel = image.GetBits(row);
        for (uint32_t x = 0; x < image.GetWidth(); ++x, pixel += 3)
            std::copy(bgr, bgr + 3, pixel);
    }
    return image.Save(strPath.c_str(), CXIMAGE_FORMAT_JPG);
}
