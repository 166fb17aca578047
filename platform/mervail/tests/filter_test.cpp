/*
 * Tests the box filter on its own and in the two-step smoothing that first copies the picture into
 * a buffer with replicated borders. Smooth gives the filter a source whose rows reach r pixels
 * past the picture on every side, so a k x k mask centred on any pixel stays inside the buffer.
 * The reference check rebuilds each output from clamped coordinates, which match the replicated
 * border, and requires the rounded mean exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "mervail/image.h"
#include "support.h"

namespace mervail_test {
namespace {

// The anti-flicker sequence: a bordered copy, then the box filter back into the picture.
ZorvStatus Smooth(Picture& picture, int k, Picture& work)
{
    const int r = k / 2;
    // r pixels of border on each side, plus 1 byte of row padding.
    work = Picture(picture.width + 2 * r, picture.height + 2 * r, 3, 1);
    if (ZorvStatus s = Zorv_ippiCopyReplicateBorder_8u_C3R(picture.bytes.data(), picture.step, picture.Size(),
                                                           work.bytes.data(), work.step, work.Size(), r, r);
        s != zorvStsNoErr) {
        return s;
    }
    // Reading from work.At(r, r) makes the filter's origin the copy of the picture's (0, 0), and
    // the anchor (r, r) centres the mask on it.
    return Zorv_ippiFilterBox_8u_C3R(work.At(r, r), work.step, picture.bytes.data(), picture.step, picture.Size(),
                                     {k, k}, {r, r});
}

TEST(FilterBox, IsTheRoundedMeanOfTheNeighbourhood)
{
    std::mt19937 random(7);
    // A mask of 31 is wider than the 23 x 17 picture, so the border repeats further than the
    // picture reaches.
    for (int k : {3, 5, 7, 31}) {
        Picture picture(23, 17, 3, 2);
        for (auto& b : picture.bytes) {
            b = static_cast<std::uint8_t>(random());
        }
        const Picture original = picture;
        Picture work;
        ASSERT_EQ(zorvStsNoErr, Smooth(picture, k, work));
        const int r = k / 2;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    int sum = 0;
                    for (int j = -r; j <= r; ++j) {
                        for (int i = -r; i <= r; ++i) {
                            // Clamping to the picture's edge reproduces the replicated border.
                            const int sx = std::clamp(x + i, 0, picture.width - 1);
                            const int sy = std::clamp(y + j, 0, picture.height - 1);
                            sum += original.At(sx, sy)[c];
                        }
                    }
                    // Rounded half up; with k odd, k * k is odd too, so the mean never lies
                    // exactly on a half.
                    const int expected = static_cast<int>(std::floor(sum / double(k * k) + 0.5));
                    ASSERT_EQ(expected, picture.At(x, y)[c]) << "k " << k << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(FilterBox, HonoursAnOffCentreAnchor)
{
    // A 1 x 2 mask anchored on its second pixel averages each pixel with its left neighbour.
    Picture source(4, 1, 3);
    const std::uint8_t values[4] = {0, 100, 200, 50};
    for (int x = 0; x < 4; ++x) {
        std::fill(source.At(x, 0), source.At(x, 0) + 3, values[x]);
    }
    Picture out(3, 1, 3);
    // The source starts at pixel 1, so with anchor x 1 the mask's left pixel reads pixel 0 for the
    // first output.
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiFilterBox_8u_C3R(source.At(1, 0), source.step, out.bytes.data(), out.step,
                                                      out.Size(), {2, 1}, {1, 0}));
    // (0 + 100) / 2 = 50, then (100 + 200) / 2 = 150 and (200 + 50) / 2 = 125.
    EXPECT_EQ(50, out.At(0, 0)[0]);
    EXPECT_EQ(150, out.At(1, 0)[0]);
    EXPECT_EQ(125, out.At(2, 0)[0]);
}

TEST(FilterBox, RefusesBadMasks)
{
    Picture source(8, 8, 3);
    Picture out(4, 4, 3);
    // A mask width of zero.
    EXPECT_EQ(zorvStsMaskSizeErr, Zorv_ippiFilterBox_8u_C3R(source.At(2, 2), source.step, out.bytes.data(), out.step,
                                                            out.Size(), {0, 3}, {0, 0}));
    // A 65 x 65 mask is refused as too large.
    EXPECT_EQ(zorvStsMaskSizeErr, Zorv_ippiFilterBox_8u_C3R(source.At(2, 2), source.step, out.bytes.data(), out.step,
                                                            out.Size(), {65, 65}, {0, 0}));
    // Anchor x 3 lies outside a mask 3 pixels wide, whose columns run 0 to 2.
    EXPECT_EQ(zorvStsAnchorErr, Zorv_ippiFilterBox_8u_C3R(source.At(2, 2), source.step, out.bytes.data(), out.step,
                                                          out.Size(), {3, 3}, {3, 1}));
    // The source rows must hold the destination's width plus the mask.
    EXPECT_EQ(zorvStsStepErr, Zorv_ippiFilterBox_8u_C3R(source.At(2, 2), 3 * 6 - 1, out.bytes.data(), out.step,
                                                        out.Size(), {3, 3}, {1, 1}));
}

} // namespace
} // namespace mervail_test
