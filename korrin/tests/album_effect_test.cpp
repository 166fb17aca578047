/*
 * Tests how CAlbumEffect composes a slide with an album theme. The tests cover the scaling of
 * theme rectangles to the output size, the anti-flicker kernel size and its box blur, the slide's
 * fit inside the theme's hole compared against an ffmpeg reference, and the grey and
 * picture-in-picture filters. They also check that slides are left untouched when there is no
 * frame to compose, and how title and credit frame counts follow durations and frame rate. Themes
 * are parsed from the source tree's data/movies folder. Compose follows the order the effect
 * expects: SetTheme, Init, StartEffect, AddEffect, StopEffect.
 */
#include "korrin/album_theme.h"

#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/picture_compare.h"
#include "testsupport/pictures.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using testsupport::PixelAt;
using testsupport::Rgb;

const std::string& ProgramFolder()
{
    // The static local is built on first use and then reused by every test.
    static const std::string strFolder = (testsupport::SourceDir() / "data/movies").string();
    return strFolder;
}

_ALBUM_THEME ShippedTheme(const char* pszFile)
{
    _ALBUM_THEME theme;
    // The return value of ParseAlbumTheme is ignored. A theme that did not load shows up through
    // each test's own expectations. The program folder is also passed as the third argument.
    CAlbumEffect::ParseAlbumTheme(ProgramFolder() + "/theme/" + pszFile, theme, ProgramFolder());
    return theme;
}

// A smooth picture, so that two good scalers agree closely.
CxImage SmoothPicture(int width, int height)
{
    // Each channel changes slowly: the sine term moves at most 100/50 = 2 levels per pixel. The
    // third channel reaches at most (719 + 575) / 6 = 215 on a 720 x 576 picture, so its % 256
    // never wraps there and adds no sharp edges.
    return testsupport::MakePicture(width, height, [](int x, int y) {
        return Rgb{uint8_t(128 + 100 * std::sin(x / 50.0)), uint8_t(128 + 100 * std::cos(y / 40.0)),
                   uint8_t((x + y) / 6 % 256)};
    });
}

// The theme's first frame composed around the slide.
void Compose(_ALBUM_THEME& theme, CxImage& slide)
{
    CAlbumEffect effect;
    effect.SetTheme(&theme);
    // Init takes the slide's own size at 25 frames per second, so the composed frame replaces the
    // slide pixel for pixel.
    ASSERT_EQ(effect.Init(int(slide.GetWidth()), int(slide.GetHeight()), 25), 1);
    effect.StartEffect();
    // AddEffect writes the composed frame 0 back into the slide it is given.
    EXPECT_EQ(effect.AddEffect(slide, 0), 1);
    effect.StopEffect();
}

TEST(AlbumEffect, ThemeRectanglesScaleToTheOutput)
{
    const struct {
        ThemeRect rect;
        int width, height;
        CxRect expected;
    } cases[] = {
        {{120, 96, 648, 480}, 720, 576, {112, 96, 608, 480}}, // 495 wide, rounded up to 496
        {{0, 0, 768, 576}, 720, 480, {0, 0, 720, 480}},
        {{40, 300, 360, 540}, 352, 240, {18, 125, 166, 225}}, // 146.6 wide: 146, then 148
    };
    // The theme rectangles appear to be in 768 x 576 space, since the second case maps the full
    // 768 x 576 to the full output. In the first case, 720 / 768 = 0.9375 turns left 120 into
    // 112.5 and the width 528 into 495.
    for (const auto& c : cases)
        EXPECT_EQ(CAlbumEffect::ScaleThemeRect(c.rect, c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(AlbumEffect, TheSmoothingKernelGrowsWithTheOutput)
{
    _ALBUM_THEME theme = ShippedTheme("frame.xml");
    const struct {
        int width, height, kernel;
    } cases[] = {{720, 576, 3}, {1920, 1080, 5}, {2304, 1296, 7}, {1600, 1200, 3}, {1612, 900, 5}, {1000, 1209, 5}};
    for (const auto& c : cases) {
        CAlbumEffect effect;
        effect.SetTheme(&theme);
        ASSERT_EQ(effect.Init(c.width, c.height, 25), 1);
        EXPECT_EQ(effect.GetAntiFlickerKernel(), c.kernel) << c.width << "x" << c.height;
    }
    // A 3 x 3 box turns a lone white pixel into a ninth of it around.
    CAlbumEffect effect;
    effect.SetTheme(&theme);
    ASSERT_EQ(effect.Init(4, 4, 25), 1);
    // Pixels are packed RGB, row by row, three bytes each, so (y * 4 + x) * 3 is the red byte of
    // pixel (x, y). Only the red byte of (1, 1) is set.
    std::vector<uint8_t> pixels(4 * 4 * 3, 0);
    pixels[(1 * 4 + 1) * 3] = 225;
    EXPECT_EQ(effect.ApplyAntiFlicker(pixels.data(), 4, 4), 1);
    // Pixel (2, 2) lies inside the 3 x 3 box around (1, 1), so it gets 225 / 9 = 25. Pixel (3, 3)
    // is two steps away and stays 0.
    EXPECT_EQ(pixels[(2 * 4 + 2) * 3], 25);
    EXPECT_EQ(pixels[(3 * 4 + 3) * 3], 0);
    EXPECT_EQ(effect.ApplyAntiFlicker(pixels.data(), 8, 4), 0) << "another size than Init's";
}

// The shipped frame theme at 720 x 576 fits the slide into 496 x 384 at (112, 96): inside the hole the
// result agrees with ffmpeg's scale and pad of the same picture.
TEST(AlbumEffect, TheSlideShowsThroughTheThemesHoleFittedAsFfmpegFitsIt)
{
    const testsupport::ScratchFolder folder;
    CxImage slide = SmoothPicture(720, 576);
    const std::filesystem::path png = folder / "slide.png";
    ASSERT_TRUE(slide.Save(png.c_str(), CXIMAGE_FORMAT_PNG));
    const std::filesystem::path raw = folder / "fitted.raw";
    // force_original_aspect_ratio=decrease fits 720 x 576 into 496 x 384. 576 / 384 = 1.5 exceeds
    // 720 / 496 = 1.45, so height limits the fit: the picture becomes 480 x 384, and the pad
    // centres it with 8 black columns on each side.
    testsupport::Ffmpeg(raw, {"-i", png.string(), "-vf",
                              "scale=496:384:force_original_aspect_ratio=decrease:flags=bicubic,"
                              "pad=496:384:(ow-iw)/2:(oh-ih)/2",
                              "-pix_fmt", "rgb24", "-f", "rawvideo"});
    std::ifstream in(raw, std::ios::binary);
    const std::vector<uint8_t> reference((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The rgb24 raw output has no header, so its size alone checks the frame's dimensions: 496 *
    // 384 * 3 bytes.
    ASSERT_EQ(reference.size(), size_t(496) * 384 * 3);

    _ALBUM_THEME theme = ShippedTheme("frame.xml");
    // This ties the reference's 496 x 384 target, and the offset (112, 96) used below, to the
    // shipped theme's own hole.
    ASSERT_EQ(CAlbumEffect::ScaleThemeRect(theme.rcAnimation, 720, 576), (CxRect{112, 96, 608, 480}));
    Compose(theme, slide);
    // The hole's edge columns are shared with the frame; compare inside them.
    std::vector<uint8_t> ours, theirs;
    for (int y = 1; y < 383; ++y)
        for (int x = 2; x < 494; ++x) {
            const Rgb p = PixelAt(slide, 112 + x, 96 + y);
            ours.insert(ours.end(), {p.r, p.g, p.b});
            const uint8_t* q = &reference[(size_t(y) * 496 + size_t(x)) * 3];
            theirs.insert(theirs.end(), q, q + 3);
        }
    // A PSNR of 35 dB lets two different bicubic scalers differ slightly while still catching a
    // misplaced or wrongly sized slide.
    EXPECT_GE(testsupport::Psnr(ours, theirs), 35.0);
    // Around the hole the theme's own picture.
    EXPECT_NE(PixelAt(slide, 20, 20), PixelAt(SmoothPicture(720, 576), 20, 20));
}

TEST(AlbumEffect, FiltersMakeTheSlideGreyOrPutItIntoEveryPicture)
{
    _ALBUM_THEME grey = ShippedTheme("grayscale.xml");
    CxImage slide = testsupport::SolidPicture(384, 288, {200, 40, 10});
    Compose(grey, slide);
    const Rgb centre = PixelAt(slide, 192, 144);
    EXPECT_EQ(centre.r, centre.g);
    EXPECT_EQ(centre.g, centre.b);
    // Equal channels alone would also hold for black. Above 40 shows the grey is not simply the
    // smallest input channel.
    EXPECT_GT(centre.r, 40);

    _ALBUM_THEME pinp = ShippedTheme("pinp.xml");
    EXPECT_EQ(pinp.nPictureCount, 4);
    slide = testsupport::SolidPicture(384, 288, {10, 200, 30});
    Compose(pinp, slide);
    // One point in each quadrant of the 384 x 288 slide; each must show the solid slide colour
    // unchanged.
    for (const auto& [x, y] : {std::pair{100, 78}, {284, 78}, {100, 210}, {284, 210}})
        EXPECT_EQ(PixelAt(slide, x, y), (Rgb{10, 200, 30})) << x << "," << y;
    // Near the top edge the theme's own picture shows, not one of the four copies.
    EXPECT_NE(PixelAt(slide, 192, 8), (Rgb{10, 200, 30}));
}

// Without a background frame (no Init, or a failed one) or without a rendered frame (no renderer, or a
// movie that cannot be played) the slide stays as it is.
TEST(AlbumEffect, ASlideWithoutAFrameToComposeStaysAsItIs)
{
    const testsupport::ScratchFolder folder;
    std::filesystem::create_directories(folder / "theme/broken");
    // The animation file exists but holds an empty movie element, so the theme parses while its
    // animation cannot be rendered.
    folder.Write("theme/broken/animation.xml", "<movie/>");
    folder.Write("theme/broken.xml", "<theme_file><theme folder=\"broken\">Broken</theme>"
                                     "<animate x0=\"0\" y0=\"0\" width=\"768\" height=\"576\">animation.xml</animate>"
                                     "</theme_file>");
    _ALBUM_THEME broken;
    CAlbumEffect::ParseAlbumTheme((folder / "theme/broken.xml").string(), broken, folder.Path().string());
    _ALBUM_THEME frame = ShippedTheme("frame.xml");
    _ALBUM_THEME missing = frame;
    // A copy of the working theme whose animation file does not exist.
    missing.strAnimationFile = (folder / "gone.xml").string();

    const CxImage original = SmoothPicture(64, 48);
    const struct {
        const char* name;
        _ALBUM_THEME* pTheme;
        bool bInit, bStart;
    } cases[] = {
        {"never initialised", &frame, false, true},
        {"never started", &frame, true, false},
        {"animation missing", &missing, true, true},
        {"animation unreadable", &broken, true, true},
    };
    for (const auto& c : cases) {
        CAlbumEffect effect;
        effect.SetTheme(c.pTheme);
        if (c.bInit)
            effect.Init(64, 48, 25);
        if (c.bStart)
            effect.StartEffect();
        CxImage slide(original);
        // AddEffect still reports success on every path, so callers cannot tell from the return
        // value that nothing was composed.
        EXPECT_EQ(effect.AddEffect(slide, 0), 1) << c.name;
        EXPECT_TRUE(testsupport::SamePixels(slide, original)) << c.name;
        // StopEffect is also called on effects that were never started, and must tolerate that.
        effect.StopEffect();
    }
}

TEST(AlbumEffect, TitleAndCreditFramesFollowTheirDurations)
{
    _ALBUM_THEME theme = ShippedTheme("frame.xml");
    _ALBUM_THEME_TEXT title, credit;
    title.bEnabled = credit.bEnabled = 1;
    title.strEffectFile = theme.strTitleEffectFile;
    credit.strEffectFile = theme.strCreditEffectFile;
    title.nDuration = 5;
    credit.nDuration = 2;
    CAlbumEffect effect;
    effect.SetTheme(&theme);
    effect.SetThemeTitle(&title);
    effect.SetThemeCredit(&credit);
    effect.SetDefaultText("Summer", "Lumivane", "example.org");
    ASSERT_EQ(effect.Init(64, 48, 25), 1);
    // Frame counts are duration times Init's rate: 5 s * 25 = 125 for the title and 2 s * 25 = 50
    // for the credit.
    EXPECT_EQ(effect.GetTitleFrameCount(), 125);
    EXPECT_EQ(effect.GetCreditFrameCount(), 50);
    effect.StartCreditEffect();
    EXPECT_NE(effect.GetOneCreditFrame(), nullptr);
    effect.StopCreditEffect();
    credit.strEffectFile += ".gone";
    // The effect keeps a pointer to the credit settings, so editing the file name after Init
    // changes the count: an effect file that does not exist gives 0 frames.
    EXPECT_EQ(effect.GetCreditFrameCount(), 0);
}

// An album without a theme may still open with a title: its frames have the output's size and rate.
TEST(AlbumEffect, ATitleWithoutAThemeHasFramesOfTheOutput)
{
    const _ALBUM_THEME theme = ShippedTheme("frame.xml");
    _ALBUM_THEME_TEXT title;
    title.bEnabled = 1;
    title.strEffectFile = theme.strTitleEffectFile;
    title.nDuration = 2;
    CAlbumEffect effect;
    effect.SetThemeTitle(&title);
    ASSERT_FALSE(effect.HasAlbumTheme());
    ASSERT_EQ(effect.Init(64, 48, 30), 1);
    // With no theme, the title still uses Init's rate: 2 s * 30 = 60 frames.
    EXPECT_EQ(effect.GetTitleFrameCount(), 60);
    effect.StartTitleEffect();
    EXPECT_NE(effect.GetOneTitleFrame(), nullptr);
    effect.StopTitleEffect();
}

} // namespace
