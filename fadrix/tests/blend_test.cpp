#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "../src/blend.h"
#include "core/cpu_features.h"

namespace {

std::vector<uint8_t> Noise(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

// Mask rows that take every branch of the vector version: blocks of sixteen pixels at 0 or 255 (copied),
// blocks that miss being such by one pixel, blocks of any weight, and the pixels after the last block.
struct MaskCase {
    friend void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::function<uint8_t(int x, int width, uint8_t noise)> value;
};

class BlendRowVersions : public testing::TestWithParam<MaskCase> {};

TEST_P(BlendRowVersions, GiveTheSameBytes)
{
#if defined(__x86_64__)
    if (!CpuHasAvx2())
        GTEST_SKIP() << "this processor has no AVX2";
    const MaskCase& c = GetParam();
    for (int width : {1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 50, 720}) {
        // Rows packed into buffers of their exact size: a read past a row's last byte shows under the
        // address sanitizer.
        const std::vector<uint8_t> under = Noise(3 * width, 1 + width);
        const std::vector<uint8_t> over = Noise(3 * width, 2 + width);
        const std::vector<uint8_t> noise = Noise(width, 3 + width);
        std::vector<uint8_t> mask(width);
        for (int x = 0; x < width; ++x)
            mask[x] = c.value(x, width, noise[x]);
        std::vector<uint8_t> portable(3 * width);
        std::vector<uint8_t> vector(3 * width);
        BlendRowPortable(under.data(), over.data(), mask.data(), portable.data(), width);
        BlendRowAvx2(under.data(), over.data(), mask.data(), vector.data(), width);
        ASSERT_EQ(portable, vector) << "row of " << width;
    }
#else
    GTEST_SKIP() << "only the portable version is built here";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Masks, BlendRowVersions,
    testing::Values(MaskCase{"AnyWeight", [](int, int, uint8_t noise) -> uint8_t { return noise; }},
                    MaskCase{"UnderThenOver",
                             [](int x, int width, uint8_t) -> uint8_t { return 2 * x < width ? 0 : 255; }},
                    // One pixel of each block of sixteen breaks its run.
                    MaskCase{"ZerosBrokenOnce", [](int x, int, uint8_t) -> uint8_t { return x % 16 == 9 ? 255 : 0; }},
                    MaskCase{"FullBrokenOnce", [](int x, int, uint8_t) -> uint8_t { return x % 16 == 15 ? 1 : 255; }},
                    MaskCase{"ExtremesAlternate", [](int x, int, uint8_t) -> uint8_t { return x % 2 ? 255 : 0; }},
                    // Soft edges: runs of one picture, then weights that fade between them.
                    MaskCase{"Ramps", [](int x, int, uint8_t) -> uint8_t { return x % 64 < 32 ? 0 : 8 * (x % 32); }}),
    [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

TEST(BlendThroughMaskTest, WeightsEachPictureByTheMaskAndRounds)
{
    // Two rows of two pixels padded to 8 bytes, the mask's rows 3 bytes apart: every channel takes its
    // pixel's weight, rounded to the nearest level, and the padding is left alone.
    const std::vector<uint8_t> under = {0, 10, 255, 0, 0, 0, 9, 9, /**/ 100, 100, 100, 7, 7, 7, 9, 9};
    const std::vector<uint8_t> over = {255, 20, 0, 255, 255, 255, 9, 9, /**/ 200, 200, 200, 8, 8, 8, 9, 9};
    const std::vector<uint8_t> mask = {128, 255, 77, /**/ 0, 51, 77};
    std::vector<uint8_t> out(16, 1);
    BlendThroughMask(under.data(), over.data(), 8, mask.data(), 3, out.data(), 2, 2);
    const std::vector<uint8_t> expected = {128, 15, 127, 255, 255, 255, 1, 1, /**/ 100, 100, 100, 7, 7, 7, 1, 1};
    EXPECT_EQ(out, expected);
}

} // namespace
