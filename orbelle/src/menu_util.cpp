#include "menu_util.h"

#include "cximage/ximage.h"
#include "draw/dc.h"
#include "draw/graphics.h"
#include "draw/surface.h"
#include "xml/xml_parse.h"

#include <algorithm>
#include <cairo.h>
#include <cctype>

namespace orbelle {

std::string DropTrailingSeparator(std::string strPath)
{
    while (strPath.size() > 1 && (strPath.back() == '\\' || strPath.back() == '/'))
        strPath.pop_back();
    return strPath;
}

std::string TemplateFile(const std::string& strRoot, const std::string& strFolder, const std::string& strName)
{
    std::string strPath = strRoot + "/" + strFolder + "/" + strName;
    std::replace(strPath.begin(), strPath.end(), '\\', '/');
    return strPath;
}

std::string ToLower(std::string strText)
{
    std::transform(strText.begin(), strText.end(), strText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return strText;
}

bool ReadFlag(CXMLParse& xml, const std::string& strPath, const char* pszName)
{
    std::string strValue;
    return xml.GetElementAttribute(strPath, pszName, strValue) == 0 && ToLower(strValue) == "true";
}

void DrawKeyed(CDrawDC& dc, const CxImage& image, int x, int y, std::optional<COLORREF> key)
{
    if (!image.IsValid())
        return;
    const int w = static_cast<int>(image.GetWidth());
    const int h = static_cast<int>(image.GetHeight());
    if (!key) {
        image.Draw(dc, x, y);
        return;
    }
    CDrawSurface keyed(w, h, CDrawSurface::Format::Alpha);
    if (!keyed.IsValid())
        return;
    const RGBQUAD k = CxImage::RGBtoRGBQUAD(*key);
    uint8_t* pRows = keyed.Data();
    for (int row = 0; row < h; ++row) {
        uint8_t* dst = pRows + size_t(row) * size_t(keyed.Stride());
        for (int col = 0; col < w; ++col, dst += 4) {
            const RGBQUAD c = image.GetPixelColor(col, row);
            if (c.rgbRed == k.rgbRed && c.rgbGreen == k.rgbGreen && c.rgbBlue == k.rgbBlue)
                continue; // stays fully transparent
            dst[0] = c.rgbBlue;
            dst[1] = c.rgbGreen;
            dst[2] = c.rgbRed;
            dst[3] = 0xFF;
        }
    }
    // Written behind cairo's back: without this it still takes the new surface for a clear one.
    cairo_surface_mark_dirty(keyed.Native());
    CDrawGraphics graphics(dc.GetSurface());
    graphics.SetInterpolation(CDrawGraphics::Interpolation::NearestNeighbor);
    graphics.DrawImage(keyed, {float(x), float(y), float(w), float(h)}, {0, 0, float(w), float(h)});
}

std::unique_ptr<CxImage> LoadPicture(const std::string& strPath)
{
    auto pImage = std::make_unique<CxImage>();
    if (!strPath.empty())
        pImage->Load(strPath.c_str());
    return pImage;
}

} // namespace orbelle
