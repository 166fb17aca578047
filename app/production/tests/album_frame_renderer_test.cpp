#include "production/album_frame_renderer.h"

#include "core/signals.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "shellcore/transition_catalogue.h"
#include "testsupport/locations.h"
#include "testsupport/pictures.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kFps = 25;

// What the reader of the stream does: read it all, set the stop event once it has read a number of
// frames (and read on to the end), or close its end then.
struct ReaderEnd {
    enum class Action { ReadAll, Stop, GoAway } action = Action::ReadAll;
    size_t nAfterFrames = 0;
};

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
        auto* pPhoto = new CDVDImage(nullptr);
        pPhoto->Put_strPathName(path.string());
        pPhoto->Set_nPanZoom(nPanZoom, nullptr);
        pPhoto->Set_strTransName(strTransition);
        m_album->AddDVDImage(pPhoto);
        m_album->Set_nOneDuration(i, nOne);
        m_album->Set_nTwoDuration(i, nTwo);
    }

    // The display name of the catalogue's transition at an index.
    static std::string Transition(size_t nIndex) { return GetTransitionList().at(nIndex).strName; }

    // A small stream (or, with bDisc, the DVD job's 720 x 576 one).
    Rendered Render(int nWorkers, ReaderEnd end = {}, bool bDisc = false, Output output = Output::AtStart)
    {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        CAlbumFrameRenderer renderer(1);
        renderer.SetOutputFormat(bDisc ? 720 : 160, bDisc ? 576 : 128, 1);
        renderer.SetWorkSize(bDisc ? 768 : 160, bDisc ? 576 : 128);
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
    const Rendered later = Render(4, {}, false, Output::Later);
    EXPECT_TRUE(later.bDone);
    EXPECT_TRUE(later.bComplete);
    EXPECT_TRUE(later.strStream == Render(4).strStream);

    const Rendered never = Render(4, {}, false, Output::Never);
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
    const Rendered rendered = Render(2, {}, true);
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
