#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "../src/linear_run.h"
#include "core/cpu_features.h"

namespace mervail_test {
namespace {

#if defined(__x86_64__)

// A vectorised version of the warp's inner loop, tested against the portable one.
struct Version {
    friend void PrintTo(const Version& v, std::ostream* os) { *os << v.name; }
    const char* name;
    bool (*have)();
    mervail::LinearRunFunction run;
};

// Runs of the warp's inner loop over a width x height picture, of every length up to n: the first
// pixel's position and the step in source pixels, or with lastPixel the last pixel's position, so
// that every run ends on it.
struct RunCase {
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    double u, v, du, dv;
    int n;
    int width = 13;
    int height = 9;
    bool lastPixel = false;
};

const RunCase kRuns[] = {
    {"WholePixels", 0, 0, 1, 0, 12},
    {"ShiftedAlongARow", 0.3, 2.7, 1, 0, 11},
    {"ZoomedIn", 0.1, 0.1, 0.37, 0.21, 17},
    {"Rotated", 1.5, 0.2, std::cos(0.5), std::sin(0.5), 12},
    {"MirroredBothWays", 11.9, 7.9, -0.8, -0.45, 14},
    // Along the last row and down the last column, ending on the last pixel: its taps below and to
    // the right are the picture's last bytes.
    {"AlongTheLastRowAndColumn", 11.5, 8 - 1.0 / 256, 0.95, 0, 12, 13, 9, true},
    {"DownTheLastColumn", 12 - 1.0 / 256, 7.95, 0, 0.99, 9, 13, 9, true},
    // Every weight from 0 to 255 in small steps.
    {"EveryWeight", 2, 3, 1.0 / 256, 3.0 / 256, 300},
    // Runs on one source row take the row blend: a zoom, and a run longer than the blend's column
    // buffer, its weights changing every pixel.
    {"ZoomedAlongARow", 0.4, 3.6, 0.37, 0, 17},
    {"LongerThanAColumnBuffer", 0.2, 5.5, 3.0 / 1024, 0, 2500},
    // Row runs over a wide picture ending on its last pixel: column buffers filled to the last
    // column they hold, and the rows' last bytes read in runs of every length.
    {"WholePixelsAcrossAWidePicture", 1098.5, 0.5, 1, 0, 1098, 1100, 2, true},
    {"ZoomedAcrossAWidePicture", 1098.5, 0.75, 1 - 1.0 / 512, 0, 1090, 1100, 2, true},
    // Shrinking along a row up to twofold takes the row blend too (a 4:3 picture loaded wide and drawn
    // into a 16:9 frame steps 4/3 of a pixel), over more than a column buffer's pixels and ending on
    // the picture's last pixel; more than twofold, the general loop.
    {"ShrunkAlongARow", 0.7, 1.25, 1.6, 0, 7},
    {"ShrunkAcrossAWidePicture", 1098.5, 0.25, 4.0 / 3, 0, 800, 1100, 2, true},
    {"ShrunkTwofold", 0.5, 1.5, 2, 0, 600, 1300, 3},
    {"ShrunkThreefold", 0.2, 1.75, 3, 0, 4},
    // A single pixel with a step far beyond the picture, as a nearly flat matrix gives.
    {"OnePixelWithAHugeStep", 4.5, 4.5, 0x1p29, -0x1p29, 1},
};

std::int64_t Fixed(double value)
{
    return std::llround(std::ldexp(value, mervail::kFractionBits));
}

// Noise with the extremes at both ends, where a sum that no longer fits its lanes would show.
// Rows are packed without padding, so the loads are unaligned and the last pixel ends the
// allocation, where a read past it would show under the address sanitizer.
std::vector<std::uint8_t> Picture(int width, int height)
{
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(3 * width) * static_cast<std::size_t>(height));
    std::uint32_t seed = 7;
    for (std::uint8_t& byte : picture) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    picture[0] = picture[1] = picture[2] = 255;
    picture.back() = 0;
    return picture;
}

class LinearRunVersions : public testing::TestWithParam<std::tuple<Version, RunCase>> {};

// Every run length up to the case's, so that each length of the tail the vector loop leaves over
// is drawn; both versions must give the same bytes, and write no byte past the run nor read one
// past the picture.
TEST_P(LinearRunVersions, GiveThePortableBytes)
{
    const auto& [version, c] = GetParam();
    if (!version.have()) {
        GTEST_SKIP() << "this processor has no " << version.name;
    }
    const std::vector<std::uint8_t> source = Picture(c.width, c.height);
    const int step = 3 * c.width;
    for (int n = 1; n <= c.n; ++n) {
        // Stepped back from the last pixel in fixed point, so that the run ends on it exactly.
        const std::int64_t back = c.lastPixel ? n - 1 : 0;
        const std::int64_t u = Fixed(c.u) - back * Fixed(c.du);
        const std::int64_t v = Fixed(c.v) - back * Fixed(c.dv);
        std::vector<std::uint8_t> portable(3 * n);
        std::vector<std::uint8_t> vector(3 * n);
        mervail::LinearRunPortable(source.data(), step, u, v, Fixed(c.du), Fixed(c.dv), portable.data(), n);
        version.run(source.data(), step, u, v, Fixed(c.du), Fixed(c.dv), vector.data(), n);
        ASSERT_EQ(portable, vector) << "run of " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, LinearRunVersions,
                         testing::Combine(testing::Values(Version{"Sse41", CpuHasSse41, mervail::LinearRunSse41},
                                                          Version{"Avx2", CpuHasAvx2, mervail::LinearRunAvx2}),
                                          testing::ValuesIn(kRuns)),
                         [](const testing::TestParamInfo<std::tuple<Version, RunCase>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

#endif

} // namespace
} // namespace mervail_test
