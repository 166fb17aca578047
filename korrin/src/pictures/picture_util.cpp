/*
 * Implements the string, project and pixel helpers used by the photo code. The two path helpers
 * work on the last dot or separator in the string. PlaceOnCanvas builds a fresh 24-bit picture row
 * by row from the placed source and a background colour.
 */
#include "picture_util.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "korrin/dvd_project.h"

std::string UpperExtension(const std::string& strPath)
{
    // The last dot anywhere in the string is taken, so "IMG.jpg" gives "JPG" and a name ending in
    // a dot gives an empty string.
    const size_t nDot = strPath.find_last_of('.');
    if (nDot == std::string::npos)
        return {};
    std::string strExt = strPath.substr(nDot + 1);
    // The cast to unsigned char keeps bytes above 127 valid arguments for toupper.
    std::transform(strExt.begin(), strExt.end(), strExt.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return strExt;
}

std::string FileNamePart(const std::string& strPath)
{
    const size_t nSep = strPath.find_last_of("/\\");
    return nSep == std::string::npos ? strPath : strPath.substr(nSep + 1);
}

int PhotoScaleMode()
{
    const CDVDProject* pProject = CDVDProject::GetGlobalDVDProject();
    return pProject ? pProject->Get_nPhotoScaleMode() : 0;
}

bool PlaceOnCanvas(CxImage& image, int cx, int cy, int ox, int oy, COLORREF clrBack)
{
    // The rows below are copied at 3 bytes a pixel, so the source must be 24-bit first.
    if (image.GetBpp() != 24 && !image.IncreaseBpp(24))
        return false;
    CxImage canvas;
    // Unset pixels are enough: every canvas row is written in full below, the left fill, the
    // copied span and the right fill adding up to cx.
    if (!canvas.CreateUnset(uint32_t(cx), uint32_t(cy), 24))
        return false;
    const uint8_t back[3] = {uint8_t(clrBack >> 16), uint8_t(clrBack >> 8), uint8_t(clrBack)}; // blue, green, red
    const int w = int(image.GetWidth()), h = int(image.GetHeight());
    // left and right bound the canvas columns the picture covers. For example cx 10, ox -3 and w 8
    // give left 0 and right 5, copying source columns 3 to 7.
    const int left = std::clamp(ox, 0, cx), right = std::clamp(ox + w, left, cx);
    const auto Fill = [&back](uint8_t* p, int n) {
        for (int i = 0; i < n; ++i, p += 3)
            std::memcpy(p, back, 3);
    };
    for (int y = 0; y < cy; ++y) { // y counts from the top
        // DIB rows are stored bottom-up, so canvas row y is fetched as cy-1-y, and the source row
        // the same way.
        uint8_t* pRow = canvas.GetBits(uint32_t(cy - 1 - y));
        const int ySource = y - oy;
        // Rows above or below the picture, and a picture lying wholly off to one side (left equal
        // to right), are all background.
        if (ySource < 0 || ySource >= h || left == right) {
            Fill(pRow, cx);
            continue;
        }
        Fill(pRow, left);
        std::memcpy(pRow + 3 * left, image.GetBits(uint32_t(h - 1 - ySource)) + 3 * (left - ox),
                    3 * size_t(right - left));
        Fill(pRow + 3 * right, cx - right);
    }
    image = std::move(canvas);
    return true;
}
