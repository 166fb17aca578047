// The warp the pan/zoom engines draw with, and the background it leaves showing.
#include <gtest/gtest.h>

#include <cstring>

#include "../src/affine.h"
#include "mervail/mervail.h"
#include "testsupport/pictures.h"

using namespace testsupport;

namespace {

constexpr uint32_t kBackground = 0x00336699;

struct WarpCase {
    friend void PrintTo(const WarpCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    Affine m; // from the 40 x 30 source to the 32 x 20 destination
};

class WarpOntoCases : public testing::TestWithParam<WarpCase> {};

// Whether or not the picture fills the frame, every pixel is what filling the frame with the
// background and warping the picture over it gives. The frame starts out as noise, so that a
// background left undrawn where the picture does not reach shows.
TEST_P(WarpOntoCases, ShowTheBackgroundWhereThePictureDoesNotReach)
{
    const CxImage source = MakePicture(40, 30, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8), static_cast<uint8_t>((x * 7) ^ (y * 13))};
    });
    CxImage expected = MakePicture(32, 20, [](int, int) { return Rgb{}; });
    FillImage(expected, kBackground);
    const Affine& m = GetParam().m;
    ASSERT_EQ(zorvStsNoErr, Zorv_ippiWarpAffine_8u_C3R(source.GetBits(), ZorviSize{40, 30},
                                                       static_cast<int>(source.GetEffWidth()), ZorviRect{0, 0, 40, 30},
                                                       expected.GetBits(), static_cast<int>(expected.GetEffWidth()),
                                                       ZorviRect{0, 0, 32, 20}, m.c, ZORVI_INTER_LINEAR));

    CxImage frame = MakePicture(32, 20, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x * 37 + y), static_cast<uint8_t>(y * 53), static_cast<uint8_t>(x ^ 0xa5)};
    });
    WarpOnto(source, frame, m, kBackground);
    for (uint32_t row = 0; row < 20; ++row) {
        EXPECT_EQ(0, std::memcmp(frame.GetBits(row), expected.GetBits(row), 3 * 32)) << "row " << row;
    }
}

Affine Then(Affine first, const Affine& second)
{
    first.MatrixMultiple(second);
    return first;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, WarpOntoCases,
    testing::Values(WarpCase{"ZoomedInFillsTheFrame", Then(Affine::Scale(1.5, 1.5), Affine::Translate(-20, -12))},
                    WarpCase{"CroppedAtTheSourceEdges", Affine::Translate(0, 0)},
                    WarpCase{"OneColumnShort", Affine::Translate(-8.6, -3)},
                    WarpCase{"HalfAPixelOver", Affine::Translate(0.5, 0)},
                    WarpCase{"MirroredFillsTheFrame", Then(Affine::Scale(-1, 1), Affine::Translate(36, -4))},
                    WarpCase{"TurnedFillsTheFrame",
                             Then(Then(Affine::Translate(-20, -15), Affine::Rotate(8)), Affine::Translate(16, 10))},
                    WarpCase{"TurnedLeavesTheCorners",
                             Then(Then(Affine::Translate(-20, -15), Affine::Rotate(30)), Affine::Translate(16, 10))},
                    WarpCase{"ShrunkToAStrip", Affine::Scale(0.5, 0.1)}),
    [](const testing::TestParamInfo<WarpCase>& info) { return info.param.name; });

} // namespace
