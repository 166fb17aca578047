// Photos that shrink onto their target are decoded reduced where that changes nothing but the cost:
// a JPEG lands on the target exactly where the same picture stored as PNG (never decoded reduced) does.
#include <gtest/gtest.h>

#include "cximage/ximage.h"
#include "korrin/dvd_image.h"
#include "korrin/win_types.h"
#include "testsupport/pictures.h"
#include "testsupport/scratch_folder.h"

#include <cstdlib>

namespace {

using testsupport::PixelAt;

// Rows (or columns) of the background colour (black) across the middle of the picture, whose own
// pixels are never that dark.
std::vector<bool> Bands(const CxImage& image, bool bRows)
{
    // Each entry stands for one row sampled at the centre column (bRows) or one column sampled at
    // the centre row, so comparing two results checks where the letterbox bars begin and end to
    // the pixel, not only the overall size.
    const int w = static_cast<int>(image.GetWidth()), h = static_cast<int>(image.GetHeight());
    std::vector<bool> bands;
    for (int i = 0; i < (bRows ? h : w); ++i) {
        const testsupport::Rgb c = bRows ? PixelAt(image, w / 2, i) : PixelAt(image, i, h / 2);
        // The threshold is on the sum of the three channels: a pixel counts as background only
        // while r + g + b stays under 30.
        bands.push_back(c.r + c.g + c.b < 30);
    }
    return bands;
}

// Averages the absolute difference of every byte in the two top-down BGR buffers. It reads pb with
// pa's length, so the caller must first prove both images are the same size. If every byte differs
// by one level, the result is 1.0.
double MeanDifference(const CxImage& a, const CxImage& b)
{
    const std::vector<uint8_t> pa = testsupport::TopDownBgr(a), pb = testsupport::TopDownBgr(b);
    double dSum = 0;
    for (size_t i = 0; i < pa.size(); ++i)
        dSum += std::abs(pa[i] - pb[i]);
    return dSum / static_cast<double>(pa.size());
}

} // namespace

TEST(ReducedPhotoLoad, PlacesThePhotoWhereTheWholePictureGoes)
{
    struct Case {
        const char* pszName;
        int nWidth, nHeight, nRotate;
        CSize target;
    };
    // The sizes and targets are chosen around halving. For example, 1280x960 onto 640x480 is
    // exactly twice the target, so a half-size decode would need no scaling at all, while 960x999
    // has halves that scale a pixel narrower than the full picture does.
    const Case cases[] = {
        {"landscape onto 4:3", 1500, 1000, 0, {640, 480}},
        {"3:2 onto 4:3, whose half fills the width but not the target's height", 1500, 1000, 0, {720, 540}},
        {"turned a quarter, whose half fills the turned target", 1500, 1000, 270, {540, 720}},
        {"portrait", 1000, 1500, 0, {720, 576}},
        {"sizes whose halves scale a pixel narrower", 960, 999, 0, {720, 480}},
        {"turned a quarter", 1500, 1000, 90, {768, 576}},
        {"twice the target: reduced it would need no scaling", 1280, 960, 0, {640, 480}},
        {"wider than the size cap", 3200, 1000, 0, {640, 480}},
        {"capped a row short of the target, reduced it would fill it", 3000, 2000, 0, {720, 480}},
    };
    const testsupport::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Red and green ramp from 60 up to at most 249 (60 + 189), and blue steps from 220 to 90
        // at a quarter of the width. Every channel therefore stays well above the band threshold,
        // and a misplaced picture shows up as a large mean difference.
        const CxImage picture = testsupport::MakePicture(c.nWidth, c.nHeight, [&](int x, int y) {
            return testsupport::Rgb{static_cast<uint8_t>(60 + x * 190 / c.nWidth),
                                    static_cast<uint8_t>(60 + y * 190 / c.nHeight),
                                    static_cast<uint8_t>(x < c.nWidth / 4 ? 220 : 90)};
        });
        CxImage loaded[2];
        int i = 0;
        // The same picture goes through the same load twice: loaded[0] is the JPEG result and
        // loaded[1] the PNG result, with the same rotation and target each time.
        for (const auto& [pszExtension, nType] :
             {std::pair{".jpg", CXIMAGE_FORMAT_JPG}, std::pair{".png", CXIMAGE_FORMAT_PNG}}) {
            const std::string strPath = (folder / (std::string("photo") + pszExtension)).string();
            ASSERT_TRUE(picture.Save(strPath.c_str(), nType));
            CDVDImage photo(nullptr);
            photo.Put_strPathName(strPath);
            photo.Put_nRotateAngle(c.nRotate);
            // Black fill (0x000000) is the colour that Bands counts as background.
            ASSERT_TRUE(photo.LoadToCxImage(loaded[i], &c.target, 0x000000, false));
            // The reported photo width is the stored picture's width, even when the JPEG was
            // decoded reduced.
            EXPECT_EQ(photo.Get_nPhotoWidth(), c.nWidth);
            ++i;
        }
        const CxImage& jpeg = loaded[0];
        const CxImage& png = loaded[1];
        ASSERT_EQ(jpeg.GetWidth(), png.GetWidth());
        ASSERT_EQ(jpeg.GetHeight(), png.GetHeight());
        EXPECT_EQ(Bands(jpeg, true), Bands(png, true));
        EXPECT_EQ(Bands(jpeg, false), Bands(png, false));
        // Under 3.0 levels per byte on average: JPEG compression noise passes, but a shift of even
        // one row of the gradient would not.
        EXPECT_LT(MeanDifference(jpeg, png), 3.0);
    }
}
