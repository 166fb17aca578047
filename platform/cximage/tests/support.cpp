/*
 * Builds the test pictures as red, green, blue bytes, moves them between RgbPicture, CxImage and
 * files, and compares them. Pictures go to ImageMagick as PPM files through WritePpm and come back
 * through ReadWithImageMagick, which turns any file into raw 8-bit bytes and checks their count.
 * FromImage and ToImage go pixel by pixel through GetPixelColor and SetPixelColor, swapping to
 * RGBQUAD's blue-first order.
 */
#include "support.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/picture_compare.h"

namespace cximage_test {

RgbPicture ColourPattern(int32_t width, int32_t height)
{
    static const uint8_t kColours[8][3] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},     {0, 0, 255},
                                           {255, 255, 0}, {0, 255, 255}, {255, 255, 255}, {128, 64, 32}};
    RgbPicture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // The colour changes every 5 columns and every 4 rows (three steps per band of rows),
            // plus one step above the diagonal. For example, x=6, y=2 gives 1+0+1=2, which is
            // green.
            const int colour = (x / 5 + 3 * (y / 4) + (x > y ? 1 : 0)) % 8;
            std::copy_n(kColours[colour], 3, &picture.bytes[(size_t(y) * width + x) * 3]);
        }
    return picture;
}

RgbPicture SmoothPattern(int32_t width, int32_t height)
{
    RgbPicture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = &picture.bytes[(size_t(y) * width + x) * 3];
            // 127.5 plus or minus 127.5 keeps the wave within 0 to 255. Green rises with x and
            // blue with y.
            p[0] = uint8_t(127.5 + 127.5 * std::sin(x * 0.05) * std::cos(y * 0.03));
            p[1] = uint8_t(255.0 * x / width);
            p[2] = uint8_t(255.0 * y / height);
        }
    return picture;
}

void WritePpm(const RgbPicture& picture, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(picture.bytes.data()), std::streamsize(picture.bytes.size()));
    // One check after writing catches both a failed open and a failed write.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

RgbPicture ReadWithImageMagick(const std::string& path, int32_t width, int32_t height, bool withAlpha)
{
    const std::string raw = path + (withAlpha ? ".rgba" : ".rgb");
    // The rgb: or rgba: prefix makes ImageMagick write headerless bytes, and "-depth 8" makes each
    // channel one byte, so the size must come from the caller.
    testsupport::Convert((withAlpha ? "rgba:" : "rgb:") + raw, {path, "-depth", "8"});
    RgbPicture picture{width, height, testsupport::ReadBytes(raw)};
    if (picture.bytes.size() != size_t(width) * height * (withAlpha ? 4 : 3))
        throw std::runtime_error(path + " does not have the expected size");
    return picture;
}

RgbPicture FromImage(const CxImage& image)
{
    RgbPicture picture{int32_t(image.GetWidth()), int32_t(image.GetHeight()), {}};
    picture.bytes.reserve(size_t(picture.width) * picture.height * 3);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x) {
            const RGBQUAD c = image.GetPixelColor(x, y);
            picture.bytes.insert(picture.bytes.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue});
        }
    return picture;
}

CxImage ToImage(const RgbPicture& picture)
{
    CxImage image;
    image.Create(uint32_t(picture.width), uint32_t(picture.height), 24);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.bytes[(size_t(y) * picture.width + x) * 3];
            image.SetPixelColor(x, y, RGBQUAD{p[2], p[1], p[0], 0});
        }
    return image;
}

double Psnr(const RgbPicture& a, const RgbPicture& b)
{
    if (a.width != b.width || a.height != b.height)
        return 0;
    return testsupport::Psnr(a.bytes, b.bytes);
}

} // namespace cximage_test
