/*
 * Tests CFlashEffect, which renders a movie description in one of two ways: as an album theme's
 * title, set up through SetTextSetting and InitTitleCredit, or over background frames handed in
 * through WriteImageData after Init. Frames come out of GetOneFrameBuffer only after StartEffect.
 * After StopEffect the frames turn black and further backgrounds are refused. The tests also check
 * the movie variables a text setting produces, how bad arguments or an unreadable movie are turned
 * away, and that both project accessors hand back a player.
 */
#include "korrin/album_theme.h"
#include "korrin/dvd_project.h"

#include "movie/movie_player.h"
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// COLORREF keeps red in the low byte. The movie variables show these colours red first, as
// 0x123456 and 0x204060, while rendered pixels hold them blue first, as 0x56 0x34 0x12.
constexpr COLORREF kFont = 0x00563412; // RGB(0x12, 0x34, 0x56)
constexpr COLORREF kBack = 0x00604020; // RGB(0x20, 0x40, 0x60)

std::string ShippedMovie(const std::string& strPath)
{
    // Resolves movies that ship with the program under the source tree's data folder.
    return (testsupport::SourceDir() / "data/movies" / strPath).string();
}

// A movie that fills its top half over whatever lies beneath.
std::string TopHalfMovie(const testsupport::ScratchFolder& folder)
{
    // The rectangle is given in the movie's own coordinates; rendered into 16 by 12, it covers the
    // top rows in white.
    return folder
        .Write("top.xml", "<movie fps=\"25\" duration=\"1\"><rect x=\"0\" y=\"0\" width=\"768\" height=\"288\" "
                          "color=\"#ffffff\"/></movie>")
        .string();
}

TEST(FlashEffect, PassesTheFontVariablesOnlyForSizesStrictlyBetween20And150)
{
    _ALBUM_THEME_TEXT text;
    text.strText = "Hello";
    text.clrFont = kFont;
    text.clrBackground = kBack;
    CFlashEffect effect;
    effect.SetTextSetting(&text);
    // Title and background colour are passed in every case; the two font variables follow them, in
    // this order, only for sizes 21 to 149.
    const Variables plain = {{"mytitle", "Hello"}, {"backgroundColor", "0x204060"}};
    const struct {
        int size;
        bool bFont;
    } cases[] = {{20, false}, {21, true}, {149, true}, {150, false}};
    for (const auto& c : cases) {
        // The effect reads the text through the pointer, so this change takes effect without
        // calling SetTextSetting again.
        text.nFontSize = c.size;
        Variables expected = plain;
        if (c.bFont) {
            expected.emplace_back("font_size", std::to_string(c.size));
            expected.emplace_back("font_color", "0x123456");
        }
        EXPECT_EQ(effect.GetMovieVariables(), expected) << c.size;
    }
    text.strText.clear();
    // With the text emptied, the default text becomes the title.
    effect.SetDefaultText("Album");
    EXPECT_EQ(effect.GetMovieVariables()[0], (std::pair<std::string, std::string>{"mytitle", "Album"}));
    CFlashEffect bare;
    EXPECT_TRUE(bare.GetMovieVariables().empty());
}

// The shipped title with "Hello" in 0x123456 on 0x204060: the text's colour in its glyphs, the
// background colour around them.
TEST(FlashEffect, ATitleShowsItsTextColourOnItsBackgroundColour)
{
    _ALBUM_THEME_TEXT text;
    text.bEnabled = 1;
    text.strText = "Hello";
    text.nFontSize = 100;
    text.clrFont = kFont;
    text.clrBackground = kBack;
    text.strEffectFile = ShippedMovie("title/effects/rise.xml");
    text.nDuration = 5;
    CFlashEffect effect;
    effect.SetTextSetting(&text);
    ASSERT_EQ(effect.IsTitleCreditEnabled(), 1);
    // The frame is read below as 3 bytes a pixel over 384 by 288.
    ASSERT_EQ(effect.InitTitleCredit(0, 200, {0, 0, 384, 288}, 0, 24, 25), 1);
    ASSERT_EQ(effect.StartEffect(), 1);
    EXPECT_EQ(effect.IsActive(), 1);
    const uint8_t* pFrame = nullptr;
    for (int k = 0; k <= 50; ++k) // two seconds in, the title has settled
        pFrame = effect.GetOneFrameBuffer();
    ASSERT_TRUE(effect.IsLastFrameRendered());
    int nText = 0, nBackground = 0;
    for (size_t i = 0; i < size_t(384) * 288 * 3; i += 3) {
        nText += pFrame[i] == 0x56 && pFrame[i + 1] == 0x34 && pFrame[i + 2] == 0x12;
        nBackground += pFrame[i] == 0x60 && pFrame[i + 1] == 0x40 && pFrame[i + 2] == 0x20;
    }
    EXPECT_GT(nText, 200);
    EXPECT_GT(nBackground, 384 * 288 / 2);
    // The first bytes are the bottom-left pixel, which lies outside the text.
    EXPECT_EQ(std::vector<uint8_t>(pFrame, pFrame + 3), (std::vector<uint8_t>{0x60, 0x40, 0x20}));
    effect.StopEffect();
    EXPECT_EQ(effect.IsActive(), 0);
    // After a stop every frame is black at once.
    pFrame = effect.GetOneFrameBuffer();
    EXPECT_FALSE(effect.IsLastFrameRendered());
    EXPECT_TRUE(std::all_of(pFrame, pFrame + 384 * 288 * 3, [](uint8_t b) { return b == 0; }));
}

// One background frame in gives one frame out, bottom-up on both sides.
TEST(FlashEffect, DrawsEachBackgroundFrameItIsGiven)
{
    const testsupport::ScratchFolder folder;
    CFlashEffect effect;
    // At 32 bits, both the background and the frame use 4 bytes a pixel, blue first, bottom row
    // first.
    ASSERT_EQ(effect.Init(0, 200, {0, 0, 16, 12}, TopHalfMovie(folder), 1, 32, 0, 25), 1);
    effect.StartEffect();
    // Two different blues show that each frame is drawn over the background given just before it.
    for (const uint8_t blue : {200, 100}) {
        std::vector<uint8_t> background(16 * 12 * 4);
        for (size_t i = 0; i < background.size(); i += 4)
            std::memcpy(&background[i], std::vector<uint8_t>{blue, 0, 0, 255}.data(), 4);
        ASSERT_EQ(effect.WriteImageData(background.data(), background.size()), 1);
        const uint8_t* pFrame = effect.GetOneFrameBuffer();
        EXPECT_EQ(std::vector<uint8_t>(pFrame, pFrame + 4), (std::vector<uint8_t>{blue, 0, 0, 255})) << "bottom row";
        // Row 11 of 0 to 11 is the top row, inside the white rectangle.
        const uint8_t* pTop = pFrame + 11 * 16 * 4;
        EXPECT_EQ(std::vector<uint8_t>(pTop, pTop + 4), (std::vector<uint8_t>{255, 255, 255, 255})) << "top row";
    }
    effect.StopEffect();
    EXPECT_EQ(effect.WriteImageData(std::vector<uint8_t>(16 * 12 * 4).data(), 16 * 12 * 4), 0);
}

TEST(FlashEffect, InitRefusesAMissingMovieAnEmptyRangeOrAnEmptyRectangle)
{
    const testsupport::ScratchFolder folder;
    const std::string strMovie = TopHalfMovie(folder);
    // Each case breaks one precondition: an empty time range, a movie path with no file, or a
    // rectangle of zero width (left and right both 4).
    const struct {
        const char* name;
        uint32_t start, end;
        CxRect rect;
        std::string movie;
    } cases[] = {
        {"end equal to start", 5, 5, {0, 0, 8, 8}, strMovie},
        {"missing movie", 0, 200, {0, 0, 8, 8}, (folder / "none.xml").string()},
        {"empty rectangle", 0, 200, {4, 4, 4, 8}, strMovie},
    };
    for (const auto& c : cases) {
        CFlashEffect effect;
        EXPECT_EQ(effect.Init(c.start, c.end, c.rect, c.movie, 0, 24, 0, 25), 0) << c.name;
        // A refused Init leaves no frame buffer.
        EXPECT_EQ(effect.GetOneFrameBuffer(), nullptr) << c.name;
    }
    // Before the start nothing renders, and nothing waits for a thread that is not there.
    CFlashEffect effect;
    ASSERT_EQ(effect.Init(0, 200, {0, 0, 8, 8}, strMovie, 1, 32, 0, 25), 1);
    EXPECT_EQ(effect.WriteImageData(std::vector<uint8_t>(8 * 8 * 4).data(), 8 * 8 * 4), 0);
    // Init alone allocates the buffer, but nothing renders and no background is taken before
    // StartEffect.
    EXPECT_NE(effect.GetOneFrameBuffer(), nullptr);
    EXPECT_FALSE(effect.IsLastFrameRendered());
}

// A movie file that is there but cannot be played: the title counts as disabled, and a renderer
// started on it ends at once, clearing active, with black frames and refused backgrounds.
TEST(FlashEffect, AMovieThatCannotBeReadCountsAsMissing)
{
    const testsupport::ScratchFolder folder;
    _ALBUM_THEME_TEXT text;
    text.bEnabled = 1;
    text.nDuration = 5;
    // The file exists, but its movie element is never closed.
    text.strEffectFile = folder.Write("broken.xml", "<movie fps=\"25\">").string();
    CFlashEffect effect;
    effect.SetTextSetting(&text);
    EXPECT_EQ(effect.IsTitleCreditEnabled(), 0);
    // Such a movie counts as having no length.
    EXPECT_EQ(effect.GetDuration(), 0);

    // Init still accepts the file; the failure only shows once rendering starts.
    ASSERT_EQ(effect.Init(0, 200, {0, 0, 8, 8}, text.strEffectFile, 1, 32, 0, 25), 1);
    effect.StartEffect();
    const uint8_t* pFrame = effect.GetOneFrameBuffer();
    EXPECT_FALSE(effect.IsLastFrameRendered());
    EXPECT_TRUE(std::all_of(pFrame, pFrame + 8 * 8 * 4, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(effect.WriteImageData(std::vector<uint8_t>(8 * 8 * 4).data(), 8 * 8 * 4), 0);
    effect.StopEffect();
    EXPECT_EQ(effect.IsActive(), 0);
    EXPECT_EQ(effect.IsFinished(), 1);
}

TEST(FlashEffect, BothRoutesHandOutOurPlayer)
{
    // Both accessors share one signature, and each returns 0 with a player set.
    for (auto* pfnGet : {&CDVDProject::GetFlashInterface, &CDVDProject::GetFlashInterface_1}) {
        std::unique_ptr<CMoviePlayer> pPlayer;
        EXPECT_EQ(pfnGet(pPlayer), 0);
        EXPECT_NE(pPlayer, nullptr);
    }
}

} // namespace
