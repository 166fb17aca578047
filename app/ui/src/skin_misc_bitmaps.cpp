/*
 * Loads the skin's miscellaneous bitmaps, picked by id from the misc_bitmap group, into the
 * owner's image lists and pictures. Ids 0 and 1 are the sort arrows, recoloured to the palette,
 * and 2 to 4 the photo frames. Id 5 is the placeholder, 6 to 9 the status icons and 10 to 12 the
 * thumbnail frames. 13 to 15 are the timeline, album list and drag list icons, and 16 to 18 the
 * trim bitmaps.
 */
#include "ui/skin_misc_bitmaps.h"

#include "skin_reading.h"
#include "ui/minor_skin.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Used when bitmap 6 is missing or empty.
constexpr QSize kStatusIconSize(11, 11);

// The three grey tones of a 3-D bitmap in the application's own 3-D colours.
QImage MapSystemColors(const QImage& bitmap)
{
    if (bitmap.isNull())
        return bitmap;
    const QPalette palette = QGuiApplication::palette();
    // Pairs each fixed grey with the palette colour that replaces it.
    const struct {
        QRgb grey;
        QRgb system;
    } map[] = {{qRgb(0x80, 0x80, 0x80), palette.color(QPalette::Dark).rgb()},
               {qRgb(0xC0, 0xC0, 0xC0), palette.color(QPalette::Button).rgb()},
               {qRgb(0xDF, 0xDF, 0xDF), palette.color(QPalette::Midlight).rgb()}};
    // RGB32 lets each scan line be read as QRgb values of the form 0xffRRGGBB, which compare equal
    // to the qRgb greys.
    QImage mapped = bitmap.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < mapped.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(mapped.scanLine(y));
        for (int x = 0; x < mapped.width(); ++x)
            for (const auto& m : map)
                if (row[x] == m.grey) {
                    row[x] = m.system;
                    // Stops after the first match so a replaced pixel is not remapped again; if
                    // the Dark colour happened to be 0xC0C0C0, it would otherwise turn into
                    // Button.
                    break;
                }
    }
    return mapped;
}

} // namespace

void CSkinMiscBitmaps::Load()
{
    CXMLParse xml;
    if (!ui::skin::OpenSkinFile(xml, m_pOwner->GetProgramFolder(), m_pOwner->GetSkinFileName()))
        return;
    const std::string group = "//skins/skin_minor/misc_bitmap";
    const std::string folder = ui::skin::PictureFolder(xml, m_pOwner->GetProgramFolder(), group) + "/";
    // Each call builds the path and reads the file afresh; a missing file gives a null image.
    auto bitmap = [&](int nId) {
        return QImage(
            QString::fromStdString(folder + ui::skin::Attribute(xml, ui::skin::Child(group, "bitmap", nId), "file")));
    };
    // A list made of bitmaps first to last, one after the other.
    auto fill = [&](CImageList& list, QSize size, int nFirst, int nLast, std::optional<QColor> mask = std::nullopt) {
        // Every id in the range is passed to Add, whether its file could be read or not.
        list.Create(size, mask);
        for (int nId = nFirst; nId <= nLast; ++nId)
            list.Add(bitmap(nId));
    };

    m_sortArrows = {MapSystemColors(bitmap(0)), MapSystemColors(bitmap(1))};
    fill(m_photoFrames, {112, 86}, 2, 4);
    fill(m_placeholder, {32, 32}, 5, 5);
    // Bitmap 6 is read here only for its size and read again by fill.
    const QSize statusSize = bitmap(6).size();
    fill(m_statusIcons, statusSize.isEmpty() ? kStatusIconSize : statusSize, 6, 9);
    fill(m_thumbnailFrames, {78, 78}, 10, 12);
    // White is the mask colour for the timeline icons, red for the album and drag list icons.
    fill(m_timelineIcons, {13, 13}, 13, 13, QColor(Qt::white));
    fill(m_albumListIcons, {16, 16}, 14, 14, QColor(Qt::red));
    fill(m_dragListIcons, {16, 16}, 15, 15, QColor(Qt::red));
    m_trimBitmaps = {bitmap(16), bitmap(17), bitmap(18)};
}
