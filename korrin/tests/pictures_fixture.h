// Fixtures of the picture tests: photos written at test time, and a folder to keep them.
#pragma once

#include <filesystem>
#include <string>

#include "cximage/ximage.h"

class PictureFolder {
public:
    PictureFolder();
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    // A JPEG of `nWidth` x `nHeight`: four quadrants, red top-left, green top-right, blue bottom-left,
    // white bottom-right, so that turns and crops can be told apart. Made once per size.
    std::string Photo(int nWidth, int nHeight);
    std::string Path(const std::string& strName) const { return (m_path / strName).string(); }

private:
    std::filesystem::path m_path;
};

// A 24-bit picture of one colour (blue, green, red bytes).
CxImage SolidImage(int nWidth, int nHeight, uint8_t r, uint8_t g, uint8_t b);
// The colour at (x, y), top-left origin, as 0xRRGGBB.
uint32_t Rgb(const CxImage& image, int x, int y);
// Whether each channel is within `nTolerance` of the 0xRRGGBB colour.
bool Near(uint32_t rgb, uint32_t expected, int nTolerance = 24);
// The source tree's clip-art folder.
std::string ClipArtPath(const std::string& strName);
