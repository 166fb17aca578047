/*
 * Implements the shared menu helpers. Keyed drawing copies a picture into an alpha surface in
 * which pixels of the key colour are skipped, then paints that surface at 1:1 size; without a key
 * the picture is drawn directly. Path helpers normalise separators, and LoadPicture always returns
 * an object, so callers test IsValid instead of null.
 */
#include "menu_util.h"

#include "orbelle/keyed_surface.h"

#include "core/nocase.h"
#include "cximage/ximage.h"
#include "draw/dc.h"
#include "draw/graphics.h"
#include "draw/surface.h"
#include "xml/xml_parse.h"

#include <algorithm>

namespace orbelle {

std::string DropTrailingSeparator(std::string strPath)
{
    // The size > 1 test keeps a lone separator: "C:\menu\\" becomes "C:\menu", while "/" stays
    // "/".
    while (strPath.size() > 1 && (strPath.back() == '\\' || strPath.back() == '/'))
        strPath.pop_back();
    return strPath;
}

std::string TemplateFile(const std::string& strRoot, const std::string& strFolder, const std::string& strName)
{
    std::string strPath = strRoot + "/" + strFolder + "/" + strName;
    // Backslashes in all three parts become slashes: "C:\t", "files" and "a\b.png" give
    // "C:/t/files/a/b.png".
    std::replace(strPath.begin(), strPath.end(), '\\', '/');
    return strPath;
}

bool ReadFlag(CXMLParse& xml, const std::string& strPath, const char* pszName)
{
    std::string strValue;
    // An absent attribute reads as false.
    return xml.GetElementAttribute(strPath, pszName, strValue) == 0 && EqualNoCase(strValue, "true");
}

std::unique_ptr<CDrawSurface> KeyedSurface(const CxImage& image, COLORREF key)
{
    const int w = static_cast<int>(image.GetWidth());
    const int h = static_cast<int>(image.GetHeight());
    auto pKeyed = std::make_unique<CDrawSurface>(w, h, CDrawSurface::Format::Alpha);
    if (!pKeyed->IsValid())
        return nullptr;
    const RGBQUAD k = CxImage::RGBtoRGBQUAD(key);
    const CDrawSurface::CPixelWriter pixels(*pKeyed);
    for (int row = 0; row < h; ++row) {
        uint8_t* dst = pixels.Row(row);
        // Each pixel is 4 bytes in blue, green, red, alpha order. Key-coloured pixels are skipped
        // and keep the new surface's initial content.
        for (int col = 0; col < w; ++col, dst += 4) {
            const RGBQUAD c = image.GetPixelColor(col, row);
            // Only an exact match on all three colour channels is keyed out.
            if (c.rgbRed == k.rgbRed && c.rgbGreen == k.rgbGreen && c.rgbBlue == k.rgbBlue)
                continue;
            dst[0] = c.rgbBlue;
            dst[1] = c.rgbGreen;
            dst[2] = c.rgbRed;
            dst[3] = 0xFF;
        }
    }
    return pKeyed;
}

void DrawKeyed(CDrawDC& dc, const CxImage& image, int x, int y, std::optional<COLORREF> key)
{
    if (!image.IsValid())
        return;
    if (!key) {
        image.Draw(dc, x, y);
        return;
    }
    const std::unique_ptr<CDrawSurface> pKeyed = KeyedSurface(image, *key);
    if (!pKeyed)
        return;
    const float w = float(pKeyed->Width()), h = float(pKeyed->Height());
    CDrawGraphics graphics(dc.GetSurface());
    // Nearest-neighbour sampling at equal source and destination sizes copies pixels unchanged, so
    // keyed edges are not blended.
    graphics.SetInterpolation(CDrawGraphics::Interpolation::NearestNeighbor);
    graphics.DrawImage(*pKeyed, {float(x), float(y), w, h}, {0, 0, w, h});
}

std::unique_ptr<CxImage> LoadPicture(const std::string& strPath)
{
    auto pImage = std::make_unique<CxImage>();
    // An empty path gives an empty picture, never null.
    if (!strPath.empty())
        pImage->Load(strPath.c_str());
    return pImage;
}

} // namespace orbelle
