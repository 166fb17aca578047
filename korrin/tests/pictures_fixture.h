// Fixtures of the picture tests: photos written at test time, and a folder to keep them.
#pragma once

#include <filesystem>
#include <string>

#include "cximage/ximage.h"
#include "testsupport/scratch_folder.h"

class PictureFolder {
public:
    // A JPEG of `nWidth` x `nHeight`: four quadrants, red top-left, green top-right, blue bottom-left,
    // white bottom-right, so that turns and crops can be told apart. Made once per size.
    std::string Photo(int nWidth, int nHeight);
    std::string Path(const std::string& strName) const { return (m_folder / strName).string(); }

private:
    testsupport::ScratchFolder m_folder;
};

// The colour at (x, y), top-left origin, as 0xRRGGBB.
uint32_t Rgb(const CxImage& image, int x, int y);
// Whether each channel is within `nTolerance` of the 0xRRGGBB colour.
bool Near(uint32_t rgb, uint32_t expected, int nTolerance = 24);
// The source tree's clip-art folder.
std::string ClipArtPath(const std::string& strName);
