// Made-up 24-bit pictures and their pixels, addressed from the top-left corner (the picture's rows
// are stored bottom-up).
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "cximage/ximage.h"

namespace testsupport {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

// A picture whose pixel (x, y) is colour(x, y).
CxImage MakePicture(int width, int height, const std::function<Rgb(int x, int y)>& colour);
CxImage SolidPicture(int width, int height, Rgb colour);

Rgb PixelAt(const CxImage& image, int x, int y);

// The pixels top row first, three bytes a pixel, no row padding (ffmpeg's bgr24 and rgb24).
std::vector<uint8_t> TopDownBgr(const CxImage& image);
std::vector<uint8_t> TopDownRgb(const CxImage& image);

} // namespace testsupport
