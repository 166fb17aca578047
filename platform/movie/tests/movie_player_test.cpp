/*
 * Tests CMoviePlayer and LoadMovie on small movies written as XML into a scratch folder. The
 * fixture writes each movie under a new name, then loads it and prepares the player for a frame
 * size. It renders frame k at k/10 seconds into a top-down buffer of 4 bytes a pixel, with or
 * without a solid background, and reads pixels back through Frame::At as Bgr values. Tests that
 * change variables or the pixel aspect call Prepare again before they render.
 */
#include "movie/movie_player.h"

#include "testsupport/pictures.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::ScratchFolder;

// One pixel in the frames' byte order: blue, green, red. The defaulted == lets EXPECT_EQ compare
// pixels directly.
struct Bgr {
    uint8_t b = 0, g = 0, r = 0;
    bool operator==(const Bgr&) const = default;
};

// Prints red first, although the bytes are stored blue first: Bgr{0x56, 0x34, 0x12} prints as
// rgb(18, 52, 86).
std::ostream& operator<<(std::ostream& out, const Bgr& c)
{
    return out << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

// A rendered frame: top-down rows of 4 bytes a pixel. At reads the first three bytes, skips the
// fourth and does no bounds check, so x and y must lie inside the frame.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    Bgr At(int x, int y) const
    {
        // In a 64-wide frame, At(32, 24) starts at byte (24 * 64 + 32) * 4 = 6272.
        const uint8_t* p = pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {p[0], p[1], p[2]};
    }
};

// An opaque one-colour buffer in the layout that RenderFrame takes as its background, with 255 in
// every fourth byte.
std::vector<uint8_t> SolidFrame(int width, int height, Bgr colour)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = colour.b;
        pixels[i + 1] = colour.g;
        pixels[i + 2] = colour.r;
        pixels[i + 3] = 255;
    }
    return pixels;
}

class MoviePlayerTest : public ::testing::Test {
protected:
    // A movie on a 64 x 48 stage from its layers.
    std::string Movie(const std::string& strLayers, const std::string& strMovieAttributes = "fps=\"10\" duration=\"2\"")
    {
        // The counter names the files m0.xml, m1.xml and so on, so several movies in one test sit
        // side by side. The full path is returned.
        return m_folder
            .Write("m" + std::to_string(m_nMovies++) + ".xml",
                   "<movie width=\"64\" height=\"48\" " + strMovieAttributes + ">" + strLayers + "</movie>")
            .string();
    }

    // An ASSERT failing here only returns from Play, not from the test, so the test goes on with
    // an unloaded or unprepared player.
    void Play(const std::string& strPath, int width, int height)
    {
        std::string strError;
        ASSERT_TRUE(m_player.Load(strPath, strError)) << strError;
        ASSERT_TRUE(m_player.Prepare(width, height, strError)) << strError;
    }

    // Frame k of a 10-frames-a-second stream.
    Frame Render(int k, const std::vector<uint8_t>* pBackground = nullptr)
    {
        // The size comes from the player as Prepare left it, not from the stage.
        Frame frame{m_player.Width(), m_player.Height(), {}};
        frame.pixels.resize(size_t(frame.width) * size_t(frame.height) * 4);
        // Time is k / 10 seconds, so k is a frame number only for 10 fps movies; k = 27 means 2.7
        // s.
        m_player.RenderFrame(k / 10.0, pBackground ? pBackground->data() : nullptr, frame.pixels.data());
        return frame;
    }

    ScratchFolder m_folder;
    CMoviePlayer m_player;
    int m_nMovies = 0;
};

// Each case must fail to load, and its error text must contain a fragment naming the place of the
// fault: a line for broken XML, an element otherwise.
TEST_F(MoviePlayerTest, RejectsWhatTheSchemaDoesNotAllow)
{
    const struct {
        const char* name;
        std::string text;
        const char* reason; // a part of the reason
    } cases[] = {
        {"not XML", "<movie fps=", "line 1"},
        {"no frame rate", "<movie duration=\"1\"/>", "movie"},
        {"a colour in another form", "<movie fps=\"25\" duration=\"1\"><fill color=\"red\"/></movie>", "fill"},
        {"a picture outside the movie's folder",
         "<movie fps=\"25\" duration=\"1\"><picture x=\"0\" y=\"0\" width=\"1\" height=\"1\" "
         "src=\"../a.png\"/></movie>",
         "picture"},
        {"an unknown layer", "<movie fps=\"25\" duration=\"1\"><script/></movie>", "script"},
    };
    for (const auto& c : cases) {
        MovieDocument movie;
        std::string strError;
        // Every case overwrites the same bad.xml.
        EXPECT_FALSE(LoadMovie(m_folder.Write("bad.xml", c.text).string(), movie, strError)) << c.name;
        EXPECT_NE(strError.find(c.reason), std::string::npos) << c.name << ": " << strError;
    }
    MovieDocument movie;
    std::string strError;
    // missing.xml is never written, so this checks the error for a file that cannot be opened.
    EXPECT_FALSE(LoadMovie((m_folder / "missing.xml").string(), movie, strError));
    EXPECT_FALSE(strError.empty());
}

// Text and fill colours come from the variables; the fill elsewhere, the text's colour in its glyphs.
TEST_F(MoviePlayerTest, VariablesColourTheTextAndTheFill)
{
    // Both layers carry white of their own and the text carries size 10; all of these should give
    // way to the variables.
    Play(Movie("<fill color=\"#ffffff\" color-var=\"backgroundColor\"/>"
               "<text x=\"0\" y=\"0\" width=\"64\" height=\"48\" size=\"10\" color=\"#ffffff\" text-var=\"mytitle\" "
               "size-var=\"font_size\" color-var=\"font_color\">x</text>"),
         64, 48);
    m_player.SetVariable("mytitle", "\xE2\x96\x88\xE2\x96\x88"); // two full blocks: solid glyphs
    m_player.SetVariable("font_size", "30");
    m_player.SetVariable("font_color", "0x123456");
    m_player.SetVariable("backgroundColor", "0x00ff00");
    std::string strError;
    // The variables are set after the first Prepare, so only this second Prepare can bring them
    // into the frame.
    ASSERT_TRUE(m_player.Prepare(64, 48, strError)) << strError;
    const Frame frame = Render(0);
    // The centre falls inside the glyphs: 0x123456 is stored as blue 0x56, green 0x34, red 0x12.
    EXPECT_EQ(frame.At(32, 24), (Bgr{0x56, 0x34, 0x12}));
    // (1, 1) lies outside the ink and shows the fill: 0x00ff00 becomes Bgr{0, 255, 0}.
    EXPECT_EQ(frame.At(1, 1), (Bgr{0, 255, 0}));
    // Byte 3 is the first pixel's alpha, opaque even with no background.
    EXPECT_EQ(frame.pixels[3], 255);
}

TEST_F(MoviePlayerTest, MalformedVariablesLeaveTheLayersOwnValues)
{
    Play(Movie("<fill color=\"#203040\" color-var=\"backgroundColor\"/>"), 8, 6);
    // "green" is not in the 0x form, so the fill keeps #203040, stored as Bgr{0x40, 0x30, 0x20}.
    m_player.SetVariable("backgroundColor", "green");
    std::string strError;
    ASSERT_TRUE(m_player.Prepare(8, 6, strError));
    EXPECT_EQ(Render(0).At(4, 3), (Bgr{0x40, 0x30, 0x20}));
}

// The stage is stretched to the frame; a hole shows the background, the rest of the stage the fill.
TEST_F(MoviePlayerTest, HolesShowTheBackgroundWhereTheStageIsFitted)
{
    // A 64 x 48 stage on a 128 x 24 frame scales x by 2 and y by 0.5. The hole at x 16..48, y
    // 12..36 lands at x 32..96, y 6..18.
    Play(Movie("<fill color=\"#ff0000\"/><hole x=\"16\" y=\"12\" width=\"32\" height=\"24\"/>"), 128, 24);
    constexpr Bgr kRed{0, 0, 255}, kBackground{200, 100, 50};
    const std::vector<uint8_t> background = SolidFrame(128, 24, kBackground);
    const Frame frame = Render(0, &background);
    const struct {
        int x, y;
        Bgr expected;
    } samples[] = {{31, 5, kRed},  {33, 6, kBackground}, {94, 17, kBackground},
                   {97, 18, kRed}, {64, 2, kRed},        {64, 20, kRed}};
    for (const auto& s : samples)
        EXPECT_EQ(frame.At(s.x, s.y), s.expected) << s.x << "," << s.y;
}

// A square keyed from the left edge to the right one: its place follows the key's segment, linear or
// eased, and a moving layer over a background leaves the background around it.
TEST_F(MoviePlayerTest, KeyframesMoveALayerInTime)
{
    // On a 64 x 48 frame one stage unit is one pixel, and the 8-wide square goes from x 0 to x 56
    // over 1 s.
    for (const char* ease : {"linear", "ease"}) {
        Play(Movie(std::string("<rect x=\"0\" y=\"20\" width=\"8\" height=\"8\" color=\"#ffffff\">"
                               "<key t=\"0\" x=\"0\" ease=\"") +
                   ease + "\"/><key t=\"1\" x=\"56\"/></rect>"),
             64, 48);
        const std::vector<uint8_t> background = SolidFrame(64, 48, {0, 0, 90});
        // Frame 2 is 0.2 s: linear 11.2 stage units along, eased 0.104 of the way (5.8).
        const Frame early = Render(2, &background);
        // The first whole column the square covers: 11.2 rounds up to 12, and 5.8 to 6. The probe
        // at left + 2 is inside the square; left + 10 is past its right edge.
        const int left = std::string(ease) == "linear" ? 12 : 6;
        EXPECT_EQ(early.At(left + 2, 24), (Bgr{255, 255, 255})) << ease;
        EXPECT_EQ(early.At(left + 10, 24), (Bgr{0, 0, 90})) << ease;
        EXPECT_EQ(Render(10, &background).At(60, 24), (Bgr{255, 255, 255})) << ease;    // held after the last key
        EXPECT_EQ(Render(5, &background).At(28 + 4, 24), (Bgr{255, 255, 255})) << ease; // half way both
    }
    // t = 0.5 lies a quarter of the way through the 0-to-2 segment. Each field therefore moves a
    // quarter: x 0 to 10 gives 2.5, y 0 to -4 gives -1, scale 1 to 3 gives 1.5, rotation 0 to 90
    // gives 22.5, opacity 0 to 1 gives 0.25.
    MovieKey state = MovieStateAt({{0, 0, 0, 1, 0, 0, false}, {2, 10, -4, 3, 90, 1, false}}, 0.5);
    EXPECT_DOUBLE_EQ(state.x, 2.5);
    EXPECT_DOUBLE_EQ(state.y, -1);
    EXPECT_DOUBLE_EQ(state.scale, 1.5);
    EXPECT_DOUBLE_EQ(state.rotation, 22.5);
    EXPECT_DOUBLE_EQ(state.opacity, 0.25);
}

// Frame k depends on k alone: the same frames in any order, however the moving layers went before
// (the player redraws only where they were and are), and a looping movie starts again.
TEST_F(MoviePlayerTest, FramesDependOnTheirNumberAlone)
{
    // Combines a gradient fill, a turning and fading ellipse, a sliding rect, a sliding hole and a
    // still rect, so each kind of change can leave traces.
    const std::string strMovie = Movie("<fill from=\"#000000\" to=\"#ffffff\"/>"
                                       "<ellipse x=\"10\" y=\"10\" width=\"20\" height=\"20\" color=\"#ff8000\">"
                                       "<key t=\"0\" rotation=\"0\" opacity=\"0.2\"/><key t=\"2\" rotation=\"180\"/>"
                                       "</ellipse>"
                                       "<rect x=\"0\" y=\"30\" width=\"8\" height=\"8\" color=\"#00ff00\">"
                                       "<key t=\"0\" x=\"0\"/><key t=\"2\" x=\"56\"/></rect>"
                                       "<hole x=\"0\" y=\"0\" width=\"6\" height=\"6\">"
                                       "<key t=\"0\" y=\"0\"/><key t=\"2\" y=\"40\"/></hole>"
                                       "<rect x=\"20\" y=\"20\" width=\"4\" height=\"20\" color=\"#0000ff\"/>");
    Play(strMovie, 40, 30);
    const std::vector<uint8_t> background = SolidFrame(40, 30, {0, 0, 200});
    // A new player for each call has drawn nothing before, which makes its frame the reference for
    // frame k.
    auto fresh = [&](int k) {
        CMoviePlayer other;
        std::string strError;
        EXPECT_TRUE(other.Load(strMovie, strError) && other.Prepare(40, 30, strError)) << strError;
        std::vector<uint8_t> pixels(40 * 30 * 4);
        other.RenderFrame(k / 10.0, background.data(), pixels.data());
        return pixels;
    };
    // The order jumps back and repeats 7, so anything m_player keeps from earlier frames would
    // show up as a difference.
    for (int k : {7, 3, 15, 16, 0, 19, 7})
        EXPECT_EQ(Render(k, &background).pixels, fresh(k)) << "frame " << k;
    EXPECT_EQ(Render(27, &background).pixels, fresh(7)); // 2.7 s of a 2-second loop is 0.7 s
}

// The same picture comes out bottom-up at 3 bytes a pixel when the caller's frames are so.
TEST_F(MoviePlayerTest, FramesComeInTheCallersRowOrderAndPixelSize)
{
    // A 16 x 12 frame of the 64 x 48 stage scales both ways by 0.25. The hole covers rows 0..2,
    // and the half-opaque rect covers x 0..7 of row 0.
    Play(Movie("<fill color=\"#ff0000\"/><hole x=\"0\" y=\"0\" width=\"64\" height=\"12\"/>"
               "<rect x=\"0\" y=\"0\" width=\"32\" height=\"4\" color=\"#00ff00\" opacity=\"0.5\"/>"),
         16, 12);
    std::vector<uint8_t> background = SolidFrame(16, 12, {90, 0, 0});
    for (size_t i = 0; i < 16 * 4; ++i) // the top row of the top-down background is brighter
        background[i] = i % 4 == 0 ? 250 : background[i];
    const Frame topDown = Render(0, &background);
    std::vector<uint8_t> background24(16 * 12 * 3), frame24(background24.size());
    // Builds the background bottom-up with 3 bytes a pixel: row y moves to row 11 - y, and the
    // alpha byte is dropped.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            std::memcpy(&background24[(size_t(11 - y) * 16 + size_t(x)) * 3],
                        &background[(size_t(y) * 16 + size_t(x)) * 4], 3);
    // {3, true} asks for 3-byte pixels in bottom-up rows, the layout background24 was built in.
    m_player.RenderFrame(0, background24.data(), frame24.data(), {3, true});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            // Row 11 - y of the bottom-up frame must equal row y of the top-down one.
            const uint8_t* p = &frame24[(size_t(11 - y) * 16 + size_t(x)) * 3];
            EXPECT_EQ((Bgr{p[0], p[1], p[2]}), topDown.At(x, y)) << x << "," << y;
        }
    // (12, 0) is in the hole and right of the 8-wide rect, so it shows the brightened top row:
    // blue 250.
    EXPECT_EQ(topDown.At(12, 0), (Bgr{250, 0, 0})); // through the hole
    // (3, 0) has the rect at opacity 0.5 over the hole: green 255 * 0.5 is about 128.
    EXPECT_NEAR(topDown.At(3, 0).g, 128, 1);        // half the green over it
    // Row 5 is below the hole's three rows, so it shows the red fill.
    EXPECT_EQ(topDown.At(3, 5), (Bgr{0, 0, 255}));
}

// The movie steps at its own rate; one that does not loop holds its last picture.
TEST_F(MoviePlayerTest, MovieTimeStepsAtTheMoviesRate)
{
    // An empty movie at 12 fps lasting 2 s that does not loop.
    Play(Movie("", "fps=\"12\" duration=\"2\" loop=\"false\""), 8, 8);
    const struct {
        double seconds, movieTime;
    } cases[] = {{0, 0}, {1.0 / 12, 1.0 / 12}, {0.1, 1.0 / 12}, {1.0 / 24, 0}, {3, 2}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(m_player.MovieTime(c.seconds), c.movieTime) << c.seconds;
}

// Credits scroll from below the stage to above it over the movie's duration.
TEST_F(MoviePlayerTest, ScrollingTextCrossesTheStage)
{
    Play(Movie("<text x=\"0\" y=\"0\" width=\"64\" height=\"10\" size=\"12\" color=\"#ffffff\" scroll=\"up\">"
               "\xE2\x96\x88</text>",
               "fps=\"10\" duration=\"2\" loop=\"false\""),
         64, 48);
    // Counts the rows of column 32 whose red is above 128.
    const auto lit = [](const Frame& frame) {
        int n = 0;
        for (int y = 0; y < frame.height; ++y)
            n += frame.At(32, y).r > 128;
        return n;
    };
    // At 0 s the text is below the stage and at 2 s above it, so nothing is lit; at 1 s it is in
    // view.
    EXPECT_EQ(lit(Render(0)), 0);
    EXPECT_GT(lit(Render(10)), 5);
    EXPECT_EQ(lit(Render(20)), 0);
    const Frame rising = Render(10);
    // Finds the topmost lit row at 1 s. At 1.2 s a row 4 pixels higher must be lit if the text
    // moved up.
    int top = 0;
    while (top < 48 && rising.At(32, top).r < 128)
        ++top;
    const Frame later = Render(12);
    EXPECT_GT(later.At(32, std::max(top - 4, 0)).r, 128) << "the text moved up";
}

// A text keeps its letters' shape on a display of the frame's pixel shape, on one line as on the
// stage: its ink is as wide as the stage's, fitted to the frame across and then to the pixels' width.
TEST_F(MoviePlayerTest, TextsKeepTheirLettersShapeOnTheFramesPixels)
{
    const std::string strMovie =
        m_folder
            .Write("title.xml", "<movie width=\"384\" height=\"288\" fps=\"10\" duration=\"2\">"
                                "<text x=\"12\" y=\"100\" width=\"360\" height=\"88\" size=\"28\" "
                                "color=\"#ffffff\">Sommer am See 2026</text></movie>")
            .string();
    // The lit pixels' box: width and height.
    const auto ink = [](const Frame& frame) {
        // With nothing lit, the result is (-width, -height), which fails every check below.
        int left = frame.width, right = -1, top = frame.height, bottom = -1;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (frame.At(x, y).r > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return std::pair{right - left + 1, bottom - top + 1};
    };
    std::string strError;
    ASSERT_TRUE(m_player.Load(strMovie, strError)) << strError;
    ASSERT_TRUE(m_player.Prepare(384, 288, strError)) << strError;
    // The reference ink, with the frame the same size as the stage and no pixel aspect set yet.
    const auto [nStageWidth, nStageHeight] = ink(Render(0));
    struct Case {
        const char* pszName;
        int nWidth;
        double dPixelAspect;
        // The expected ink width is the stage ink times this factor, within 2% of the stage ink.
        // For the 512-wide video file, 512 / 384 * 0.75 = 1, the same width as on the stage.
        double dWidthFactor; // of the ink on the stage
    } cases[] = {
        {"fitted with the stage", 360, 0, 360.0 / 384},   {"4:3 DVD", 360, 16.0 / 15, 360.0 / 384},
        {"16:9 DVD", 360, 64.0 / 45, 360.0 / 384 * 0.75}, {"4:3 SVCD", 240, 1.6, 240.0 / 384},
        {"16:9 video file", 512, 1, 512.0 / 384 * 0.75},
    };
    for (const Case& c : cases) {
        // Set before Prepare, since each case prepares again for its own frame width.
        m_player.SetPixelAspect(c.dPixelAspect);
        ASSERT_TRUE(m_player.Prepare(c.nWidth, 288, strError)) << strError;
        const auto [nWidth, nHeight] = ink(Render(0));
        EXPECT_NEAR(nWidth, nStageWidth * c.dWidthFactor, nStageWidth * 0.02) << c.pszName;
        EXPECT_NEAR(nHeight, nStageHeight, 2) << c.pszName << ": one line as on the stage";
    }
}

TEST_F(MoviePlayerTest, PicturesComeFromTheMoviesFolderOrThePreparedOnes)
{
    const std::string strMovie = Movie("<picture x=\"0\" y=\"0\" width=\"64\" height=\"48\" prepared=\"A01_01.JPG\"/>");
    Play(strMovie, 16, 12);
    const std::vector<uint8_t> background = SolidFrame(16, 12, {1, 2, 3});
    // A missing prepared picture does not make Prepare fail.
    EXPECT_EQ(Render(0, &background).At(8, 6), (Bgr{1, 2, 3})) << "a missing prepared picture draws nothing";

    CMoviePlayer player;
    std::string strError;
    ASSERT_TRUE(player.Load(Movie("<picture x=\"0\" y=\"0\" width=\"8\" height=\"8\" src=\"gone.png\"/>"), strError));
    // A missing src picture fails Prepare, and the error names the file.
    EXPECT_FALSE(player.Prepare(16, 12, strError));
    EXPECT_NE(strError.find("gone.png"), std::string::npos) << strError;
    // A zero frame width is refused.
    EXPECT_FALSE(player.Prepare(0, 12, strError));
}

TEST_F(MoviePlayerTest, AMovieNamedByItsBareFileNameFindsItsPicturesBesideIt)
{
    ASSERT_TRUE(testsupport::SolidPicture(8, 8, {200, 0, 0}).Save((m_folder / "red.png").c_str(), CXIMAGE_FORMAT_PNG));
    const std::string strMovie = Movie("<picture x=\"0\" y=\"0\" width=\"64\" height=\"48\" src=\"red.png\"/>");
    const std::filesystem::path before = std::filesystem::current_path();
    // From the scratch folder the bare name opens the movie, and red.png must be found beside the
    // movie.
    std::filesystem::current_path(m_folder.Path());
    CMoviePlayer player;
    std::string strError;
    const bool bLoaded =
        player.Load(std::filesystem::path(strMovie).filename().string(), strError) && player.Prepare(16, 12, strError);
    // The working folder is restored before the ASSERT, which could return early and leave the
    // folder changed for later tests.
    std::filesystem::current_path(before);
    ASSERT_TRUE(bLoaded) << strError;
}

} // namespace
