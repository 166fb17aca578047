#include "production/album_frame_renderer.h"

#include "core/signals.h"
#include "korrin/album_image.h"
#include "korrin/data_folder.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "shellcore/transition_catalogue.h"
#include "testsupport/file_bytes.h"
#include "testsupport/locations.h"
#include "testsupport/pictures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr int kFps = 25;

// What the reader of the stream does: read it all, set the stop event once it has read a number of
// frames (and read on to the end), or close its end then.
struct ReaderEnd {
    enum class Action { ReadAll, Stop, GoAway } action = Action::ReadAll;
    size_t nAfterFrames = 0;
};

// The stream's size and the work size of its photos.
struct Shape {
    int nOutputWidth, nOutputHeight, nWorkWidth, nWorkHeight;
};
constexpr Shape kSmall{160, 128, 160, 128};
constexpr Shape kPalDvd{720, 576, 768, 576}; // the DVD job's
struct DiscShape {
    const char* pszName;
    Shape shape;
};
constexpr DiscShape kFourThreeAndWide[] = {{"4:3 DVD", kPalDvd}, {"16:9 DVD", {720, 576, 1024, 576}}};

// How the renderer gets its output: at the start, later through its callback (once the test has
// returned from Start), or never (the callback has none).
enum class Output { AtStart, Later, Never };

struct Rendered {
    std::string strStream;
    uint32_t nFrames = 0; // the renderer's count of slide frames written
    bool bDone = false;
    bool bComplete = false; // what the renderer says of the stream
};

size_t CountFrames(const std::string& strStream)
{
    size_t nFrames = 0;
    for (size_t pos = strStream.find("FRAME\n"); pos != std::string::npos; pos = strStream.find("FRAME\n", pos + 1))
        ++nFrames;
    return nFrames;
}

// Renders an album of the project into a pipe that a reader thread drains.
class AlbumFrameRenderer : public ::testing::Test {
public: // the table of albums fills the album through the fixture
    void SetUp() override
    {
        IgnoreSigPipe(); // a reader that goes away makes the renderer's writes fail, not kill the test
        LoadBuiltinTransitions();
        m_project.Set_bPAL(1);
        m_project.GetOptionsData()->optTVData.bCropEnable = 0;
        m_album = m_project.AllocImageAlbum();
        m_project.AddAlbum(m_album);
        m_album->Set_clrBackground(0x000000FF);
    }
    void TearDown() override { FreeTransitionList(); }

    // A photo of the album: a picture with a gradient and a block, so that moves and blends show, or
    // (bMissing) a path where no file is.
    void AddPhoto(int nOne, int nTwo, int nPanZoom = -1, const std::string& strTransition = "", bool bMissing = false)
    {
        const int i = m_album->Get_nSlideCount();
        const std::filesystem::path path = m_folder / ("photo" + std::to_string(i) + ".jpg");
        if (!bMissing) {
            const CxImage picture = testsupport::MakePicture(320, 240, [i](int x, int y) {
                const bool bBlock = x > 100 + 20 * i && x < 180 && y > 60 && y < 140;
                return testsupport::Rgb{static_cast<uint8_t>(bBlock ? 250 : x * 255 / 320),
                                        static_cast<uint8_t>(y * 255 / 240), static_cast<uint8_t>(60 * i)};
            });
            ASSERT_TRUE(picture.Save(path.c_str(), CXIMAGE_FORMAT_JPG));
        }
        AddSlide(path, nOne, nTwo, nPanZoom, strTransition);
    }
    // The photo at the path as the album's next slide.
    void AddSlide(const fs::path& path, int nOne, int nTwo, int nPanZoom = -1, const std::string& strTransition = "")
    {
        const int i = m_album->Get_nSlideCount();
        auto* pPhoto = new CDVDImage(nullptr);
        pPhoto->Put_strPathName(path.string());
        pPhoto->Set_nPanZoom(nPanZoom, nullptr);
        pPhoto->Set_strTransName(strTransition);
        m_album->AddDVDImage(pPhoto);
        m_album->Set_nOneDuration(i, nOne);
        m_album->Set_nTwoDuration(i, nTwo);
    }

    // The album in the Frame theme, without its title and credit.
    void UseFrameThemeAlone()
    {
        ASSERT_GE(LoadAlbumThemes(m_project, testsupport::BinDir().string()), 1);
        m_album->SetAlbumTheme(m_project.GetThemeByName("Frame"));
        m_album->GetThemeTitle().bEnabled = 0;
        m_album->GetThemeCredit().bEnabled = 0;
    }

    // The display name of the catalogue's transition at an index.
    static std::string Transition(size_t nIndex) { return GetTransitionList().at(nIndex).strName; }

    Rendered Render(int nWorkers, ReaderEnd end = {}, const Shape& shape = kSmall, Output output = Output::AtStart)
    {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        CAlbumFrameRenderer renderer(1);
        renderer.SetOutputFormat(shape.nOutputWidth, shape.nOutputHeight, 1);
        renderer.SetWorkSize(shape.nWorkWidth, shape.nWorkHeight);
        renderer.SetWorkerCount(nWorkers);
        renderer.SetProgramFolder(testsupport::BinDir().string());
        CEvent stop, done;
        Rendered rendered;
        std::thread reader([&] {
            char buffer[1 << 16];
            for (;;) {
                if (end.action != ReaderEnd::Action::ReadAll && CountFrames(rendered.strStream) >= end.nAfterFrames) {
                    if (end.action == ReaderEnd::Action::GoAway)
                        break;
                    stop.Set();
                }
                const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
                if (n <= 0)
                    break;
                rendered.strStream.append(buffer, static_cast<size_t>(n));
            }
            ::close(fds[0]);
        });
        AlbumRenderStartParam param;
        param.pAlbum = m_album;
        param.hStopEvent = &stop;
        param.hDoneEvent = &done;
        CEvent started;
        if (output == Output::AtStart) {
            param.hOutput = fds[1];
        } else {
            param.fnOpenOutput = [&] {
                started.Wait();
                if (output == Output::Later)
                    return fds[1];
                ::close(fds[1]);
                return -1;
            };
        }
        EXPECT_EQ(renderer.Start(param), 1);
        started.Set();
        rendered.bDone = done.Wait(60000);
        renderer.Join();
        reader.join();
        uint32_t nMilliseconds = 0;
        renderer.GetProgress(rendered.nFrames, nMilliseconds);
        rendered.bComplete = renderer.IsComplete();
        return rendered;
    }

    // The album in pieces cut at the frames given, each written to a file of its own: their streams.
    std::vector<std::string> RenderPieces(const std::vector<uint64_t>& starts, int nWorkers, bool& bComplete,
                                          std::vector<std::string>& unreadable,
                                          std::vector<std::string>* pWarnings = nullptr)
    {
        CAlbumFrameRenderer renderer(1);
        renderer.SetOutputFormat(160, 128, 1);
        renderer.SetWorkSize(160, 128);
        renderer.SetWorkerCount(nWorkers);
        CEvent stop, done;
        AlbumRenderStartParam param;
        param.pAlbum = m_album;
        param.hStopEvent = &stop;
        param.hDoneEvent = &done;
        param.pieceStarts = starts;
        const auto PiecePath = [this](size_t i) { return m_folder / ("piece" + std::to_string(i) + ".y4m"); };
        param.fnOpenPiece = [&](size_t i) {
            return ::open(PiecePath(i).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        };
        EXPECT_EQ(renderer.Start(param), 1);
        EXPECT_TRUE(done.Wait(60000));
        renderer.Join();
        bComplete = renderer.IsComplete();
        unreadable = renderer.GetUnreadablePhotos();
        if (pWarnings)
            *pWarnings = renderer.GetWarnings();
        std::vector<std::string> pieces;
        for (size_t i = 0; i <= starts.size(); ++i)
            pieces.push_back(testsupport::ReadText(PiecePath(i)));
        return pieces;
    }

    testsupport::ScratchFolder m_folder;
    CDVDProject m_project;
    CDVDAlbumImage* m_album = nullptr;
};

} // namespace

// Frames are drawn side by side but written in order: any number of workers gives the stream of one.
TEST_F(AlbumFrameRenderer, TheStreamIsTheSameWhateverTheNumberOfWorkers)
{
    struct Case {
        const char* pszName;
        std::function<void(AlbumFrameRenderer&)> fnAlbum;
    };
    const Case cases[] = {
        {"moving photos with transitions",
         [](AlbumFrameRenderer& t) {
             t.AddPhoto(1, 1, 3, Transition(1));
             t.AddPhoto(1, 2, 5, Transition(18));
             t.AddPhoto(2, 1, 8, Transition(40));
         }},
        {"still photos",
         [](AlbumFrameRenderer& t) {
             t.m_album->Set_bAutoPanZoom(0);
             t.AddPhoto(1, 2, -1, Transition(1));
             t.AddPhoto(1, 2, -1, Transition(3));
         }},
        {"an unreadable photo between two others",
         [](AlbumFrameRenderer& t) {
             t.AddPhoto(1, 1, 4, Transition(1));
             t.AddPhoto(1, 1, 6, Transition(20), true);
             t.AddPhoto(1, 1, 7, Transition(31));
         }},
        {"photos without transition time",
         [](AlbumFrameRenderer& t) {
             t.AddPhoto(0, 1, 2, Transition(1));
             t.AddPhoto(0, 2, 9, Transition(1));
         }},
        {"no photos", [](AlbumFrameRenderer&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_album->FreeAllDVDImage();
        m_album->Set_bAutoPanZoom(1);
        c.fnAlbum(*this);
        const Rendered one = Render(1);
        ASSERT_TRUE(one.bDone);
        EXPECT_TRUE(one.bComplete);
        EXPECT_EQ(CountFrames(one.strStream), CAlbumFrameRenderer::GetAlbumFrameCount(*m_album));
        for (const int nWorkers : {3, 8}) {
            const Rendered many = Render(nWorkers);
            EXPECT_TRUE(many.bDone);
            EXPECT_TRUE(many.strStream == one.strStream) << nWorkers << " workers";
        }
    }
}

// A stop ends the render after a few more frames; what was written is the start of the whole stream.
TEST_F(AlbumFrameRenderer, AStopInTheMiddleEndsTheStreamEarly)
{
    for (int i = 0; i < 4; ++i)
        AddPhoto(1, 2, 3 + i, Transition(1));
    const Rendered whole = Render(4);
    const Rendered stopped = Render(4, {ReaderEnd::Action::Stop, 10});
    EXPECT_TRUE(stopped.bDone);
    EXPECT_FALSE(stopped.bComplete);
    EXPECT_LT(CountFrames(stopped.strStream), CountFrames(whole.strStream) / 2);
    EXPECT_EQ(stopped.nFrames, CountFrames(stopped.strStream));
    EXPECT_EQ(whole.strStream.compare(0, stopped.strStream.size(), stopped.strStream), 0);
}

TEST_F(AlbumFrameRenderer, AReaderThatGoesAwayEndsTheRender)
{
    for (int i = 0; i < 4; ++i)
        AddPhoto(1, 2, 3 + i, Transition(1));
    const Rendered rendered = Render(4, {ReaderEnd::Action::GoAway, 5});
    EXPECT_TRUE(rendered.bDone);
    EXPECT_FALSE(rendered.bComplete);
    EXPECT_LT(rendered.nFrames, CAlbumFrameRenderer::GetAlbumFrameCount(*m_album));
}

// The encoder may still be starting when the renderer starts: it opens the output once its first
// frames are under way.
TEST_F(AlbumFrameRenderer, AnOutputThatComesLaterGetsTheWholeStream)
{
    for (int i = 0; i < 2; ++i)
        AddPhoto(1, 1, 3 + i, Transition(1));
    const Rendered later = Render(4, {}, kSmall, Output::Later);
    EXPECT_TRUE(later.bDone);
    EXPECT_TRUE(later.bComplete);
    EXPECT_TRUE(later.strStream == Render(4).strStream);

    const Rendered never = Render(4, {}, kSmall, Output::Never);
    EXPECT_TRUE(never.bDone);
    EXPECT_FALSE(never.bComplete);
    EXPECT_EQ(never.nFrames, 0u);
    EXPECT_TRUE(never.strStream.empty());
}

TEST_F(AlbumFrameRenderer, AnAlbumWithoutPhotosShowsFifteenSecondsOfItsPicture)
{
    EXPECT_EQ(CAlbumFrameRenderer::GetAlbumFrameCount(*m_album), 15u * kFps);
    const Rendered rendered = Render(2);
    EXPECT_EQ(CountFrames(rendered.strStream), 15u * kFps);
    EXPECT_EQ(rendered.strStream.rfind("YUV4MPEG2 W160 H128 ", 0), 0u) << rendered.strStream.substr(0, 60);
}

TEST_F(AlbumFrameRenderer, PhotosThatCannotBeReadKeepTheirTimeInTheBackgroundColour)
{
    AddPhoto(0, 1, -1, "", true); // the first without a transition
    AddPhoto(1, 1, -1, "", true);
    EXPECT_EQ(CAlbumFrameRenderer::GetAlbumFrameCount(*m_album), 3u * kFps);
    const Rendered rendered = Render(2, {}, kPalDvd);
    EXPECT_EQ(CountFrames(rendered.strStream), 3u * kFps);
    // Pure red (the album's background) has a luma of 81 in studio range: the first frame's centre.
    const std::string& s = rendered.strStream;
    EXPECT_NEAR(static_cast<unsigned char>(s[s.find("FRAME\n") + 6 + 288 * 720 + 360]), 81, 2);
}

TEST_F(AlbumFrameRenderer, WithoutOutputNothingIsWrittenAndTheDoneEventIsSet)
{
    CAlbumFrameRenderer renderer(1);
    CEvent done;
    AlbumRenderStartParam param;
    param.pAlbum = m_album;
    param.hDoneEvent = &done;
    EXPECT_EQ(renderer.Start(param), 1);
    EXPECT_TRUE(done.Wait(5000));
}

// Pieces drawn side by side are the stream cut at their frames, each with its own header: wherever
// the cut falls, in a photo's transition, at its start or in its still frames.
TEST_F(AlbumFrameRenderer, PiecesAreTheStreamCutAtTheirFrames)
{
    AddPhoto(1, 1, 3, Transition(1));
    AddPhoto(1, 2, 5, Transition(18), true);
    AddPhoto(2, 1, 8, Transition(40));
    AddPhoto(0, 1, 0, Transition(1));
    const std::string whole = Render(1).strStream;
    const std::string strHeader = whole.substr(0, whole.find("FRAME\n"));
    ASSERT_EQ(CountFrames(whole), 225u);
    // With one worker a piece, or two.
    for (const int nWorkers : {1, 10}) {
        SCOPED_TRACE(std::to_string(nWorkers) + " workers");
        bool bComplete = false;
        std::vector<std::string> unreadable;
        const std::vector<std::string> pieces = RenderPieces({10, 50, 137, 200}, nWorkers, bComplete, unreadable);
        EXPECT_TRUE(bComplete);
        EXPECT_EQ(unreadable, std::vector<std::string>{(m_folder / "photo1.jpg").string()});
        std::string joined = strHeader;
        for (const std::string& piece : pieces) {
            ASSERT_EQ(piece.rfind(strHeader, 0), 0u);
            joined += piece.substr(strHeader.size());
        }
        EXPECT_TRUE(joined == whole);
    }
}

// A transition name the catalogue lacks (a project from another machine) is replaced at random, and
// named once for the album; an empty name is the project's own wish for a random one.
TEST_F(AlbumFrameRenderer, TransitionNamesTheCatalogueLacksAreNamedOnce)
{
    AddPhoto(1, 1, 3, Transition(1));
    AddPhoto(1, 1, 3, "Sparkle Swirl");
    AddPhoto(1, 1, 3, "");
    AddPhoto(1, 1, 3, "Sparkle Swirl", true);
    AddPhoto(1, 1, 3, "Page Curl");
    bool bComplete = false;
    std::vector<std::string> unreadable, warnings;
    RenderPieces({50}, 1, bComplete, unreadable, &warnings);
    EXPECT_TRUE(bComplete);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "The photo " + (m_folder / "photo3.jpg").string() +
                                " cannot be read; its slide shows the background colour.",
                            "There is no transition \"Sparkle Swirl\"; a transition chosen at random takes its place.",
                            "There is no transition \"Page Curl\"; a transition chosen at random takes its place."}));
}

// A title or credit asked for whose movie cannot be had is named once, as a movie found nowhere or,
// when the album names none, as the title without a movie; the album goes on without it.
TEST_F(AlbumFrameRenderer, TitlesAndCreditsWithoutAMovieAreNamedOnce)
{
    AddPhoto(1, 1);
    ASSERT_GE(LoadAlbumThemes(m_project, testsupport::BinDir().string()), 1);
    m_album->SetAlbumTheme(m_project.GetThemeByName("Frame"));
    const std::string strGone = (m_folder / "gone.xml").string();
    struct Case {
        const char* pszTitle;  // the title's movie; null: the title is not asked for
        const char* pszCredit; // likewise the credit's
        std::vector<std::string> warnings;
    } cases[] = {
        {"", nullptr, {"The title of album \"Album\" names no movie; the album goes without its title."}},
        {nullptr, "", {"The credit of album \"Album\" names no movie; the album goes without its credits."}},
        {"",
         strGone.c_str(),
         {"The title of album \"Album\" names no movie; the album goes without its title.",
          "The credit movie " + strGone + " of album \"Album\" is found nowhere; the album goes without its credits."}},
    };
    m_album->Set_strAlbumName("Album");
    for (const Case& c : cases) {
        for (auto [pText, pszMovie] :
             {std::pair{&m_album->GetThemeTitle(), c.pszTitle}, std::pair{&m_album->GetThemeCredit(), c.pszCredit}}) {
            pText->bEnabled = pszMovie != nullptr;
            pText->nDuration = 1;
            pText->strEffectFile = pszMovie ? pszMovie : "";
        }
        bool bComplete = false;
        std::vector<std::string> unreadable, warnings;
        const std::vector<std::string> pieces = RenderPieces({25}, 1, bComplete, unreadable, &warnings);
        EXPECT_TRUE(bComplete);
        EXPECT_EQ(CountFrames(pieces[0]) + CountFrames(pieces[1]), CAlbumFrameRenderer::GetAlbumFrameCount(*m_album))
            << "the slides alone";
        EXPECT_EQ(warnings, c.warnings);
    }
}

// The title's text shows in its own shape on every disc: on a 16:9 DVD not a third wider than on a
// 4:3 one, on an SVCD on one line and not spaced out. Measured on the frame ffmpeg reads from the
// stream, as wide as the display shows it (the output's pixels are as wide as work width / width).
TEST_F(AlbumFrameRenderer, TheTitlesTextKeepsItsShapeOnEveryDisc)
{
    AddPhoto(0, 1);
    ASSERT_GE(LoadAlbumThemes(m_project, testsupport::BinDir().string()), 1);
    m_album->SetAlbumTheme(m_project.GetThemeByName("Frame")); // titles are drawn in a theme
    _ALBUM_THEME_TEXT& title = m_album->GetThemeTitle();
    title.bEnabled = 1;
    title.nDuration = 2;
    title.strText = "Sommer am See 2026";
    title.clrFont = 0xFFFFFF;
    title.strEffectFile = (testsupport::BinDir() / "title" / "effects" / "fade.xml").string();
    ASSERT_TRUE(m_album->GetAlbumEffect().HasTitleEffect());
    struct Case {
        const char* pszName;
        Shape shape;
    } cases[] = {{"4:3 DVD", kPalDvd}, {"16:9 DVD", {720, 576, 1024, 576}}, {"4:3 SVCD", {480, 576, 768, 576}}};
    double dFirstAspect = 0;
    for (const Case& c : cases) {
        const fs::path stream = m_folder / "title.y4m";
        testsupport::WriteText(stream, Render(2, {}, c.shape).strStream);
        const testsupport::PixelBox box = testsupport::BrightBoxAt(stream, 1.5); // the title faded in
        ASSERT_GT(box.height, 0) << c.pszName;
        EXPECT_LT(box.height, 100) << c.pszName << ": one line";
        const double dAspect = box.width * double(c.shape.nWorkWidth) / c.shape.nOutputWidth / box.height;
        if (dFirstAspect == 0)
            dFirstAspect = dAspect;
        EXPECT_NEAR(dAspect / dFirstAspect, 1.0, 0.03) << c.pszName;
    }
}

// The theme's art keeps its shape on every disc as its texts do: on a 16:9 DVD the Frame theme's round
// light is as round, and its frame as wide for its height, as on a 4:3 one, not a third wider. Measured
// at full light (3 s into the slides) on the frame ffmpeg reads, as wide as the display shows it.
TEST_F(AlbumFrameRenderer, TheThemesArtKeepsItsShapeOnEveryDisc)
{
    AddPhoto(0, 4);
    UseFrameThemeAlone();
    struct Art {
        const char* pszName;
        testsupport::PixelBox within; // rows where only it is bright
    } arts[] = {{"the round light", {0, 20, 720, 50}}, {"the frame's top edge", {0, 81, 720, 6}}};
    std::vector<double> firstAspects;
    for (const DiscShape& c : kFourThreeAndWide) {
        const fs::path stream = m_folder / "slides.y4m";
        testsupport::WriteText(stream, Render(2, {}, c.shape).strStream);
        for (size_t i = 0; i < std::size(arts); ++i) {
            const testsupport::PixelBox box = testsupport::BrightBoxAt(stream, 3.0, arts[i].within);
            ASSERT_GT(box.height, 0) << c.pszName << ", " << arts[i].pszName;
            const double dAspect = box.width * double(c.shape.nWorkWidth) / c.shape.nOutputWidth / box.height;
            if (firstAspects.size() <= i)
                firstAspects.push_back(dAspect);
            EXPECT_NEAR(dAspect / firstAspects[i], 1.0, 0.03) << c.pszName << ", " << arts[i].pszName;
        }
    }
}

// A themed album on a 16:9 DVD shows the whole photo in the theme's window, as on a 4:3 one: a 16:9
// photo's white side bands keep their share of its width there, none of it cut off to keep the
// art's shape. Measured on the middle row of the window, 2 s into the slide, in the luma of the stream.
TEST_F(AlbumFrameRenderer, AThemesWindowShowsTheWholePhotoOnEveryDisc)
{
    const fs::path photo = m_folder / "banded.jpg";
    ASSERT_TRUE(testsupport::MakePicture(1280, 720, [](int x, int) {
                    const uint8_t v = x < 128 || x >= 1152 ? 255 : 128; // bands of a tenth of the width
                    return testsupport::Rgb{v, v, v};
                }).Save(photo.c_str(), CXIMAGE_FORMAT_JPG));
    AddSlide(photo, 0, 4);
    m_album->Set_bAutoPanZoom(0);
    UseFrameThemeAlone();
    double dFirstShownWidth = 0;
    for (const DiscShape& c : kFourThreeAndWide) {
        const std::string strStream = Render(2, {}, c.shape).strStream;
        const int w = c.shape.nOutputWidth, h = c.shape.nOutputHeight;
        const size_t cbFrame = 6 + size_t(w) * h * 3 / 2;
        const size_t row = strStream.find('\n') + 1 + 2 * kFps * cbFrame + 6 + size_t(h / 2) * w;
        ASSERT_LE(row + w, strStream.size()) << c.pszName;
        auto luma = [&](int x) { return static_cast<unsigned char>(strStream[row + size_t(x)]); };
        // The photo is the bright run about the middle (the art's brown and black bars are darker), its
        // bands the whitest at either end.
        int left = w / 2, right = w / 2;
        while (left > 0 && luma(left - 1) >= 100)
            --left;
        while (right < w - 1 && luma(right + 1) >= 100)
            ++right;
        int leftBand = 0, rightBand = 0;
        for (int x = left; x <= right; ++x)
            if (luma(x) >= 180)
                ++(x < w / 2 ? leftBand : rightBand);
        const double dWidth = right - left + 1;
        // As wide as the display shows it (the output's pixels are work width / width wide).
        const double dShownWidth = dWidth * c.shape.nWorkWidth / w;
        if (dFirstShownWidth == 0)
            dFirstShownWidth = dShownWidth;
        EXPECT_NEAR(dShownWidth / dFirstShownWidth, 1.0, 0.05) << c.pszName;
        EXPECT_NEAR(leftBand / dWidth, 0.1, 0.015) << c.pszName;
        EXPECT_NEAR(rightBand / dWidth, 0.1, 0.015) << c.pszName;
    }
}

TEST(AlbumPiecesCut, PiecesStartAtWholeGopsAndShareTheFramesOut)
{
    CDVDProject project;
    project.Set_bPAL(0);
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    const auto AddPhotos = [pAlbum](int nPhotos, int nSeconds) {
        pAlbum->FreeAllDVDImage();
        for (int i = 0; i < nPhotos; ++i) {
            pAlbum->AddDVDImage(new CDVDImage(nullptr));
            pAlbum->Set_nOneDuration(i, 0);
            pAlbum->Set_nTwoDuration(i, nSeconds);
        }
    };
    struct Case {
        int nPhotos, nSeconds, nPieces;
        std::vector<uint64_t> starts; // 30 frames a second, GOPs of 18
    };
    const Case cases[] = {
        {0, 0, 8, {}},                                    // no photos: the no-photos picture
        {1, 1, 8, {}},                                    // 30 frames: under two GOPs
        {1, 2, 1, {}},                                    // one piece asked for
        {1, 2, 8, {18, 36, 54}},                          // 60 frames: four GOPs, the last one short
        {3, 6, 2, {270}},                                 // 540 frames: thirty GOPs
        {2, 5, 3, {90, 198}},                             // 300 frames: seventeen GOPs
        {4, 10, 8, {144, 288, 450, 594, 738, 900, 1044}}, // 1200 frames
    };
    for (const Case& c : cases) {
        AddPhotos(c.nPhotos, c.nSeconds);
        EXPECT_EQ(CAlbumFrameRenderer::CutSlideFrames(*pAlbum, c.nPieces, 18), c.starts)
            << c.nPhotos << " photos of " << c.nSeconds << " s in " << c.nPieces;
    }
}
