/*
 * Builds and reads 24-bit CxImage pictures using top-down x/y coordinates. The image's rows are
 * addressed bottom-up and each pixel is stored blue, green, red, so these functions flip the row
 * index and swap the channel order. TopDownBgr and TopDownRgb flatten a picture into a packed
 * top-down buffer.
 */
#include "testsupport/pictures.h"

namespace testsupport {

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

CxImage MakePicture(int width, int height, const std::function<Rgb(int x, int y)>& colour)
{
    CxImage image;
    image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
    for (int y = 0; y < height; ++y) {
        // Row y counted from the top is row height-1-y of the image.
        uint8_t* row = image.GetBits(static_cast<uint32_t>(height - 1 - y));
        for (int x = 0; x < width; ++x, row += 3) {
            const Rgb c = colour(x, y);
            row[0] = c.b;
            row[1] = c.g;
            row[2] = c.r;
        }
    }
    return image;
}

CxImage SolidPicture(int width, int height, Rgb colour)
{
    return MakePicture(width, height, [colour](int, int) { return colour; });
}

Rgb PixelAt(const CxImage& image, int x, int y)
{
    // x and y must lie inside the picture, because they are not checked.
    const uint8_t* p = image.GetBits(image.GetHeight() - 1 - static_cast<uint32_t>(y)) + 3 * x;
    return {p[2], p[1], p[0]};
}

std::vector<uint8_t> TopDownBgr(const CxImage& image)
{
    std::vector<uint8_t> out;
    out.reserve(size_t(3) * image.GetWidth() * image.GetHeight());
    for (uint32_t y = 0; y < image.GetHeight(); ++y) {
        const uint8_t* row = image.GetBits(image.GetHeight() - 1 - y);
        // Copies only width*3 bytes per row, so row padding is dropped and the result is tightly
        // packed.
        out.insert(out.end(), row, row + 3 * image.GetWidth());
    }
    return out;
}

std::vector<uint8_t> TopDownRgb(const CxImage& image)
{
    std::vector<uint8_t> out = TopDownBgr(image);
    // Swaps blue and red in each three-byte pixel.
    for (size_t i = 0; i + 2 < out.size(); i += 3)
        std::swap(out[i], out[i + 2]);
    return out;
}

} // namespace testsupport
