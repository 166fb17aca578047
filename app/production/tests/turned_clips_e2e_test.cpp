// Phone clips stored lying on their side with a turn in the display matrix (0, 90, 180 and 270
// degrees, H.264 and HEVC), each an upright picture whose top three quarters are white: on a DVD, a
// Blu-ray folder, a video file and the clip's thumbnail and size, every clip stands upright and
// narrow, its white part on top. ffmpeg's own turning of the stored pictures makes the fixtures, so
// that the clips are turned as a player turns them.
#include "video_album_fixture.h"

#include "production/job_thread.h"
#include "production/video_job.h"

#include "korrin/output_profile.h"

#include <algorithm>

namespace fs = std::filesystem;
using jobtest::RecordingPrompter;
using testsupport::Ffmpeg;
using testsupport::PixelBox;
using testsupport::RunTool;

namespace {

constexpr double kClipSeconds = 0.5;
constexpr int kShownWidth = 180, kShownHeight = 320; // the upright picture
constexpr double kWhiteShare = 0.75;                 // of its height, from the top

struct TurnedClip {
    const char* pszName;
    int nTurn;              // the display matrix's turn, counter-clockwise as ffmpeg's "rotate" tag takes it
    const char* pszStoring; // the filter that lays the upright picture down as the clip stores it
    std::vector<std::string> codec;
};

const std::vector<std::string> kH264 = {"-c:v", "libx264", "-pix_fmt", "yuv420p"};
const std::vector<std::string> kHevc = {"-c:v",         "libx265",         "-preset", "ultrafast",
                                        "-x265-params", "log-level=error", "-tag:v",  "hvc1"};

const std::vector<TurnedClip>& Clips()
{
    static const std::vector<TurnedClip> clips = {
        {"h264-0.mp4", 0, "null", kH264},
        {"h264-90.mp4", 90, "transpose=clock", kH264},
        {"h264-180.mp4", 180, "hflip,vflip", kH264},
        {"h264-270.mp4", 270, "transpose=cclock", kH264},
        {"hevc-0.mp4", 0, "null", kHevc},
        {"hevc-90.mp4", 90, "transpose=clock", kHevc},
        {"hevc-180.mp4", 180, "hflip,vflip", kHevc},
        {"hevc-270.mp4", 270, "transpose=cclock", kHevc},
    };
    return clips;
}

// Each clip encoded lying as stored, then its stream copied with the turn written beside it.
const fs::path& ClipFolder()
{
    static const fs::path dir = [] {
        const fs::path folder = testsupport::SharedScratchFolder() / "turned-clips";
        fs::create_directories(folder);
        const std::string strUpright =
            "color=c=white:rate=25:size=" + std::to_string(kShownWidth) + "x" + std::to_string(kShownHeight) +
            ",drawbox=x=0:y=" + std::to_string(int(kShownHeight * kWhiteShare)) + ":w=iw:h=ih:color=black:t=fill";
        for (const TurnedClip& clip : Clips()) {
            std::vector<std::string> args = {
                "-f", "lavfi", "-i", strUpright + "," + clip.pszStoring, "-t", std::to_string(kClipSeconds)};
            args.insert(args.end(), clip.codec.begin(), clip.codec.end());
            const fs::path lying = Ffmpeg(folder / ("lying-" + std::string(clip.pszName)), args);
            const testsupport::ToolRun turn =
                RunTool({"ffmpeg", "-v", "error", "-y", "-i", lying.string(), "-c", "copy", "-metadata:s:v:0",
                         "rotate=" + std::to_string(clip.nTurn), (folder / clip.pszName).string()});
            if (turn.exitCode != 0)
                throw std::runtime_error("ffmpeg could not tag " + std::string(clip.pszName) + ": " + turn.errors);
        }
        return folder;
    }();
    return dir;
}

// The white part of a clip as shown within a picture of nFrameHeight rows (the clip filling its
// height): at the top, as wide as the upright picture's shape gives, three quarters of the height.
void ExpectUpright(const PixelBox& box, double dSampleAspect, int nFrameHeight, const std::string& strWhere)
{
    ASSERT_GT(box.height, 0) << strWhere;
    EXPECT_LE(box.top, nFrameHeight / 50) << strWhere << ": the white part is not on top";
    EXPECT_NEAR(double(box.height) / nFrameHeight, kWhiteShare, 0.02) << strWhere;
    const double dShown = box.width * dSampleAspect / box.height;
    EXPECT_NEAR(dShown / (kShownWidth / (kShownHeight * kWhiteShare)), 1.0, 0.03)
        << strWhere << ": " << box.width << " x " << box.height << " pixels";
}

class TurnedClips : public jobtest::VideoAlbumFixture<::testing::Test> {
protected:
    void SetUp() override
    {
        OpenProject(0);
        _PROJECT_OPTIONS_DATA& options = *m_project.GetOptionsData();
        options.optTVData.nCorrection = 2; // 16:9
        options.optTVData.bCropEnable = 0;
        std::vector<fs::path> clips;
        for (const TurnedClip& clip : Clips())
            clips.push_back(ClipFolder() / clip.pszName);
        m_pAlbum = AddClipAlbum(clips);
        ASSERT_FALSE(HasFailure());
        TheJobControl().Begin(0);
    }

    // Each clip's white part in the middle of its time on the output's picture stream.
    void ExpectEachUpright(const fs::path& video, double dSampleAspect, int nHeight)
    {
        std::vector<double> middles;
        for (size_t i = 0; i < Clips().size(); ++i)
            middles.push_back((double(i) + 0.5) * kClipSeconds);
        const std::vector<PixelBox> boxes = testsupport::BrightBoxesAt(video, middles);
        ASSERT_EQ(boxes.size(), Clips().size());
        for (size_t i = 0; i < boxes.size(); ++i)
            ExpectUpright(boxes[i], dSampleAspect, nHeight, std::string(Clips()[i].pszName) + " in " + video.string());
    }

    CDVDAlbumMovie* m_pAlbum = nullptr;
    RecordingPrompter m_prompter;
};

// The clip's size is the upright one, and so is its thumbnail: white above black, with bars at its
// sides.
TEST_F(TurnedClips, EachClipsSizeAndThumbnailStandUpright)
{
    ASSERT_EQ(m_pAlbum->Get_nVideoItemCount(), int(Clips().size()));
    for (size_t i = 0; i < Clips().size(); ++i) {
        const _DV_LIST_ITEM_DATA& clip = *m_pAlbum->Get_pVideoItemData(int(i));
        SCOPED_TRACE(Clips()[i].pszName);
        EXPECT_EQ(clip.videoFormat.biWidth, kShownWidth);
        EXPECT_EQ(std::abs(clip.videoFormat.biHeight), kShownHeight);
        const int nWidth = clip.nThumbnailWidth, nHeight = clip.nThumbnailHeight;
        const size_t cbRow = (size_t(nWidth) * 3 + 3) & ~size_t(3);
        ASSERT_GT(nWidth, 0);
        ASSERT_GE(clip.thumbnailBits.size(), cbRow * size_t(nHeight));
        // Bottom-up rows: the thumbnail's top row is the last.
        auto grey = [&](int x, int y) {
            return clip.thumbnailBits[cbRow * size_t(nHeight - 1 - y) + size_t(x) * 3 + 1];
        };
        EXPECT_GT(grey(nWidth / 2, 2), 200) << "top";
        EXPECT_LT(grey(nWidth / 2, nHeight - 3), 50) << "bottom";
        EXPECT_LT(grey(nWidth / 10, nHeight / 4), 50) << "a bar at the side";
    }
}

TEST_F(TurnedClips, StandUprightOnADvd)
{
    const std::string strMusic = testsupport::MakeTone(m_folder / "music.wav", 1, 44100, 2, 330).string();
    m_project.GetOrbelleBackgroundMusic().push_back(strMusic);
    UseTestMenu(1);
    DVDJobSettings settings;
    settings.pMenu = &m_menu;
    settings.strProgramFolder = testsupport::BinDir().string();
    settings.strIsoPath = (m_folder / "disc.iso").string();
    CDVDJob job(m_project, TheJobControl(), m_prompter, std::move(settings));
    ASSERT_EQ(job.DVDJobThread(), 0) << (m_prompter.errors.empty() ? "" : m_prompter.errors[0]);
    // NTSC 16:9: 720 x 480 shown as 853 x 480.
    ExpectEachUpright(m_pAlbum->Get_strEncodeFileAllName() + ".mpg", (16.0 / 9) / (720.0 / 480), 480);
}

TEST_F(TurnedClips, StandUprightInAVideoFile)
{
    CAVOutputProfile* pProfile = nullptr;
    const std::vector<std::string> files = MakeMovieFiles(m_prompter, pProfile);
    ASSERT_EQ(files.size(), 1u);
    ExpectEachUpright(files[0], 1.0, pProfile->Get_nVideoHeight());
}

TEST_F(TurnedClips, StandUprightInABlurayFolder)
{
    CAVOutputProfileBlueRay bluray;
    m_project.Set_pProfileBlueRay(&bluray);
    fs::create_directories(m_folder / "tools");
    jobtest::FakeTool tool(m_folder / "tools", "tsMuxeR",
                           "exec '" + (testsupport::BinDir() / "gnu" / "tsMuxeR").string() + "' \"$@\"\n");
    VideoJobSettings settings;
    settings.strProgramFolder = testsupport::BinDir().string();
    settings.bBluray = true;
    CVideoJob job(m_project, TheJobControl(), m_prompter, std::move(settings));
    ASSERT_EQ(RunJobThread([&job] { return job.VideoJobThread(); }), 0) << job.GetEndText();
    // 1440 x 1080 shown at 16:9.
    ExpectEachUpright(fs::path(job.GetBlurayFolder()) / "BDMV/STREAM/00000.m2ts", (16.0 / 9) / (1440.0 / 1080), 1080);
    bluray.Reset();
}

} // namespace
