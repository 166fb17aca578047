/*
 * Keeps fixed-size frames cut from wider pictures, numbered in the order they were added. Create
 * sets the frame size and an optional mask colour and empties the list. Add slices a picture from
 * left to right into frames and returns the number of the first new frame. GetImage copies one
 * frame out by that number.
 */
#include "ui/image_list.h"

void CImageList::Create(QSize imageSize, std::optional<QColor> mask)
{
    m_size = imageSize;
    m_mask = mask;
    m_images.clear();
}

int CImageList::Add(const QImage& picture)
{
    // Adds nothing and returns -1 when the frame size is empty or the picture is smaller than one
    // frame in either direction.
    if (m_size.isEmpty() || picture.width() < m_size.width() || picture.height() < m_size.height())
        return -1;
    const int nFirst = GetImageCount();
    // Only whole frames are cut, from the top rows of the picture: a 100-pixel-wide picture with
    // 32-pixel frames gives frames at x 0, 32 and 64, and the last 4 columns are dropped.
    for (int x = 0; x + m_size.width() <= picture.width(); x += m_size.width()) {
        QImage image = picture.copy(x, 0, m_size.width(), m_size.height());
        if (m_mask) {
            // The mask colour becomes fully transparent; nothing else changes.
            image = image.convertToFormat(QImage::Format_ARGB32);
            // Only the low 24 colour bits are compared, so a pixel's alpha never stops it from
            // matching the key.
            const QRgb key = m_mask->rgb();
            for (int y = 0; y < image.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int i = 0; i < image.width(); ++i)
                    if ((row[i] & 0xFFFFFF) == (key & 0xFFFFFF))
                        row[i] = 0;
            }
        }
        m_images.push_back(std::move(image));
    }
    return nFirst;
}

QImage CImageList::GetImage(int nIndex) const
{
    // An index outside the list gives a null QImage rather than failing.
    return nIndex >= 0 && nIndex < GetImageCount() ? m_images[nIndex] : QImage();
}
