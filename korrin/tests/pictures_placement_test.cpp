// When a reduced decode stands in for the full one: whenever the reduced picture still only shrinks
// onto the target, laid out as the full load's picture so that it lands in the same place.
#include "../src/pictures/photo_placement.h"

#include <gtest/gtest.h>

using photo_placement::Capped;
using photo_placement::Place;
using photo_placement::Placement;
using photo_placement::PlaceOrg;
using photo_placement::ReducedLoadLayout;
using photo_placement::Size2;

TEST(ReducedLoadLayout, ServesWheneverTheReducedPictureOnlyShrinks)
{
    const struct Case {
        const char* pszName;
        Size2 file, reduced;
        CSize target;
        int nRotate;
        bool bFill;
        std::optional<Size2> expected;
    } cases[] = {
        {"6 MP whose capped size rounds a row short of the target",
         {3000, 2000},
         {750, 500},
         {720, 480},
         0,
         false,
         Size2{2800, 1866}},
        {"24 MP at an eighth", {6000, 4000}, {750, 500}, {720, 480}, 0, false, Size2{2800, 1866}},
        {"turned a quarter", {3000, 2000}, {750, 500}, {720, 480}, 90, false, Size2{1866, 2800}},
        {"filling the target", {3000, 2000}, {1500, 1000}, {720, 576}, 0, true, Size2{2800, 1866}},
        {"no reduction: the full load's own picture", {800, 600}, {800, 600}, {720, 480}, 0, false, Size2{800, 600}},
        {"reduced below what the target needs", {1500, 1000}, {750, 500}, {1280, 720}, 0, false, std::nullopt},
        {"a photo smaller than the target is only centred",
         {1000, 600},
         {500, 300},
         {1280, 720},
         0,
         false,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(ReducedLoadLayout(c.file, c.reduced, c.target, c.nRotate, c.bFill), c.expected);
    }
}

TEST(PlaceOrg, CentresSmallerPicturesAndFitsLargerOnesAsThumbnailsAre)
{
    const struct Case {
        const char* pszName;
        Size2 picture;
        CSize target;
        bool bKeepResolution;
        Placement expected;
    } cases[] = {
        {"smaller: centred", {300, 200}, {720, 576}, false, {720, 576, 210, 188}},
        {"same size", {720, 576}, {720, 576}, false, {720, 576}},
        {"landscape by the width", {3000, 2000}, {720, 576}, false, {720, 576, 0, 48, {720, 480}}},
        {"landscape too high for the width", {1000, 900}, {720, 576}, false, {720, 576, 40, 0, {640, 576}}},
        {"portrait by the height", {1000, 2000}, {720, 576}, false, {720, 576, 216, 0, {288, 576}}},
        {"portrait too wide for the height", {700, 701}, {720, 200}, false, {720, 200, 260, 0, {199, 200}}},
        {"kept resolution grows the target", {3000, 2000}, {720, 576}, true, {3000, 2400, 0, 200, {3000, 2000}}},
        {"kept resolution, the picture as wide as the target's proportions",
         {3000, 2400},
         {720, 576},
         true,
         {3000, 2400}},
        {"kept resolution at the picture's own size", {3001, 2400}, {720, 576}, true, {3001, 2400, 0, 0, {0, 0}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(PlaceOrg(c.picture, c.target.cx, c.target.cy, c.bKeepResolution), c.expected);
    }
}

// A strip far longer than the cap or the target keeps a row (or column) of pixels at each step: none
// would be no picture to resample to, and a division by its height.
TEST(Place, StripsKeepOnePixelThroughTheCapAndTheFit)
{
    EXPECT_EQ(Capped({20000, 2}), (Size2{2800, 1}));
    EXPECT_EQ(Capped({2, 20000}), (Size2{1, 2800}));
    EXPECT_EQ(Place({2800, 1}, 720, 576, false, false), (Placement{720, 576, 0, 287, {720, 1}}));
    EXPECT_EQ(Place({1, 2800}, 720, 576, false, false), (Placement{720, 576, 359, 0, {1, 576}}));
}
