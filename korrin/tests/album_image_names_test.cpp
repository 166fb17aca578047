#include "korrin/album_image.h"

#include <gtest/gtest.h>

namespace {

// The name lists are the album's protected helpers.
struct NameLists : CDVDAlbumImage {
    using CDVDAlbumImage::IsTransNameArrayMatch;
};

TEST(AlbumImageNamesTest, TransitionNameListsMatchIgnoringCaseAndOuterBlanks)
{
    using Names = std::vector<std::string>;
    struct Case {
        Names a, b;
        int expected;
    };
    const Case cases[] = {
        {{}, {}, 1},
        {{"Fade"}, {"fade"}, 1},
        {{"  Box In\t", "Iris"}, {"iris", "box in"}, 1},
        {{"Box In"}, {"BoxIn"}, 0},
        {{"Fade", "Iris"}, {"Fade"}, 0},
        {{"Fade"}, {"Fade", "Fade"}, 0},
        // Each name of the first list is looked for in the second, not paired with one.
        {{"Fade", "Fade"}, {"fade", "Iris"}, 1},
        {{"Fade", "Wipe"}, {"fade", "Iris"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " / " + ::testing::PrintToString(c.b));
        EXPECT_EQ(NameLists::IsTransNameArrayMatch(c.a, c.b), c.expected);
    }
}

} // namespace
