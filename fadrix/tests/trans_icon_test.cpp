// images/trans_icon.bmp as the build draws it, read back by ffmpeg: one 40 x 30 icon a transition in
// id order, each the frame of its transition from a dark picture to a light one that shows most of its
// movement, no two alike.
#include <gtest/gtest.h>

#include "fadrix/transition_library.h"
#include "testsupport/file_bytes.h"
#include "testsupport/locations.h"
#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"

#include <map>
#include <vector>

using namespace testsupport;

namespace {

class TransIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path strip = BinDir() / "images" / "trans_icon.bmp";
        if (!std::filesystem::exists(strip))
            GTEST_SKIP() << "images/trans_icon.bmp is not built";
        const std::filesystem::path raw = m_folder / "strip.rgb";
        Ffmpeg(raw, {"-i", strip.string(), "-f", "rawvideo", "-pix_fmt", "rgb24"});
        pixels = ReadBytes(raw);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * 30 * 3);
    }

    // The rows of one transition's icon, one after the other.
    std::vector<uint8_t> Icon(int id) const
    {
        std::vector<uint8_t> icon;
        for (int y = 0; y < 30; ++y) {
            const auto row = pixels.begin() + static_cast<ptrdiff_t>((static_cast<size_t>(y) * width + 40 * id) * 3);
            icon.insert(icon.end(), row, row + 40 * 3);
        }
        return icon;
    }

    ScratchFolder m_folder;
    const int width = 40 * Fadrix_GetTransitionCount();
    std::vector<uint8_t> pixels;
};

TEST_F(TransIconTest, HoldsEveryTransitionsMovementInIdOrder)
{
    // The red channel tells the light picture (above 200) from the dark one (below 60).
    auto light = [&](int id, int x, int y) {
        const uint8_t red = pixels[(static_cast<size_t>(y) * width + 40 * id + x) * 3];
        EXPECT_TRUE(red > 200 || red < 60) << "id " << id << " at " << x << "," << y << ": " << int(red);
        return red > 200;
    };
    // The cut shows the arriving picture, a bar from the left has crossed half way, a bar from the
    // top has come down half way, the last push has pushed the light picture half way up.
    EXPECT_TRUE(light(0, 20, 15));
    EXPECT_TRUE(light(18, 5, 15));
    EXPECT_FALSE(light(18, 35, 15));
    EXPECT_TRUE(light(22, 20, 3));
    EXPECT_FALSE(light(22, 20, 27));
    EXPECT_TRUE(light(262, 20, 27));
    EXPECT_FALSE(light(262, 20, 3));
}

// Every transition is told from every other by its icon: none is a copy of another's.
TEST_F(TransIconTest, NoTwoTransitionsShareAnIcon)
{
    std::map<std::vector<uint8_t>, int> seen;
    for (int id = 0; id < Fadrix_GetTransitionCount(); ++id) {
        const auto [first, fresh] = seen.emplace(Icon(id), id);
        EXPECT_TRUE(fresh) << "transition " << id << " shows the icon of transition " << first->second;
    }
}

} // namespace
