/*
 * Makes the picture tests' inputs and reads their outputs. Photo writes a four-colour JPEG once
 * per size into the scratch folder and reuses that file on later calls. Rgb and Near compare
 * decoded pixels with a per-channel tolerance, since JPEG shifts colours slightly.
 */
#include "pictures_fixture.h"

#include "testsupport/locations.h"

#include <cstdlib>

std::string PictureFolder::Photo(int nWidth, int nHeight)
{
    const std::string strPath = Path("photo_" + std::to_string(nWidth) + "x" + std::to_string(nHeight) + ".jpg");
    if (std::filesystem::exists(strPath))
        return strPath;
    CxImage image;
    image.Create(uint32_t(nWidth), uint32_t(nHeight), 24);
    // Rows are stored bottom-up: the first half in memory is the bottom of the picture.
    const uint8_t quadrants[4][3] = {{255, 0, 0}, {255, 255, 255}, {0, 0, 255}, {0, 255, 0}}; // BGR
    for (int row = 0; row < nHeight; ++row) {
        uint8_t* p = image.GetBits(uint32_t(row));
        // With an odd height the extra row goes to the bottom half: a height of 5 makes rows 0 to
        // 2 the bottom.
        const bool bBottom = row < nHeight - nHeight / 2;
        for (int x = 0; x < nWidth; ++x, p += 3) {
            const uint8_t* c = quadrants[(bBottom ? 0 : 2) + (x >= nWidth / 2 ? 1 : 0)];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
        }
    }
    image.Save(strPath.c_str(), CXIMAGE_FORMAT_JPG);
    return strPath;
}

uint32_t Rgb(const CxImage& image, int x, int y)
{
    const RGBQUAD c = image.GetPixelColor(x, y);
    return (uint32_t(c.rgbRed) << 16) | (uint32_t(c.rgbGreen) << 8) | c.rgbBlue;
}

bool Near(uint32_t rgb, uint32_t expected, int nTolerance)
{
    // Only the three low bytes are compared: 0xE81010 is near 0xFF0000 at tolerance 24, since the
    // differences are 23, 16 and 16.
    for (int shift : {0, 8, 16})
        if (std::abs(int((rgb >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > nTolerance)
            return false;
    return true;
}

std::string ClipArtPath(const std::string& strName)
{
    return (testsupport::SourceDir() / "data/pictures/ArtClip" / strName).string();
}
