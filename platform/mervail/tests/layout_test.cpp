/*
 * Tests the copy, channel-conversion, mirror, set, plane split and join, and border-replicating
 * primitives on small padded pictures. Each parameterised case pairs a call with a rule that gives
 * every destination byte. The shared test fills the destination with 0xAB first, so untouched
 * channels and row padding stand apart from written bytes. Counting gives every source byte its
 * own value, so a byte read from the wrong place shows. The remaining tests check the plane round
 * trip, the border layout and the argument errors.
 */
#include <gtest/gtest.h>

#include <functional>

#include "mervail/image.h"
#include "support.h"

namespace mervail_test {
namespace {

// Every byte of every pixel (and of the padding) differs.
Picture Counting(int w, int h, int channels, int padding)
{
    Picture p(w, h, channels, padding);
    for (std::size_t i = 0; i < p.bytes.size(); ++i) {
        // Stepping by 7, an odd number, keeps any 256 consecutive bytes distinct. The largest
        // picture here has 3 rows of 4 * 5 + 3 bytes, 69 in all.
        p.bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return p;
}

struct LayoutCase {
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int srcChannels;
    int dstChannels;
    // The primitive, on a source and a destination of the sizes above.
    std::function<ZorvStatus(const Picture&, Picture&)> run;
    // Destination byte (x, y, c) after the copy, or -1 where it keeps its value.
    std::function<int(const Picture&, int x, int y, int c)> expected;
};

class Layouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, CopyTheRightBytesAndNothingElse)
{
    const LayoutCase& c = GetParam();
    // 5 x 3 source with 3 bytes of row padding; the destination has 2 bytes of padding, and all
    // its bytes start at 0xAB.
    const Picture source = Counting(5, 3, c.srcChannels, 3);
    Picture out(5, 3, c.dstChannels, 2, 0xAB);
    ASSERT_EQ(zorvStsNoErr, c.run(source, out)) << c.name;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            for (int ch = 0; ch < c.dstChannels; ++ch) {
                const int e = c.expected(source, x, y, ch);
                // When the rule gives -1 the byte must still hold the 0xAB fill.
                ASSERT_EQ(e < 0 ? 0xAB : e, out.At(x, y)[ch]) << c.name << " " << x << "," << y << "," << ch;
            }
        }
        // Only the first padding byte after each row's pixels is checked.
        ASSERT_EQ(0xAB, out.Row(y)[5 * c.dstChannels]) << c.name << ": padding written";
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, Layouts,
    testing::Values(
        LayoutCase{"C3R", 3, 3,
                   [](const Picture& s, Picture& d) {
                       return Zorv_ippiCopy_8u_C3R(s.bytes.data(), s.step, d.bytes.data(), d.step, s.Size());
                   },
                   [](const Picture& s, int x, int y, int c) { return int{s.At(x, y)[c]}; }},
        LayoutCase{"AC4R", 4, 4,
                   [](const Picture& s, Picture& d) {
                       return Zorv_ippiCopy_8u_AC4R(s.bytes.data(), s.step, d.bytes.data(), d.step, s.Size());
                   },
                   [](const Picture& s, int x, int y, int c) { return c == 3 ? -1 : s.At(x, y)[c]; }},
        LayoutCase{"C3AC4R", 3, 4,
                   [](const Picture& s, Picture& d) {
                       return Zorv_ippiCopy_8u_C3AC4R(s.bytes.data(), s.step, d.bytes.data(), d.step, s.Size());
                   },
                   [](const Picture& s, int x, int y, int c) { return c == 3 ? -1 : s.At(x, y)[c]; }},
        LayoutCase{"AC4C3R", 4, 3,
                   [](const Picture& s, Picture& d) {
                       return Zorv_ippiCopy_8u_AC4C3R(s.bytes.data(), s.step, d.bytes.data(), d.step, s.Size());
                   },
                   [](const Picture& s, int x, int y, int c) { return int{s.At(x, y)[c]}; }},
        LayoutCase{"C4C1R of the alpha", 4, 1,
                   [](const Picture& s, Picture& d) {
                       // Offsetting the source by 3 bytes makes the channel taken from each 4-byte
                       // pixel its fourth one.
                       return Zorv_ippiCopy_8u_C4C1R(s.bytes.data() + 3, s.step, d.bytes.data(), d.step, s.Size());
                   },
                   [](const Picture& s, int x, int y, int) { return int{s.At(x, y)[3]}; }},
        LayoutCase{"C1C4R into the alpha", 1, 4,
                   [](const Picture& s, Picture& d) {
                       // Offsetting the destination by 3 bytes puts each source byte into the
                       // fourth channel of its pixel.
                       return Zorv_ippiCopy_8u_C1C4R(s.bytes.data(), s.step, d.bytes.data() + 3, d.step, s.Size());
                   },
                   [](const Picture& s, int x, int y, int c) { return c == 3 ? s.At(x, y)[0] : -1; }},
        LayoutCase{"Mirror about the horizontal axis", 3, 3,
                   [](const Picture& s, Picture& d) {
                       return Zorv_ippiMirror_8u_C3R(s.bytes.data(), s.step, d.bytes.data(), d.step, s.Size(),
                                                     zorvAxsHorizontal);
                   },
                   [](const Picture& s, int x, int y, int c) { return int{s.At(x, 2 - y)[c]}; }},
        LayoutCase{"Mirror about both axes", 3, 3,
                   [](const Picture& s, Picture& d) {
                       return Zorv_ippiMirror_8u_C3R(s.bytes.data(), s.step, d.bytes.data(), d.step, s.Size(),
                                                     zorvAxsBoth);
                   },
                   [](const Picture& s, int x, int y, int c) { return int{s.At(4 - x, 2 - y)[c]}; }},
        LayoutCase{"Set C3R", 3, 3,
                   [](const Picture& s, Picture& d) {
                       const std::uint8_t colour[3] = {1, 2, 3};
                       // Only the source's size is used; every destination pixel becomes 1, 2, 3.
                       return Zorv_ippiSet_8u_C3R(colour, d.bytes.data(), d.step, s.Size());
                   },
                   [](const Picture&, int, int, int c) { return c + 1; }},
        LayoutCase{"Set C4R", 4, 4,
                   [](const Picture& s, Picture& d) {
                       const std::uint8_t colour[4] = {1, 2, 3, 4};
                       return Zorv_ippiSet_8u_C4R(colour, d.bytes.data(), d.step, s.Size());
                   },
                   [](const Picture&, int, int, int c) { return c + 1; }},
        LayoutCase{
            "Set C4CR of the alpha", 4, 4,
            [](const Picture& s, Picture& d) { return Zorv_ippiSet_8u_C4CR(9, d.bytes.data() + 3, d.step, s.Size()); },
            [](const Picture&, int, int, int c) { return c == 3 ? 9 : -1; }}));

TEST(Planes, SplitAndJoinAgain)
{
    const Picture source = Counting(6, 4, 3, 2);
    Picture planes[3] = {Picture(6, 4, 1, 2), Picture(6, 4, 1, 2), Picture(6, 4, 1, 2)};
    std::uint8_t* dst[3] = {planes[0].bytes.data(), planes[1].bytes.data(), planes[2].bytes.data()};
    // All three planes share planes[0]'s step, which works because they were built with the same
    // size and padding.
    ASSERT_EQ(zorvStsNoErr,
              Zorv_ippiCopy_8u_C3P3R(source.bytes.data(), source.step, dst, planes[0].step, source.Size()));
    EXPECT_EQ(source.At(4, 3)[1], planes[1].At(4, 3)[0]);
    EXPECT_EQ(source.At(5, 0)[2], planes[2].At(5, 0)[0]);
    Picture joined(6, 4, 3, 2);
    const std::uint8_t* src[3] = {dst[0], dst[1], dst[2]};
    // Joining the planes back must reproduce the source's pixel bytes.
    ASSERT_EQ(zorvStsNoErr,
              Zorv_ippiCopy_8u_P3C3R(src, planes[0].step, joined.bytes.data(), joined.step, source.Size()));
    EXPECT_EQ(source.Packed(), joined.Packed());
}

TEST(CopyReplicateBorder, RepeatsTheEdgesAllAround)
{
    Picture source(2, 2, 3);
    const std::uint8_t values[4] = {10, 20, 30, 40}; // top left, top right, bottom left, bottom right
    for (int i = 0; i < 4; ++i) {
        std::fill(source.At(i % 2, i / 2), source.At(i % 2, i / 2) + 3, values[i]);
    }
    Picture out(5, 4, 3, 1);
    // The last two arguments put 1 row above and 2 columns to the left, which leaves 1 row below
    // and 1 column to the right in the 5 x 4 destination.
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiCopyReplicateBorder_8u_C3R(source.bytes.data(), source.step, source.Size(),
                                                                out.bytes.data(), out.step, out.Size(), 1, 2));
    const std::uint8_t expected[4][5] = {
        {10, 10, 10, 20, 20}, {10, 10, 10, 20, 20}, {30, 30, 30, 40, 40}, {30, 30, 30, 40, 40}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Only channel 2 is checked, since all three were filled with the same value.
            ASSERT_EQ(expected[y][x], out.At(x, y)[2]) << x << "," << y;
        }
    }
    // A left border of 4 plus the 2 source columns needs 6 columns, more than the destination's 5.
    EXPECT_EQ(zorvStsSizeErr, Zorv_ippiCopyReplicateBorder_8u_C3R(source.bytes.data(), source.step, source.Size(),
                                                                  out.bytes.data(), out.step, out.Size(), 1, 4));
}

TEST(Regions, BadArgumentsAreRefused)
{
    Picture p(4, 4, 3);
    // All-zero colour; only the arguments matter here.
    const std::uint8_t colour[3] = {};
    EXPECT_EQ(zorvStsNullPtrErr, Zorv_ippiCopy_8u_C3R(nullptr, p.step, p.bytes.data(), p.step, p.Size()));
    // A width of zero is refused.
    EXPECT_EQ(zorvStsSizeErr, Zorv_ippiCopy_8u_C3R(p.bytes.data(), p.step, p.bytes.data(), p.step, {0, 4}));
    EXPECT_EQ(zorvStsSizeErr, Zorv_ippiSet_8u_C3R(colour, p.bytes.data(), p.step, {4, -1}));
    // A step one byte short of the picture's own is refused, and so is a negative step on the next
    // line.
    EXPECT_EQ(zorvStsStepErr, Zorv_ippiSet_8u_C3R(colour, p.bytes.data(), p.step - 1, p.Size()));
    EXPECT_EQ(zorvStsStepErr, Zorv_ippiSet_8u_C3R(colour, p.bytes.data(), -p.step, p.Size()));
    EXPECT_EQ(zorvStsMirrorFlipErr, Zorv_ippiMirror_8u_C3R(p.bytes.data(), p.step, p.bytes.data(), p.step, p.Size(),
                                                           static_cast<ZorviAxis>(3)));
}

} // namespace
} // namespace mervail_test
