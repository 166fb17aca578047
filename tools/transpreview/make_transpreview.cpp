// make_transpreview OUTDIR: the two sample pictures the transition preview plays between,
// OUTDIR/transpreview1.jpg (a day landscape) and OUTDIR/transpreview2.jpg (an evening sea), 384 x 288.
// Each pixel is a function of its place, so that the pictures are the same at every build.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cximage/ximage.h"

namespace {

constexpr int kWidth = 384;
constexpr int kHeight = 288;

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

bool InCircle(int x, int y, double cx, double cy, double radius)
{
    return std::hypot(x - cx, y - cy) <= radius;
}

// y grows downwards from the top row.
Rgb Day(int x, int y)
{
    const double hill = 190 + 28 * std::sin(x / 55.0) + 12 * std::sin(x / 17.0 + 1);
    if (y > hill)
        return Mix({70, 150, 60}, {30, 95, 35}, (y - hill) / (kHeight - hill));
    if (InCircle(x, y, 300, 70, 30))
        return {255, 225, 90};
    return Mix({60, 120, 215}, {185, 220, 245}, y / hill);
}

Rgb Evening(int x, int y)
{
    constexpr int kHorizon = 170;
    if (y >= kHorizon) {
        // The sea, with the setting sun's path of light on it.
        const Rgb sea = Mix({40, 50, 110}, {10, 15, 45}, double(y - kHorizon) / (kHeight - kHorizon));
        const bool bGlint = std::abs(x - 120) < 6 + (y - kHorizon) / 3 && (y / 4 + x / 9) % 3 == 0;
        return bGlint ? Rgb{250, 190, 110} : sea;
    }
    if (InCircle(x, y, 120, kHorizon, 40))
        return {255, 170, 60};
    return Mix({70, 40, 110}, {245, 125, 70}, double(y) / kHorizon);
}

bool Write(Rgb (*picture)(int, int), const std::string& path)
{
    CxImage image;
    if (image.Create(kWidth, kHeight, 24) == nullptr)
        return false;
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = image.GetBits(static_cast<uint32_t>(kHeight - 1 - y)); // rows are kept bottom-up
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = picture(x, y);
            row[3 * x] = static_cast<uint8_t>(c.b);
            row[3 * x + 1] = static_cast<uint8_t>(c.g);
            row[3 * x + 2] = static_cast<uint8_t>(c.r);
        }
    }
    image.SetJpegQuality(90);
    if (!image.Save(path.c_str(), CXIMAGE_FORMAT_JPG)) {
        std::fprintf(stderr, "make_transpreview: %s: %s\n", path.c_str(), image.GetLastError());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_transpreview OUTDIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    return Write(Day, folder + "/transpreview1.jpg") && Write(Evening, folder + "/transpreview2.jpg") ? 0 : 1;
}
