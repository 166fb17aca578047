#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "../src/yuv420.h"
#include "core/cpu_features.h"

namespace {

struct RowOutput {
    std::vector<uint8_t> yUpper, yLower, cb, cr;
    explicit RowOutput(int blocks) : yUpper(2 * blocks), yLower(2 * blocks), cb(blocks), cr(blocks) {}
};

#if defined(__x86_64__)

// A vectorised row, tested against the portable one.
struct Version {
    friend void PrintTo(const Version& v, std::ostream* os) { *os << v.name; }
    const char* name;
    bool (*have)();
    Yuv420RowFunction convert;
};

class Yuv420RowVersions : public testing::TestWithParam<Version> {};

// Two rows that start with the colours at the ends of every channel's range (where a sum that no
// longer fits its lanes, or a chroma clamp, would show), then go on with noise: long enough that a
// factor off by one in its lowest bit changes some rounding. Every row length up to 17 blocks is
// converted too, so that each tail the vector loops leave over is drawn; the rows are exactly as
// long as the blocks, so a read or write past them shows under the address sanitizer.
TEST_P(Yuv420RowVersions, GiveThePortableBytes)
{
    const Version& version = GetParam();
    if (!version.have()) {
        GTEST_SKIP() << "this processor has no " << version.name;
    }
    constexpr std::array<std::array<uint8_t, 3>, 8> kExtremes = {{{255, 255, 255},
                                                                  {0, 0, 0},
                                                                  {255, 0, 0},
                                                                  {0, 255, 255},
                                                                  {0, 0, 255},
                                                                  {255, 255, 0},
                                                                  {0, 255, 0},
                                                                  {255, 0, 255}}};
    constexpr int kMostBlocks = 4096;
    std::vector<uint8_t> pixels(2 * 6 * kMostBlocks);
    uint32_t seed = 99;
    for (size_t i = 0; i < pixels.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        pixels[i] = static_cast<uint8_t>(seed >> 24);
    }
    // The first eight blocks are each one of the extremes, all four pixels alike.
    for (int block = 0; block < 8; ++block) {
        for (int byte = 0; byte < 6; ++byte) {
            pixels[6 * block + byte] = pixels[6 * kMostBlocks + 6 * block + byte] = kExtremes[block][byte % 3];
        }
    }
    for (int blocks : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, kMostBlocks - 3, kMostBlocks}) {
        std::vector<uint8_t> upper(pixels.begin(), pixels.begin() + 6 * blocks);
        std::vector<uint8_t> lower(pixels.begin() + 6 * kMostBlocks, pixels.begin() + 6 * kMostBlocks + 6 * blocks);
        RowOutput portable(blocks);
        RowOutput vector(blocks);
        Yuv420RowPortable(upper.data(), lower.data(), portable.yUpper.data(), portable.yLower.data(),
                          portable.cb.data(), portable.cr.data(), blocks);
        version.convert(upper.data(), lower.data(), vector.yUpper.data(), vector.yLower.data(), vector.cb.data(),
                        vector.cr.data(), blocks);
        ASSERT_EQ(portable.yUpper, vector.yUpper) << blocks << " blocks";
        ASSERT_EQ(portable.yLower, vector.yLower) << blocks << " blocks";
        ASSERT_EQ(portable.cb, vector.cb) << blocks << " blocks";
        ASSERT_EQ(portable.cr, vector.cr) << blocks << " blocks";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Yuv420RowVersions,
                         testing::Values(Version{"Sse41", CpuHasSse41, Yuv420RowSse41},
                                         Version{"Avx2", CpuHasAvx2, Yuv420RowAvx2}),
                         [](const testing::TestParamInfo<Version>& info) { return info.param.name; });

#endif

} // namespace
