/*
 * Offscreen bitmap holders built on QImage. CCompatibleBitmap always makes 32-bit RGB images, and
 * CDIBSectionBitmap picks the format from a 16, 24 or 32 bit count. Create keeps the current image
 * when it already matches, and both classes report success as 1 and failure as 0.
 */
#include "ui/offscreen_bitmap.h"

namespace {

// Bit counts other than 16, 24 and 32 give Format_Invalid, which MakeImage turns into a null
// image.
QImage::Format DibFormat(int nBitCount)
{
    switch (nBitCount) {
    case 16: return QImage::Format_RGB555;
    case 24: return QImage::Format_BGR888;
    case 32: return QImage::Format_RGB32;
    default: return QImage::Format_Invalid;
    }
}

// The new image; null when the size or the format allows none (QImage makes none then).
QImage MakeImage(int cx, int cy, QImage::Format format)
{
    if (cx <= 0 || cy <= 0 || format == QImage::Format_Invalid)
        return {};
    return QImage(cx, cy, format);
}

} // namespace

// The bit count is ignored here. The image is always RGB32.
int CCompatibleBitmap::Create(int cx, int cy, int)
{
    // A matching image is kept as it is, so its pixels survive a repeated Create.
    if (!m_bitmap.isNull() && m_bitmap.size() == QSize(cx, cy))
        return 1;
    m_bitmap = MakeImage(cx, cy, QImage::Format_RGB32);
    return m_bitmap.isNull() ? 0 : 1;
}

int CCompatibleBitmap::Release()
{
    // Returns 1 only when there was an image to drop.
    const bool bHad = !m_bitmap.isNull();
    m_bitmap = QImage();
    return bHad ? 1 : 0;
}

int CDIBSectionBitmap::Create(int cx, int cy, int nBitCount)
{
    // To be reused, the image must also have the same bit count.
    if (!m_bitmap.isNull() && m_bitmap.size() == QSize(cx, cy) && m_nBitCount == nBitCount)
        return 1;
    m_bitmap = MakeImage(cx, cy, DibFormat(nBitCount));
    // When creation fails the bit count is reset to 0, so the next Create cannot match.
    m_nBitCount = m_bitmap.isNull() ? 0 : nBitCount;
    return m_bitmap.isNull() ? 0 : 1;
}

int CDIBSectionBitmap::Release()
{
    m_bitmap = QImage();
    m_nBitCount = 0;
    return 0;
}
