#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "../src/linear_run.h"

namespace mervail_test {
namespace {

// A run of the warp's inner loop: start and step in source pixels, and how many pixels it draws.
struct RunCase {
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    double u, v, du, dv;
    int n;
};

std::int64_t Fixed(double value)
{
    return std::llround(std::ldexp(value, mervail::kFractionBits));
}

class LinearRunVersions : public testing::TestWithParam<RunCase> {};

// Every run length up to the case's, so that each length of the tail the vector loop leaves over
// is drawn; both versions must give the same bytes and write no byte past the run.
TEST_P(LinearRunVersions, GiveTheSameBytes)
{
#if defined(__x86_64__)
    if (!mervail::HaveSse41()) {
        GTEST_SKIP() << "this processor has no SSE4.1";
    }
    // An odd width and rows packed without padding: the loads are unaligned and the last pixel
    // ends the buffer, where a read past it would show under the address sanitizer.
    constexpr int kWidth = 13;
    constexpr int kHeight = 9;
    constexpr int kStep = 3 * kWidth;
    std::vector<std::uint8_t> source(kStep * kHeight);
    std::uint32_t seed = 7;
    for (std::uint8_t& byte : source) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    // The extremes, where a sum that no longer fits its lanes would show.
    source[0] = source[1] = source[2] = 255;
    source[source.size() - 1] = 0;

    const RunCase& c = GetParam();
    for (int n = 1; n <= c.n; ++n) {
        std::vector<std::uint8_t> portable(3 * n);
        std::vector<std::uint8_t> vector(3 * n);
        mervail::LinearRunPortable(source.data(), kStep, Fixed(c.u), Fixed(c.v), Fixed(c.du), Fixed(c.dv),
                                   portable.data(), n);
        mervail::LinearRunSse41(source.data(), kStep, Fixed(c.u), Fixed(c.v), Fixed(c.du), Fixed(c.dv), vector.data(),
                                n);
        ASSERT_EQ(portable, vector) << "run of " << n;
    }
#else
    GTEST_SKIP() << "only the portable version is built here";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LinearRunVersions,
    testing::Values(RunCase{"WholePixels", 0, 0, 1, 0, 12}, RunCase{"ShiftedAlongARow", 0.3, 2.7, 1, 0, 11},
                    RunCase{"ZoomedIn", 0.1, 0.1, 0.37, 0.21, 17},
                    RunCase{"Rotated", 1.5, 0.2, std::cos(0.5), std::sin(0.5), 12},
                    RunCase{"MirroredBothWays", 11.9, 7.9, -0.8, -0.45, 14},
                    // Along the last row and into the last column: the taps below and to the right
                    // are the picture's last bytes.
                    RunCase{"AlongTheLastRowAndColumn", 0.5, 8 - 1.0 / 256, 0.95, 0, 12},
                    RunCase{"DownTheLastColumn", 12 - 1.0 / 256, 0, 0, 0.99, 9},
                    // Every weight from 0 to 255 in small steps.
                    RunCase{"EveryWeight", 2, 3, 1.0 / 256, 3.0 / 256, 300},
                    // Runs on one source row take the row blend: a zoom, and a run longer than
                    // the blend's column buffer, its weights changing every pixel.
                    RunCase{"ZoomedAlongARow", 0.4, 3.6, 0.37, 0, 17},
                    RunCase{"LongerThanAColumnBuffer", 0.2, 5.5, 3.0 / 1024, 0, 2500},
                    // Shrinking along a row: the general loop.
                    RunCase{"ShrunkAlongARow", 0.7, 1.25, 1.6, 0, 7},
                    // A single pixel with a step far beyond the picture, as a nearly flat matrix gives.
                    RunCase{"OnePixelWithAHugeStep", 4.5, 4.5, 0x1p29, -0x1p29, 1}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

} // namespace
} // namespace mervail_test
