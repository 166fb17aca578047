// Every frame of every catalogue transition, byte for byte: the region building, the mask pipelines
// and the blend are tuned for speed, and none of that may change a single output byte.
#include <gtest/gtest.h>

#include <cstdint>

#include "cximage/ximage.h"
#include "fadrix/transition_library.h"
#include "support/transition_fixture.h"

using namespace testing_tools;

namespace {

// An odd width pads the picture rows and leaves mask rows that no vector step fits.
constexpr int kWidth = 67;
constexpr int kHeight = 41;
constexpr int kFrames = 12;

// FNV-1a over the pixel bytes of each frame.
void Add(uint64_t& hash, const CxImage& frame)
{
    for (uint32_t row = 0; row < frame.GetHeight(); ++row) {
        const uint8_t* p = frame.GetBits(row);
        for (uint32_t i = 0; i < 3 * frame.GetWidth(); ++i)
            hash = (hash ^ p[i]) * 0x100000001b3;
    }
}

TEST(TransitionFramesTest, EveryFrameKeepsItsBytes)
{
    // The frames 0 to N of the transitions first to last - 1, hashed together.
    struct Group {
        int first, last;
        uint64_t hash;
    };
    // The hashes of the frames as drawn before any of the tuning.
    const Group groups[] = {
        {0, 24, 0x08afa646120443a6},    {24, 48, 0x1dc73b6344c97db7},   {48, 72, 0x9ddf7082cd1b93a1},
        {72, 96, 0x99286cd254c34dc2},   {96, 120, 0x7d726960b36c6ea3},  {120, 144, 0xe89d170cbbf40070},
        {144, 168, 0x3714b5f18e0fac9c}, {168, 192, 0x15b661e9e16716b4}, {192, 216, 0x227d0c4788003466},
        {216, 240, 0xbdf7bb9f5e8d2aef}, {240, 263, 0x8de8f1b56b783836},
    };
    for (const Group& group : groups) {
        uint64_t hash = 0xcbf29ce484222325;
        for (int id = group.first; id < group.last; ++id) {
            TransitionFixture fixture(CreateCatalogueTransition(id), kWidth, kHeight, kFrames);
            ASSERT_TRUE(fixture.transition) << id;
            for (int k = 0; k <= kFrames; ++k)
                Add(hash, *fixture.transition->StepIt(k));
        }
        EXPECT_EQ(hash, group.hash) << "transitions " << group.first << " to " << group.last - 1;
    }
}

} // namespace
