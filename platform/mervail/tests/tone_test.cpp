/*
 * Tests the tone, lookup-table, mean, alpha-composition and signal primitives against exact values
 * or their formulas. Most of them start from a one-row grey ramp and process it in place.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>

#include "mervail/image.h"
#include "mervail/signal.h"
#include "support.h"

namespace mervail_test {
namespace {

// One pixel of each grey level, 0 to 255 in a row.
Picture Ramp()
{
    // Each grey level `v` sits at column `v` in all three channels, so `At(v, 0)` reads the result
    // for input `v`.
    Picture p(256, 1, 3);
    for (int v = 0; v < 256; ++v) {
        std::fill(p.At(v, 0), p.At(v, 0) + 3, static_cast<std::uint8_t>(v));
    }
    return p;
}

TEST(Gamma, ForwardBrightensAndInverseUndoesIt)
{
    Picture p = Ramp();
    // Source and destination are the same buffer, so the transform runs in place.
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiGammaFwd_8u_C3R(p.bytes.data(), p.step, p.bytes.data(), p.step, p.Size()));
    // BT.709: 1.099 * 0.5^0.45 - 0.099 = 0.7055 of full scale at mid grey; 4.5 v at the bottom.
    EXPECT_EQ(180, p.At(128, 0)[0]);
    // From the existing comment's figures, 0.7055 × 255 ≈ 179.9 rounds to 180 at mid grey, and 4.5
    // × 4 = 18 on the linear segment near black.
    EXPECT_EQ(18, p.At(4, 0)[1]);
    EXPECT_EQ(255, p.At(255, 0)[2]);
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiGammaInv_8u_C3R(p.bytes.data(), p.step, p.bytes.data(), p.step, p.Size()));
    // Rounding to 8 bits in both directions merges some levels, so the round trip is only checked
    // to within 2.
    for (int v = 0; v < 256; ++v) {
        EXPECT_NEAR(v, p.At(v, 0)[0], 2) << v;
    }
}

// Holds one table per channel, indexed 0 to 2. `levels[i]` gives the interval bounds for channel i
// and `values[i]` the value assigned to each interval.
struct LutTables {
    std::array<std::vector<std::int32_t>, 3> values;
    std::array<std::vector<std::int32_t>, 3> levels;

    ZorvStatus Apply(Picture& p)
    {
        const std::int32_t* v[3] = {values[0].data(), values[1].data(), values[2].data()};
        const std::int32_t* l[3] = {levels[0].data(), levels[1].data(), levels[2].data()};
        // The level count passed in is the size of `levels`, so each `values` vector must be at
        // least that long.
        int n[3] = {static_cast<int>(levels[0].size()), static_cast<int>(levels[1].size()),
                    static_cast<int>(levels[2].size())};
        return Zorv_ippiLUT_8u_C3R(p.bytes.data(), p.step, p.bytes.data(), p.step, p.Size(), v, l, n);
    }
};

TEST(LUT, MapsEachLevelIntervalAndLeavesTheRest)
{
    // Blue: levels 0..255 inverted: 255 lies on the last level and keeps its value. Green: levels
    // up to 256 reach 255 too. Red: only [100, 200) is mapped, to a value beyond 8 bits.
    LutTables t;
    for (int k = 0; k < 256; ++k) {
        t.levels[0].push_back(k);
        t.values[0].push_back(255 - k);
    }
    for (int k = 0; k <= 256; ++k) {
        t.levels[1].push_back(k);
        t.values[1].push_back(255 - std::min(k, 255));
    }
    t.levels[2] = {100, 200};
    t.values[2] = {999, 0};
    Picture p = Ramp();
    ASSERT_EQ(zorvStsNoErr, t.Apply(p));
    for (int v : {0, 99, 100, 199, 200, 254, 255}) {
        EXPECT_EQ(v == 255 ? 255 : 255 - v, p.At(v, 0)[0]) << v;
        EXPECT_EQ(255 - v, p.At(v, 0)[1]) << v;
        // 999 does not fit in a byte, and the test expects the stored value to be clamped to 255.
        EXPECT_EQ(v >= 100 && v < 200 ? 255 : v, p.At(v, 0)[2]) << v;
    }
    // A single level bounds no interval, so the call must fail with the level-count error.
    t.levels[1] = {0};
    EXPECT_EQ(zorvStsLUTNofLevelsErr, t.Apply(p));
}

TEST(Mean, AveragesEachChannelOverTheRegionOnly)
{
    // With 3 pixels and 2 bytes of padding the step is 11. Red averages (0+10+20)/3 = 10 and green
    // averages (0+1)/2 = 0.5.
    Picture p(3, 2, 3, 2, 255); // the padding holds 255s that must not count
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            p.At(x, y)[0] = static_cast<std::uint8_t>(10 * x);
            p.At(x, y)[1] = static_cast<std::uint8_t>(y);
            p.At(x, y)[2] = 7;
        }
    }
    double mean[3] = {};
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiMean_8u_C3R(p.bytes.data(), p.step, p.Size(), mean));
    EXPECT_DOUBLE_EQ(10.0, mean[0]);
    EXPECT_DOUBLE_EQ(0.5, mean[1]);
    EXPECT_DOUBLE_EQ(7.0, mean[2]);
}

TEST(AlphaComp, OverMatchesTheFormula)
{
    // Every pair of alphas for a few colour pairs, against the formula in real numbers.
    for (int a1 = 0; a1 < 256; a1 += 5) {
        for (int a2 = 0; a2 < 256; a2 += 3) {
            for (auto [c1, c2] : {std::pair{255, 0}, std::pair{0, 255}, std::pair{77, 201}}) {
                const std::uint8_t s1[4] = {std::uint8_t(c1), std::uint8_t(c1), std::uint8_t(c1), std::uint8_t(a1)};
                const std::uint8_t s2[4] = {std::uint8_t(c2), std::uint8_t(c2), std::uint8_t(c2), std::uint8_t(a2)};
                std::uint8_t d[4] = {};
                // A single pixel with a row step of 4 bytes.
                ASSERT_EQ(zorvStsNoErr, Zorv_ippiAlphaComp_8u_AC4R(s1, 4, s2, 4, d, 4, {1, 1}, zorvAlphaOver));
                const double f1 = a1 / 255.0;
                const double f2 = a2 / 255.0;
                EXPECT_NEAR(f1 * c1 + (1 - f1) * f2 * c2, d[0], 1.0) << a1 << " " << a2;
                // The tolerance of 0.51 requires the alpha to be correctly rounded, not merely
                // within one level.
                EXPECT_NEAR(255 * (f1 + (1 - f1) * f2), d[3], 0.51) << a1 << " " << a2;
            }
        }
    }
}

TEST(AlphaComp, PlanarOverAnOpaquePictureIsExactMixing)
{
    // The transitions' use: B with mask m over an opaque A gives round(m B + (1 - m) A).
    const int w = 256;
    // The mask runs 0 to 255 along the row, so column `m` has mask `m`. For m=128 the expected
    // value is (128·240 + 127·16)/255 = 32752/255 ≈ 128.4, which rounds to 128.
    std::vector<std::uint8_t> b(w, 240), mask(w), a(w, 16), opaque(w, 255);
    std::iota(mask.begin(), mask.end(), 0);
    std::vector<std::uint8_t> out[4] = {std::vector<std::uint8_t>(w), std::vector<std::uint8_t>(w),
                                        std::vector<std::uint8_t>(w), std::vector<std::uint8_t>(w)};
    const std::uint8_t* src1[4] = {b.data(), b.data(), b.data(), mask.data()};
    const std::uint8_t* src2[4] = {a.data(), a.data(), a.data(), opaque.data()};
    std::uint8_t* dst[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiAlphaComp_8u_AP4R(src1, w, src2, w, dst, w, {w, 1}, zorvAlphaOver));
    for (int m = 0; m < w; ++m) {
        EXPECT_EQ(std::lround((m * 240.0 + (255 - m) * 16.0) / 255.0), out[1][m]) << m;
        EXPECT_EQ(255, out[3][m]);
    }
    // In place, over A's own planes, as a transition may compose.
    std::vector<std::uint8_t> a1 = a, a2 = a, a3 = a, opaque2 = opaque;
    const std::uint8_t* under[4] = {a1.data(), a2.data(), a3.data(), opaque2.data()};
    std::uint8_t* inPlace[4] = {a1.data(), a2.data(), a3.data(), opaque2.data()};
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiAlphaComp_8u_AP4R(src1, w, under, w, inPlace, w, {w, 1}, zorvAlphaOver));
    EXPECT_EQ(out[1], a2);
    EXPECT_EQ(out[3], opaque2);
    // The alpha type value 1 must be refused with the alpha-type error.
    EXPECT_EQ(zorvStsAlphaTypeErr,
              Zorv_ippiAlphaComp_8u_AP4R(src1, w, src2, w, dst, w, {w, 1}, static_cast<ZorviAlphaType>(1)));
}

TEST(Signal, BuffersAreAlignedAndTrigonometryIsRight)
{
    std::uint8_t* buffer = Zorv_ippsMalloc_8u(1000);
    ASSERT_NE(nullptr, buffer);
    // Checks 32-byte alignment. Writing byte 999 checks that the whole requested size can be used.
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(buffer) % 32);
    buffer[999] = 1;
    Zorv_ippsFree(buffer);
    // A request for zero bytes yields null.
    EXPECT_EQ(nullptr, Zorv_ippsMalloc_8u(0));

    // Converts 30 degrees to radians, whose sine is 0.5 and cosine √3/2.
    const double angle = 30 * 0.017453292519943295;
    double s = 0;
    double c = 0;
    ASSERT_EQ(zorvStsNoErr, Zorv_ippsSinCos_64f_A50(&angle, &s, &c, 1));
    EXPECT_NEAR(0.5, s, 1e-15);
    EXPECT_NEAR(std::sqrt(3.0) / 2, c, 1e-15);
}

} // namespace
} // namespace mervail_test
