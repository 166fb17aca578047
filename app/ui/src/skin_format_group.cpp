/*
 * Loads the output format group's pictures from the skin file lazily, one cached slot per index. A
 * bicubic 37 by 24 thumbnail is kept beside each full-size picture. The group's four colours are
 * read once, on the first load that opens the skin. A null image marks an unloaded slot, so a
 * failed load is retried on every call. Free empties the slots so the next GetBitmap reads the
 * files again.
 */
#include "ui/skin_format_group.h"

#include "skin_reading.h"
#include "ui/minor_skin.h"
#include "ui/skin_tool_bar_geometry.h"

#include "cximage/ximage.h"

namespace {

constexpr int kThumbnailWidth = 37, kThumbnailHeight = 24;

// Pixel by pixel: the pictures are small.
QImage ToQImage(const CxImage& picture)
{
    // Copies only red, green and blue into an RGB32 image; alpha is not carried over.
    QImage image(static_cast<int>(picture.GetWidth()), static_cast<int>(picture.GetHeight()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const RGBQUAD c = picture.GetPixelColor(x, y);
            image.setPixel(x, y, qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue));
        }
    return image;
}

} // namespace

void CSkinFormatGroup::GetBitmap(int n, QImage& bitmap, QImage& thumbnail)
{
    // The slot index from ui::Wrap serves both as the cache index and as the bitmap id looked up
    // in the skin.
    const int nSlot = ui::Wrap(n, kCount);
    if (m_bitmaps[nSlot].isNull()) {
        CXMLParse xml;
        if (ui::skin::OpenSkinFile(xml, m_pOwner->GetProgramFolder(), m_pOwner->GetSkinFileName())) {
            const std::string group = "//skins/skin_minor/output_format_group";
            const std::string folder = ui::skin::PictureFolder(xml, m_pOwner->GetProgramFolder(), group);
            if (m_bColorsToRead) {
                // Cleared before reading, so missing colour attributes are not looked for again on
                // later loads.
                m_bColorsToRead = false;
                xml.GetElementAttributeColor(group, "bk_color", m_clrBackground);
                xml.GetElementAttributeColor(group, "bk_select_color", m_clrSelectedBackground);
                xml.GetElementAttributeColor(group, "text_color", m_clrText);
                xml.GetElementAttributeColor(group, "text_select_color", m_clrSelectedText);
            }
            const std::string file = ui::skin::Attribute(xml, ui::skin::Child(group, "bitmap", nSlot), "file");
            CxImage picture;
            if (picture.Load((folder + "/" + file).c_str())) {
                // The full-size copy is taken before Resample changes the picture itself into the
                // thumbnail.
                m_bitmaps[nSlot] = ToQImage(picture);
                // If resampling fails, the thumbnail slot keeps what it had.
                if (picture.Resample(kThumbnailWidth, kThumbnailHeight, CXIMAGE_RESAMPLE_BICUBIC))
                    m_thumbnails[nSlot] = ToQImage(picture);
            }
        }
    }
    // Both outputs get the cached images, or null images when the slot could not be loaded.
    bitmap = m_bitmaps[nSlot];
    thumbnail = m_thumbnails[nSlot];
}

void CSkinFormatGroup::Free()
{
    for (int i = 0; i < kCount; ++i)
        m_bitmaps[i] = m_thumbnails[i] = QImage();
}
