// Preparing photos for output: size cap, fit and fill, keep-resolution, rotation, corrections and the
// composition with clip-art and captions; thumbnails and frames.
#include <gtest/gtest.h>

#include "global_project.h"
#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/image_cache.h"
#include "korrin/image_props.h"
#include "korrin/image_text.h"
#include "pictures_fixture.h"
#include "testsupport/pictures.h"
#include "testsupport/tool_run.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <latch>
#include <memory>
#include <thread>

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kMagenta = 0xFF00FF;

class PreparePhoto : public testing::Test {
protected:
    // The photos are made once for the whole suite.
    static void SetUpTestSuite() { s_pFolder = new PictureFolder; }
    static void TearDownTestSuite() { delete s_pFolder; }

    // An 8 x 8 magenta PNG, for clip-art whose place can be measured.
    std::string MagentaPicture() const
    {
        const std::string strPath = m_folder.Path("magenta.png");
        CxImage art;
        EXPECT_TRUE(art.Create(8, 8, 24));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                art.SetPixelColor(x, y, CxImage::RGBtoRGBQUAD(kMagenta));
        EXPECT_TRUE(art.Save(strPath.c_str(), CXIMAGE_FORMAT_PNG));
        return strPath;
    }

    static inline PictureFolder* s_pFolder = nullptr;
    PictureFolder& m_folder = *s_pFolder;
    CDVDProject m_project;
    ScopedGlobalProject m_global{m_project};
};

struct FitCase {
    const char* name;
    CSize photo;
    CSize target;
    int nScaleMode;
    bool bKeepResolution;
    CSize result;
    CPoint topLeftRed; // where the photo's top-left pixel lands; background outside
};

class PreparePhotoFit : public PreparePhoto, public testing::WithParamInterface<FitCase> {};

TEST_P(PreparePhotoFit, PlacesThePhotoOnTheTarget)
{
    const FitCase& c = GetParam();
    m_project.Set_nPhotoScaleMode(c.nScaleMode);
    CDVDImage photo(nullptr);
    photo.Put_strPathName(m_folder.Photo(c.photo.cx, c.photo.cy));
    CxImage image;
    ASSERT_TRUE(photo.LoadToCxImage(image, &c.target, 0x808080, c.bKeepResolution));
    EXPECT_EQ(int(image.GetWidth()), c.result.cx);
    EXPECT_EQ(int(image.GetHeight()), c.result.cy);
    EXPECT_EQ(photo.Get_nPhotoWidth(), c.photo.cx);
    const int x = std::max(0, c.topLeftRed.x), y = std::max(0, c.topLeftRed.y);
    EXPECT_TRUE(Near(Rgb(image, x + 2, y + 2), kRed)) << std::hex << Rgb(image, x + 2, y + 2);
    if (c.topLeftRed.x > 2) {
        EXPECT_EQ(Rgb(image, c.topLeftRed.x - 2, y + 2), 0x808080u);
    }
    if (c.topLeftRed.y > 2) {
        EXPECT_EQ(Rgb(image, x + 2, c.topLeftRed.y - 2), 0x808080u);
    }
    EXPECT_TRUE(Near(Rgb(image, c.result.cx - 1 - std::max(0, c.topLeftRed.x) - 2,
                         c.result.cy - 1 - std::max(0, c.topLeftRed.y) - 2),
                     kWhite));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PreparePhotoFit,
    testing::Values(
        FitCase{"small_photo_is_centred_not_enlarged", {300, 200}, {720, 576}, 0, false, {720, 576}, {210, 188}},
        FitCase{"fit_leaves_bands", {1600, 1200}, {720, 480}, 0, false, {720, 480}, {40, 0}},
        FitCase{"fill_crops_overflow", {1600, 1200}, {720, 480}, 1, false, {720, 480}, {0, -30}},
        FitCase{"keep_resolution_grows_the_canvas", {3000, 2000}, {720, 576}, 0, true, {2800, 2240}, {0, 187}},
        FitCase{"exact_size_is_returned_as_decoded", {720, 576}, {720, 576}, 0, false, {720, 576}, {0, 0}}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// A photo without sprites is placed on its target by copying rows; the pixels are those of the same
// photo composed on a drawing surface, which a sprite that draws nothing (an empty caption) makes it go
// through: bands of the background, the photo centred, or cut where it overflows.
TEST_F(PreparePhoto, APhotoWithoutSpritesIsPlacedAsTheDrawingSurfaceComposesIt)
{
    const FitCase cases[] = {
        {"centred", {300, 200}, {720, 576}, 0, false, {}, {}},
        {"bands", {1600, 1200}, {720, 480}, 0, false, {}, {}},
        {"cut", {1600, 1200}, {720, 480}, 1, false, {}, {}},
        {"bands at the sides", {1000, 1500}, {720, 480}, 0, false, {}, {}},
    };
    for (const FitCase& c : cases) {
        m_project.Set_nPhotoScaleMode(c.nScaleMode);
        CxImage placed, composed;
        CDVDImage photo(nullptr);
        photo.Put_strPathName(m_folder.Photo(c.photo.cx, c.photo.cy));
        ASSERT_TRUE(photo.LoadToCxImage(placed, &c.target, 0x336699, false)) << c.name;
        photo.AddImageSprite(new CDVDImageText(&photo), false);
        ASSERT_TRUE(photo.LoadToCxImage(composed, &c.target, 0x336699, false)) << c.name;
        ASSERT_EQ(placed.GetWidth(), composed.GetWidth()) << c.name;
        ASSERT_EQ(placed.GetHeight(), composed.GetHeight()) << c.name;
        ASSERT_EQ(placed.GetBpp(), composed.GetBpp()) << c.name;
        EXPECT_EQ(std::memcmp(placed.GetBits(), composed.GetBits(), placed.GetEffWidth() * placed.GetHeight()), 0)
            << c.name;
    }
}

TEST_F(PreparePhoto, WithoutATargetTheLargePhotoIsOnlyCappedAndTurned)
{
    CDVDImage photo(nullptr);
    photo.Put_strPathName(m_folder.Photo(4000, 3000));
    photo.Put_nRotateAngle(90);
    CxImage image;
    ASSERT_TRUE(photo.LoadToCxImage(image, nullptr, 0, false));
    EXPECT_EQ(image.GetWidth(), 2100u);
    EXPECT_EQ(image.GetHeight(), 2800u);
    // Turned clockwise: the blue bottom-left quadrant is now top-left.
    EXPECT_TRUE(Near(Rgb(image, 10, 10), kBlue));
    EXPECT_TRUE(Near(Rgb(image, 2090, 10), kRed));
}

// A strip so long that the cap would leave it no row (20000 x 2 capped to 2800 x 0) is kept as a line
// of one pixel across the middle of the frame.
TEST_F(PreparePhoto, AStripLongerThanTheCapShowsAsALineAcrossTheFrame)
{
    const struct Case {
        const char* name;
        CSize photo;
        CPoint onLine, offLine;
    } cases[] = {
        {"wide", {20000, 2}, {100, 287}, {100, 200}},
        {"tall", {2, 20000}, {359, 100}, {300, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDVDImage photo(nullptr);
        photo.Put_strPathName(m_folder.Photo(c.photo.cx, c.photo.cy));
        const CSize target{720, 576};
        CxImage image;
        ASSERT_TRUE(photo.LoadToCxImage(image, &target, 0x808080, false));
        EXPECT_EQ(image.GetWidth(), 720u);
        EXPECT_EQ(image.GetHeight(), 576u);
        EXPECT_EQ(Rgb(image, c.offLine.x, c.offLine.y), 0x808080u);
        EXPECT_NE(Rgb(image, c.onLine.x, c.onLine.y), 0x808080u);
        const std::shared_ptr<CxImage> pThumb = photo.GetThumbnail(false, false);
        ASSERT_TRUE(pThumb);
        EXPECT_EQ(std::min(pThumb->GetWidth(), pThumb->GetHeight()), 1u);
    }
}

TEST_F(PreparePhoto, AnUnreadableFileBecomesABlack1024x768Picture)
{
    CDVDImage photo(nullptr);
    photo.Put_strPathName(m_folder.Path("missing.jpg"));
    CxImage image;
    ASSERT_TRUE(photo.LoadToCxImage(image, nullptr, 0, false));
    EXPECT_EQ(image.GetWidth(), 1024u);
    EXPECT_EQ(Rgb(image, 500, 300), 0u);
}

// Brightness of the whole frame within a rectangle: pixels that differ from the photo beneath.
int CountNear(const CxImage& image, const CxRect& r, uint32_t rgb, int nTolerance = 40)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += Near(Rgb(image, x, y), rgb, nTolerance);
    return n;
}

TEST_F(PreparePhoto, LargeTurnedCorrectedPhotoWithCaptionAndClipArt)
{
    CDVDAlbumImage* pAlbum = new CDVDAlbumImage(&m_project);
    m_project.AddAlbum(pAlbum);
    CDVDImage* pPhoto = new CDVDImage(pAlbum);
    pAlbum->AddDVDImage(pPhoto);
    pPhoto->Put_strPathName(m_folder.Photo(4000, 3000));
    pPhoto->Put_nRotateAngle(180);
    _tagPhotoIntensityParam intensity;
    intensity.brightness = -40;
    pPhoto->Set_pPhotoIntensityParam(&intensity);

    auto* pArt = new CDVDImageProps(pPhoto);
    pArt->Set_strPathName(ClipArtPath("Shapes/star.emf"));
    pArt->Set_ptPosition({384, 0}); // right half, top, in the 768 x 576 frame
    pArt->Set_szSize({192, 144});
    pPhoto->AddImageSprite(pArt, false);
    auto* pCaption = new CDVDImageText(pPhoto);
    _DVDImageTextFont font = pCaption->GetDVDImageTextFont();
    font.nSize = 40;
    font.effect.bShadow = 1;
    font.effect.nShadowOffset = 4;
    font.effect.nShadowAngle = 90;
    font.effect.shadow.clrSolid = 0;
    pCaption->SetDVDImageTextFont(font);
    pCaption->Set_strText("Photo $[p]");
    pCaption->Set_ptPosition({40, 400});
    pPhoto->AddImageSprite(pCaption, false);

    CxImage image;
    const CSize target{720, 576};
    ASSERT_TRUE(pPhoto->LoadToCxImage(image, &target, 0, false));
    EXPECT_EQ(image.GetWidth(), 720u);
    EXPECT_EQ(image.GetHeight(), 576u);
    // Capped to 2800 x 2100, fitted to 720 x 540 between bands of 18 lines; turned half round (white
    // top-left, red bottom-right) and darkened by the brightness.
    EXPECT_EQ(Rgb(image, 300, 8), 0u);
    EXPECT_TRUE(Near(Rgb(image, 20, 30), 0xD7D7D7, 30)) << std::hex << Rgb(image, 20, 30);
    EXPECT_TRUE(Near(Rgb(image, 700, 545), 0xD70000, 40)) << std::hex << Rgb(image, 700, 545);
    EXPECT_EQ(Rgb(image, 300, 570), 0u);
    // The star sits in the box from (360, 0), 180 x 135 at factor 0.9375, over the blue quadrant.
    EXPECT_TRUE(Near(Rgb(image, 450, 70), 0xFFC800, 60)) << std::hex << Rgb(image, 450, 70);
    EXPECT_GT(CountNear(image, {360, 0, 540, 135}, 0xFFC800, 60), 3000);
    EXPECT_EQ(CountNear(image, {560, 0, 720, 135}, 0xFFC800, 60), 0);
    // The caption: white letters from (38, 400), the same share of the frame's width and height as
    // (40, 400) of the reference, with a black shadow below them.
    EXPECT_GT(CountNear(image, {38, 400, 400, 465}, kWhite, 30), 400);
    EXPECT_GT(CountNear(image, {38, 400, 400, 465}, 0x000000, 30), 100);
    EXPECT_EQ(CountNear(image, {38, 340, 400, 398}, kWhite, 30), 0);
    EXPECT_EQ(pCaption->Get_strConverterText(), "Photo 1");
}

// The smallest rectangle holding every pixel near the colour; empty when there is none.
CxRect BoundsNear(const CxImage& image, uint32_t rgb)
{
    CxRect r{int(image.GetWidth()), int(image.GetHeight()), 0, 0};
    for (int y = 0; y < int(image.GetHeight()); ++y)
        for (int x = 0; x < int(image.GetWidth()); ++x)
            if (Near(Rgb(image, x, y), rgb, 40))
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
    return r;
}

// Clip-art and captions keep their place in the frame on 4:3 and 16:9 alike: positions in the 768 x 576
// reference become the same share of the frame's width and height, and nothing placed inside the
// reference falls off the frame.
TEST_F(PreparePhoto, SpritesLandAtTheSameRelativePlaceInFramesOfEitherAspect)
{
    constexpr uint32_t kCyan = 0x00FFFF;
    const std::string strArt = MagentaPicture();
    const CSize szArt{96, 36};
    const CPoint places[] = {{0, 0}, {336, 270}, {672, 540}, {0, 540}, {672, 0}};
    for (const CSize frame : {CSize{768, 576}, CSize{1024, 576}, CSize{720, 576}, CSize{1024, 768}}) {
        for (const CPoint place : places) {
            SCOPED_TRACE(testing::Message() << frame.cx << "x" << frame.cy << " at " << place.x << "," << place.y);
            CDVDImage photo(nullptr);
            photo.Put_strPathName(m_folder.Photo(1600, 1200));
            auto* pArt = new CDVDImageProps(&photo);
            pArt->Set_strPathName(strArt);
            pArt->Set_ptPosition(place);
            pArt->Set_szSize(szArt);
            photo.AddImageSprite(pArt, false);
            auto* pCaption = new CDVDImageText(&photo);
            _DVDImageTextFont font = pCaption->GetDVDImageTextFont();
            font.effect.face.clrSolid = 0xFFFF00; // cyan
            pCaption->SetDVDImageTextFont(font);
            pCaption->Set_strText("Bottom line");
            const CPoint ptCaption{place.x == 0 ? 400 : 0, 536}; // the bottom line, clear of the clip-art
            pCaption->Set_ptPosition(ptCaption);
            photo.AddImageSprite(pCaption, false);

            CxImage image;
            ASSERT_TRUE(photo.LoadToCxImage(image, &frame, 0, false));
            const float fx = float(frame.cx) / 768, fy = float(frame.cy) / 576, f = std::min(fx, fy);
            const CxRect box = BoundsNear(image, kMagenta);
            EXPECT_NEAR(box.left, place.x * fx, 1);
            EXPECT_NEAR(box.top, place.y * fy, 1);
            EXPECT_NEAR(box.Width(), szArt.cx * f, 1);
            EXPECT_NEAR(box.Height(), szArt.cy * f, 1);
            const CxRect text = BoundsNear(image, kCyan);
            EXPECT_NEAR(text.left, ptCaption.x * fx, 12);
            EXPECT_NEAR(text.top, ptCaption.y * fy, 12);
            EXPECT_LE(text.bottom, frame.cy);
            EXPECT_GT(CountNear(image, text, kCyan), 100);
        }
    }
}

// The renderer's loaders prepare a slide while the photo list builds the slide's thumbnail on another
// thread. Building a thumbnail fits the slide's sprites to the small picture and learns the photo's
// facts: neither may reach the frame being rendered, nor tear what the renderer writes.
TEST_F(PreparePhoto, AThumbnailBuiltDuringARenderLeavesTheRenderedSpritesInPlace)
{
    CDVDAlbumImage* pAlbum = new CDVDAlbumImage(&m_project);
    m_project.AddAlbum(pAlbum);
    CDVDImage* pSlide = new CDVDImage(pAlbum);
    pAlbum->AddDVDImage(pSlide);
    pSlide->Put_strPathName(m_folder.Photo(800, 600));
    pSlide->Set_nImageType(CDVDImage::PictureSlide); // slides show their sprites in the thumbnail
    auto* pArt = new CDVDImageProps(pSlide);
    pArt->Set_strPathName(MagentaPicture());
    pArt->Set_ptPosition({336, 270});
    pArt->Set_szSize({96, 36});
    pSlide->AddImageSprite(pArt, false);
    const CSize frame{720, 576};
    CxImage reference;
    ASSERT_TRUE(pSlide->LoadToCxImage(reference, &frame, 0, false));
    const CxRect expected = BoundsNear(reference, kMagenta);
    ASSERT_GT(expected.Width(), 60);

    std::atomic<bool> bRendering = true;
    std::thread thumbnails([&] {
        while (bRendering) {
            pSlide->GetThumbnail(false, true); // a rebuild: the sprites are drawn every time
            EXPECT_EQ(pSlide->Get_nPhotoWidth(), 800);
        }
    });
    for (int i = 0; i < 10; ++i) {
        CxImage image;
        EXPECT_TRUE(pSlide->LoadToCxImage(image, &frame, 0, false));
        EXPECT_EQ(BoundsNear(image, kMagenta), expected) << "render " << i;
        EXPECT_EQ(pSlide->Get_nPhotoHeight(), 600);
    }
    bRendering = false;
    thumbnails.join();
}

TEST_F(PreparePhoto, TransparentPartsOfAPhotoShowTheBackgroundColour)
{
    constexpr COLORREF kBack = 0xCC6633; // 0x3366CC as RGB
    for (const char* name : {"left-clear.png", "left-clear.tif"}) {
        const std::string strPath = m_folder.Path(name);
        ASSERT_EQ(testsupport::RunTool({"convert", "-size", "200x100", "xc:none", "-fill", "red", "-draw",
                                        "rectangle 100,0 199,99", strPath})
                      .exitCode,
                  0);
        for (const CSize target : {CSize{200, 100}, CSize{100, 50}, CSize{300, 300}}) {
            SCOPED_TRACE(testing::Message() << name << " to " << target.cx << "x" << target.cy);
            CDVDImage photo(nullptr);
            photo.Put_strPathName(strPath);
            CxImage image;
            ASSERT_TRUE(photo.LoadToCxImage(image, &target, kBack, false));
            const int y = target.cy / 2;
            EXPECT_EQ(Rgb(image, target.cx / 4, y), 0x3366CCu);
            EXPECT_TRUE(Near(Rgb(image, target.cx * 3 / 4, y), kRed)) << std::hex << Rgb(image, target.cx * 3 / 4, y);
        }
    }
}

TEST_F(PreparePhoto, FramesAreDrawnOverThePreparedPicture)
{
    CDVDImage photo(nullptr);
    CxImage image = testsupport::SolidPicture(400, 300, {0, 0, 255});
    EXPECT_FALSE(photo.DrawImageFrame(image));
    CDVDImageFrame frame(nullptr);
    frame.Set_strPathName(ClipArtPath("Frames/gold_frame.wmf"));
    photo.Set_pDVDImageFrame(&frame);
    ASSERT_TRUE(photo.DrawImageFrame(image));
    EXPECT_TRUE(Near(Rgb(image, 8, 150), 0xB8860B, 40)) << std::hex << Rgb(image, 8, 150);
    EXPECT_TRUE(Near(Rgb(image, 200, 150), kWhite, 10));
}

TEST_F(PreparePhoto, ThePlainerPreparationFitsTheWholeUncappedPhotoOnly)
{
    CDVDImage photo(nullptr);
    photo.Put_strPathName(m_folder.Photo(3000, 2000));
    photo.AddImageSprite(new CDVDImageProps(&photo), false); // never drawn here
    CxImage image;
    ASSERT_EQ(photo.LoadOrgToCxImage(image, nullptr, 0, false), 1);
    EXPECT_EQ(image.GetWidth(), 3000u) << "no size cap";

    const CSize target{720, 576};
    ASSERT_EQ(photo.LoadOrgToCxImage(image, &target, 0x336699, false), 1);
    ASSERT_EQ(image.GetWidth(), 720u);
    ASSERT_EQ(image.GetHeight(), 576u);
    EXPECT_EQ(Rgb(image, 360, 20), 0x996633u); // band above, in the background colour
    EXPECT_TRUE(Near(Rgb(image, 10, 60), kRed));
    EXPECT_TRUE(Near(Rgb(image, 710, 515), kWhite));

    photo.Put_strPathName(m_folder.Path("missing.jpg"));
    ASSERT_EQ(photo.LoadOrgToCxImage(image, &target, 0x336699, false), 1);
    EXPECT_EQ(image.GetHeight(), 576u) << "the black stand-in, fitted";
    EXPECT_EQ(Rgb(image, 360, 300), 0u);
}

TEST_F(PreparePhoto, ADuplicateThumbnailIsTheCallersOwnCopy)
{
    CDVDImage photo(nullptr);
    photo.Put_strPathName(m_folder.Photo(2000, 1000));
    const std::unique_ptr<CxImage> pFirst = photo.DuplicateThumbnail();
    ASSERT_TRUE(pFirst);
    EXPECT_EQ(pFirst->GetWidth(), 104u);
    // The cache now holds a thumbnail of the same look, which refuses a rebuild: that one is copied.
    const std::unique_ptr<CxImage> pSecond = photo.DuplicateThumbnail();
    ASSERT_TRUE(pSecond);
    EXPECT_NE(pSecond.get(), photo.GetThumbnail(true, false).get());
    EXPECT_EQ(std::memcmp(pFirst->GetBits(), pSecond->GetBits(), pFirst->GetEffWidth() * pFirst->GetHeight()), 0);

    photo.Put_strPathName(m_folder.Path("missing.jpg"));
    EXPECT_EQ(photo.DuplicateThumbnail(), nullptr);
}

struct ThumbCase {
    const char* name;
    CSize photo;
    CSize thumb;
};

class PhotoThumbnail : public PreparePhoto, public testing::WithParamInterface<ThumbCase> {};

TEST_P(PhotoThumbnail, FitsIn104By78)
{
    const ThumbCase& c = GetParam();
    CDVDImage photo(nullptr);
    photo.Put_strPathName(m_folder.Photo(c.photo.cx, c.photo.cy));
    const std::shared_ptr<CxImage> pThumb = photo.GetThumbnail(false, false);
    ASSERT_TRUE(pThumb);
    EXPECT_EQ(int(pThumb->GetWidth()), c.thumb.cx);
    EXPECT_EQ(int(pThumb->GetHeight()), c.thumb.cy);
    EXPECT_EQ(photo.Get_nPhotoWidth(), c.photo.cx);
    EXPECT_GT(photo.Get_dwFileSize(), 0u);
    EXPECT_EQ(photo.GetThumbnail(true, false), pThumb);
    EXPECT_EQ(photo.GetThumbnail(false, true), nullptr); // same key: the rebuild is refused
    photo.UpdateCookie();
    EXPECT_EQ(photo.GetThumbnail(true, false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhotoThumbnail,
                         testing::Values(ThumbCase{"landscape", {2000, 1000}, {104, 52}},
                                         ThumbCase{"portrait", {1000, 2000}, {39, 78}},
                                         ThumbCase{"small_stays", {100, 70}, {100, 70}}),
                         [](const testing::TestParamInfo<ThumbCase>& info) { return info.param.name; });

// Photos of one file whose thumbnails are made on several threads at once (the explore bar's and the
// photo page's loaders, the check of a photo just added) all get one: none is taken for unreadable
// because another thread cached the same thumbnail first.
TEST_F(PreparePhoto, ThumbnailsOfOneFileMadeOnSeveralThreadsAtOnceAreAllMade)
{
    constexpr int kFiles = 24, kThreads = 6, kRounds = 20;
    std::vector<std::string> files;
    for (int i = 0; i < kFiles; ++i)
        files.push_back(m_folder.Photo(1600 + 8 * i, 1200));
    for (int nRound = 0; nRound < kRounds; ++nRound) {
        // Every file gets a new key, the same in each thread's photo of it.
        std::vector<std::vector<std::unique_ptr<CDVDImage>>> photos(kThreads);
        for (const std::string& strFile : files) {
            CDVDImage original(nullptr);
            original.Put_strPathName(strFile);
            original.UpdateCookie();
            for (auto& own : photos)
                own.push_back(std::make_unique<CDVDImage>(original, nullptr));
        }
        std::latch start(kThreads);
        std::atomic<int> nMissing{0};
        std::vector<std::thread> threads;
        for (auto& own : photos)
            threads.emplace_back([&] {
                start.arrive_and_wait();
                for (const auto& pPhoto : own)
                    if (!pPhoto->GetThumbnail(false, false))
                        ++nMissing;
            });
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_EQ(nMissing, 0) << "round " << nRound;
    }
}

TEST_F(PreparePhoto, OnlySlidesShowTheirCaptionInTheThumbnail)
{
    auto thumbnailWithCaption = [&](int nType) {
        CDVDImage photo(nullptr);
        photo.Put_strPathName(m_folder.Photo(780, 580));
        photo.Set_nImageType(nType);
        auto* pCaption = new CDVDImageText(&photo);
        pCaption->Set_strText("MMMMMMMM");
        _DVDImageTextFont font = pCaption->GetDVDImageTextFont();
        font.nSize = 150;
        font.effect.face.clrSolid = 0x00FFFF; // yellow
        pCaption->SetDVDImageTextFont(font);
        photo.AddImageSprite(pCaption, false);
        std::shared_ptr<CxImage> pThumb = photo.GetThumbnail(false, false);
        return pThumb ? CountNear(*pThumb, {0, 0, 52, 39}, 0xFFFF00, 60) : -1;
    };
    EXPECT_EQ(thumbnailWithCaption(CDVDImage::Photo), 0);
    EXPECT_GT(thumbnailWithCaption(CDVDImage::PictureSlide), 20);
}

} // namespace
