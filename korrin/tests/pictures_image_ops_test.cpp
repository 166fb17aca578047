// The photo's picture operations: table corrections, exposure, fitting and placing.
#include <gtest/gtest.h>

#include "global_project.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "pictures_fixture.h"
#include "testsupport/pictures.h"

namespace {

// One table correction: `apply` runs it on the source and writes the result into the destination,
// or into the source itself when the destination is null.
struct CorrectionCase {
    const char* name;
    uint32_t input;    // 0xRRGGBB
    uint32_t expected; // 0xRRGGBB
    int (*apply)(CxImage&, CxImage*);
};

class PictureCorrection : public testing::TestWithParam<CorrectionCase> {};

TEST_P(PictureCorrection, MapsEveryChannelThroughItsTable)
{
    const CorrectionCase& c = GetParam();
    CxImage image = testsupport::SolidPicture(4, 3, {uint8_t(c.input >> 16), uint8_t(c.input >> 8), uint8_t(c.input)});
    CxImage result;
    ASSERT_TRUE(c.apply(image, &result));
    EXPECT_EQ(Rgb(result, 3, 2), c.expected);
    EXPECT_EQ(Rgb(image, 3, 2), c.input); // the source keeps its pixels
    // Run again without a destination, the same call must now change the source in place.
    ASSERT_TRUE(c.apply(image, nullptr));
    EXPECT_EQ(Rgb(image, 0, 0), c.expected);
}

// Builds an intensity record with only the gamma field set. The cases below read the value as
// tenfold gamma divided by 2, so 20 is neutral and 40 brightens as 2.0.
_tagPhotoIntensityParam Gamma(int nGamma)
{
    _tagPhotoIntensityParam r;
    r.gamma = nGamma;
    return r;
}

// The expected colours follow from the tables. Contrast 100 doubles each channel's distance from
// 128, so 0x90 = 144 gives 0xA0 and 0x60 = 96 gives 0x40. Contrast -100 sends every channel to 128
// + 27 = 155 = 0x9B. Cyan-red -50 adds 50 to green and blue, with 0xE6 + 50 clamped to 0xFF. Gamma
// 2 (0.1) takes 192 to trunc(255 * (192/255)^10) = 14 = 0x0E. Gamma 200 clamps to 5.0, taking 64
// to 193 = 0xC1.
INSTANTIATE_TEST_SUITE_P(
    Tables, PictureCorrection,
    testing::Values(
        CorrectionCase{"brightness_300_acts_as_255", 0x102030, 0xFFFFFF,
                       [](CxImage& i, CxImage* d) { return CDVDImage::PerformLight(i, 300, 0, d); }},
        CorrectionCase{"contrast_minus_100_maps_all_to_128_plus_brightness", 0xFF0040, 0x9B9B9B,
                       [](CxImage& i, CxImage* d) { return CDVDImage::PerformLight(i, 27, -100, d); }},
        CorrectionCase{"contrast_doubles_around_mid_grey", 0x907060, 0xA06040,
                       [](CxImage& i, CxImage* d) { return CDVDImage::PerformLight(i, 0, 100, d); }},
        CorrectionCase{"cyan_red_negative_raises_blue_and_green", 0x8080E6, 0x80B2FF,
                       [](CxImage& i, CxImage* d) { return CDVDImage::PerformColorBalance(i, -50, 0, d); }},
        CorrectionCase{"magenta_green_positive_raises_green", 0x101010, 0x106E10,
                       [](CxImage& i, CxImage* d) { return CDVDImage::PerformColorBalance(i, 94, 1, d); }},
        CorrectionCase{"yellow_blue_negative_raises_red_and_green", 0x101010, 0x1B1B10,
                       [](CxImage& i, CxImage* d) { return CDVDImage::PerformColorBalance(i, -11, 2, d); }},
        CorrectionCase{"unknown_balance_kind_acts_as_cyan_red", 0x101010, 0x141010,
                       [](CxImage& i, CxImage* d) { return CDVDImage::PerformColorBalance(i, 4, 7, d); }},
        CorrectionCase{"gamma_2_in_a_record_darkens_strongly", 0xC08040, 0x0E0000,
                       [](CxImage& i, CxImage* d) { return CDVDImage::PerformIntensity(i, Gamma(2), d); }},
        CorrectionCase{"gamma_200_acts_as_100", 0x404040, 0xC1C1C1,
                       [](CxImage& i, CxImage* d) { return CDVDImage::PerformIntensity(i, Gamma(200), d); }},
        CorrectionCase{"gamma_20_is_neutral", 0x123456, 0x123456,
                       [](CxImage& i, CxImage* d) { return CDVDImage::PerformIntensity(i, Gamma(20), d); }}),
    [](const testing::TestParamInfo<CorrectionCase>& info) { return info.param.name; });

TEST(PictureCorrection, IntensityAppliesLightThenBalancesThenGamma)
{
    _tagPhotoIntensityParam r;
    r.brightness = 20;
    r.cyanred = 30;
    r.gamma = 40; // 2.0: brightens
    CxImage image = testsupport::SolidPicture(2, 2, {100, 100, 100});
    ASSERT_TRUE(CDVDImage::PerformIntensity(image, r, nullptr));
    // Light gives 120, the balance adds 30 to red only, gamma 2 gives trunc(255 * sqrt(v / 255)).
    EXPECT_EQ(Rgb(image, 1, 1), 0xC3AEAEu);
}

TEST(PictureCorrection, NeutralOperationsCopyIntoADestinationOnly)
{
    CxImage image = testsupport::SolidPicture(3, 2, {1, 2, 3});
    CxImage dst;
    // A gamma of 1.005 still fills the destination with a same-size copy. A zero balance with no
    // destination leaves the source as it was.
    ASSERT_TRUE(CDVDImage::PerformGamma(image, 1.005, &dst));
    EXPECT_EQ(dst.GetWidth(), 3u);
    EXPECT_EQ(Rgb(dst, 2, 1), 0x010203u);
    ASSERT_TRUE(CDVDImage::PerformColorBalance(image, 0, 1, nullptr));
    EXPECT_EQ(Rgb(image, 2, 1), 0x010203u);
}

struct ExposureCase {
    const char* name;
    int nLevelBefore;
    uint8_t grey;
    int nLevelAfter;
    bool bBrighter;
};

class PictureExposure : public testing::TestWithParam<ExposureCase> {};

// Level 0 measures the picture to choose a direction. Any other level steps back to 0 in the
// opposite direction, as the last two cases check.
TEST_P(PictureExposure, ToggleMeasuresOnlyFromLevelZero)
{
    const ExposureCase& c = GetParam();
    CDVDImage photo(nullptr);
    photo.Set_nAutoAdjustLevel(c.nLevelBefore);
    CxImage image = testsupport::SolidPicture(4, 4, {c.grey, c.grey, c.grey});
    ASSERT_TRUE(photo.ToggleAutoAdjustExposure(image));
    EXPECT_EQ(photo.Get_nAutoAdjustLevel(), c.nLevelAfter);
    // The grey has equal channels, so the blue byte stands for all three.
    const uint32_t after = Rgb(image, 0, 0) & 0xFF;
    EXPECT_EQ(after > c.grey, c.bBrighter) << after;
}

INSTANTIATE_TEST_SUITE_P(Levels, PictureExposure,
                         testing::Values(ExposureCase{"luminance_192_is_darkened", 0, 192, -1, false},
                                         ExposureCase{"dark_picture_is_brightened", 0, 100, 1, true},
                                         ExposureCase{"darkened_is_undone_by_brightening", -1, 100, 0, true},
                                         ExposureCase{"brightened_is_undone_by_darkening", 1, 100, 0, false}),
                         [](const testing::TestParamInfo<ExposureCase>& info) { return info.param.name; });

struct ZoomCase {
    const char* name;
    int nScaleMode;
    bool bFit;
    CSize picture;
    CxRect expected;
};

class PictureZoomRect : public testing::TestWithParam<ZoomCase> {};

TEST_P(PictureZoomRect, PlacesThePictureInTheFrame)
{
    const ZoomCase& c = GetParam();
    CDVDProject project;
    project.Set_nPhotoScaleMode(c.nScaleMode);
    // CalcZoomRect reads the scale mode from the global project, so the project set above must be
    // installed for this scope.
    const ScopedGlobalProject global(project);
    CxRect out;
    // The frame is 720 x 480 at (10, 20). A 300 x 200 picture stays unscaled and is centred at 10
    // + 210 = 220, 20 + 140 = 160. A fitted 1600 x 600 picture scales by 0.45 to 720 x 270, with
    // top 20 + 105 = 125. Filled, it scales by 0.8 to 1280 x 480, with left 10 - 280 = -270.
    CDVDImage::CalcZoomRect({10, 20, 730, 500}, c.picture, out, c.bFit);
    EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PictureZoomRect,
    testing::Values(ZoomCase{"small_picture_centred", 0, false, {300, 200}, {220, 160, 520, 360}},
                    ZoomCase{"fit_tall_picture", 0, false, {1200, 1600}, {190, 20, 550, 500}},
                    ZoomCase{"fit_wide_picture", 0, false, {1600, 600}, {10, 125, 730, 395}},
                    ZoomCase{"fill_wide_picture_overhangs", 1, false, {1600, 600}, {-270, 20, 1010, 500}},
                    ZoomCase{"fill_flag_fit_wins", 1, true, {1600, 600}, {10, 125, 730, 395}}),
    [](const testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

TEST(PictureResize, FitLeavesBandsAndFillCropsOnTheBackground)
{
    // The scale mode is the program's project's.
    CDVDProject project;
    const ScopedGlobalProject global(project);
    CxImage image = testsupport::SolidPicture(200, 100, {255, 0, 0});
    CxImage fitted;
    // Fitting 200 x 100 into 100 x 100 gives a 100 x 50 picture with 25-row green bands above and
    // below, so row 5 lies in a band.
    ASSERT_TRUE(CDVDImage::ResizeXImage(image, 0x00FF00, 100, 100, &fitted, 0, 0, true));
    EXPECT_EQ(fitted.GetWidth(), 100u);
    EXPECT_EQ(Rgb(fitted, 50, 5), 0x00FF00u); // band above
    EXPECT_TRUE(Near(Rgb(fitted, 50, 50), 0xFF0000));

    project.Set_nPhotoScaleMode(1);
    // With a null destination the source itself is resized. In fill mode the height of 100 decides
    // the scale, and the overhanging width is cropped.
    ASSERT_TRUE(CDVDImage::ResizeXImage(image, 0x00FF00, 100, 100, nullptr, 0, 0, false));
    EXPECT_EQ(image.GetWidth(), 100u);
    EXPECT_TRUE(Near(Rgb(image, 50, 2), 0xFF0000)); // filled edge to edge
}

TEST(PictureRatio, PadsToTheRatioCentredOnTheColour)
{
    const struct {
        const char* what;
        CSize picture, ratio;
        int expected;
        CSize result;
        CPoint corner; // where the picture's top-left lands
    } cases[] = {
        {"wider ratio", {40, 20}, {4, 3}, 1, {40, 30}, {0, 5}},
        {"taller ratio", {20, 30}, {16, 9}, 1, {53, 30}, {16, 0}},
        {"same ratio", {40, 30}, {4, 3}, 1, {40, 30}, {0, 0}},
        {"empty ratio", {40, 30}, {0, 3}, 0, {40, 30}, {0, 0}},
        {"beyond the largest picture", {40, 1}, {1, 2000}, 0, {40, 1}, {0, 0}},
    };
    // A 40 x 20 picture padded to 4:3 needs height 30, so it sits at y = 5. A 20 x 30 picture
    // padded to 16:9 needs width 53 (30 * 16 / 9 truncated) and is centred at x = 16. A zero ratio
    // term or an oversized result returns 0 and leaves the picture unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CxImage image = testsupport::SolidPicture(c.picture.cx, c.picture.cy, {255, 0, 0});
        EXPECT_EQ(CDVDImage::ZoomXImageFromRatio(image, c.ratio, 0x00FF00), c.expected);
        ASSERT_EQ(int(image.GetWidth()), c.result.cx);
        ASSERT_EQ(int(image.GetHeight()), c.result.cy);
        EXPECT_EQ(Rgb(image, c.corner.x, c.corner.y), 0xFF0000u);
        EXPECT_EQ(Rgb(image, c.corner.x + c.picture.cx - 1, c.corner.y + c.picture.cy - 1), 0xFF0000u);
        // Bands are checked only on sides that were padded.
        if (c.corner.x > 0) {
            EXPECT_EQ(Rgb(image, c.corner.x - 1, c.corner.y), 0x00FF00u);
        }
        if (c.corner.y > 0) {
            EXPECT_EQ(Rgb(image, c.corner.x, c.corner.y - 1), 0x00FF00u);
        }
    }
    // An image without pixels is refused.
    CxImage empty;
    EXPECT_EQ(CDVDImage::ZoomXImageFromRatio(empty, {4, 3}, 0), 0);
}

TEST(PictureMean, ChannelMeansComeInRedGreenBlueOrder)
{
    const CxImage image = testsupport::SolidPicture(2, 2, {10, 20, 30});
    double r = 0, g = 0, b = 0;
    // A solid picture's mean is its own colour, which shows the outputs come in red, green, blue
    // order.
    ASSERT_TRUE(CDVDImage::GetImageMean(image, r, g, b));
    EXPECT_DOUBLE_EQ(r, 10);
    EXPECT_DOUBLE_EQ(g, 20);
    EXPECT_DOUBLE_EQ(b, 30);
}

} // namespace
