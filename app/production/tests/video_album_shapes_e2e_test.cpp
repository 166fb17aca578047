// A video album of the clips people bring (a phone's 16:9 H.264 clip, a camera's PAL DV clip with 4:3
// samples of 16:15, an NTSC MPEG-2 clip with samples of 8:9) on DVDs, SVCDs and in video files of
// either standard and aspect: every title in the output's one standard and size, every clip shown in
// its own display aspect. Read back with ffprobe, lsdvd and frames ffmpeg extracts.
#include "video_album_fixture.h"

#include "production/job_thread.h"
#include "production/video_job.h"

#include "korrin/output_profile.h"

#include <algorithm>

namespace fs = std::filesystem;
using jobtest::RecordingPrompter;
using testsupport::Ffmpeg;
using testsupport::Ffprobe;
using testsupport::RunTool;

namespace {

// Each clip is 1 s of silent white, so that its picture on the output is the white box measured (and
// the album's sound is the timeline's silence).
struct Clip {
    const char* pszName;
    double dDisplayAspect;
};
constexpr Clip kClips[] = {{"phone.mp4", 16.0 / 9}, {"camera.avi", 4.0 / 3}, {"ntsc.mpg", 4.0 / 3}};

const fs::path& ClipFolder()
{
    static const fs::path dir = [] {
        const fs::path folder = testsupport::SharedScratchFolder() / "clip-shapes";
        fs::create_directories(folder);
        auto white = [&folder](const char* pszName, const std::string& strSize, const std::string& strRate,
                               const std::vector<std::string>& codec) {
            std::vector<std::string> args = {"-f", "lavfi", "-i", "color=c=white:size=" + strSize + ":rate=" + strRate,
                                             "-t", "1"};
            args.insert(args.end(), codec.begin(), codec.end());
            Ffmpeg(folder / pszName, args);
        };
        white("phone.mp4", "1280x720", "30", {"-c:v", "libx264", "-pix_fmt", "yuv420p"});
        white("camera.avi", "720x576", "25", {"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-aspect", "4:3"});
        white("ntsc.mpg", "720x480", "30000/1001", {"-c:v", "mpeg2video", "-aspect", "4:3", "-b:v", "2M"});
        return folder;
    }();
    return dir;
}

double Ratio(const std::string& strRatio)
{
    const size_t nColon = strRatio.find(':');
    if (nColon == std::string::npos)
        return 0;
    const double dDen = std::stod(strRatio.substr(nColon + 1));
    return dDen == 0 ? 0 : std::stod(strRatio.substr(0, nColon)) / dDen;
}

// The white box of the frame shown at `seconds`, as a player shows it: its width (by the stream's
// sample aspect ratio) over its height.
double BoxAspectAt(const fs::path& video, double seconds, double dSampleAspect)
{
    const testsupport::PixelBox box = testsupport::BrightBoxAt(video, seconds);
    return box.height == 0 ? 0 : box.width * dSampleAspect / box.height;
}

struct Standard {
    const char* pszName;
    int bPAL;
    int nCorrection; // 1 4:3, 2 16:9
    int nEngine;     // the DVD job's video encode engine
    int nHeight;
    const char* pszRate;
    const char* pszFormat; // as lsdvd names it
};

class VideoAlbumShapes : public jobtest::VideoAlbumFixture<::testing::TestWithParam<Standard>> {
protected:
    void SetUp() override
    {
        OpenProject(GetParam().bPAL);
        _PROJECT_OPTIONS_DATA& options = *m_project.GetOptionsData();
        options.optTVData.nCorrection = GetParam().nCorrection;
        options.optTVData.bCropEnable = 0;
        m_pAlbum = m_project.AllocMovieAlbum();
        m_project.AddAlbum(m_pAlbum);
        for (const Clip& clip : kClips) {
            const std::string strClip = (ClipFolder() / clip.pszName).string();
            _DV_LIST_ITEM_DATA* pClip = m_pAlbum->AddVideoFile(strClip, strClip);
            ASSERT_NE(pClip, nullptr) << clip.pszName;
            // Each clip alone on the screen for its second.
            pClip->bEnableTrans = 0;
            pClip->dwTransDuration = 0;
        }
        const std::string strMusic = testsupport::MakeTone(m_folder / "music.wav", 1, 44100, 2, 330).string();
        m_project.GetOrbelleBackgroundMusic().push_back(strMusic);
        UseTestMenu(1);
        TheJobControl().Begin(0);
    }
    void TearDown() override
    {
        CDVDProject::SetEmOutputType(0);
        VideoAlbumFixture::TearDown();
    }

    // The stream's picture: the output's size and rate, and each clip in its display aspect within 2 %.
    void ExpectPictures(const fs::path& video, int nWidth, int nHeight, const std::string& strRate)
    {
        const auto values = Ffprobe(video, "stream=codec_type,r_frame_rate,width,height,sample_aspect_ratio");
        ASSERT_FALSE(values.empty()) << video;
        // Every stream has a type and a rate; only the one picture stream has a size and sample shape.
        const std::vector<std::string>& types = values.at("codec_type");
        const size_t nVideo = size_t(std::find(types.begin(), types.end(), "video") - types.begin());
        ASSERT_LT(nVideo, types.size()) << video;
        ASSERT_EQ(values.at("width").size(), 1u) << video;
        EXPECT_EQ(values.at("width")[0], std::to_string(nWidth)) << video;
        EXPECT_EQ(values.at("height")[0], std::to_string(nHeight)) << video;
        EXPECT_EQ(values.at("r_frame_rate").at(nVideo), strRate) << video;
        double dSampleAspect = Ratio(values.at("sample_aspect_ratio").at(0));
        if (dSampleAspect <= 0)
            dSampleAspect = 1;
        for (size_t i = 0; i < std::size(kClips); ++i) {
            const double dShown = BoxAspectAt(video, double(i) + 0.5, dSampleAspect);
            EXPECT_NEAR(dShown / kClips[i].dDisplayAspect, 1.0, 0.02) << kClips[i].pszName << " in " << video;
        }
    }

    CDVDAlbumMovie* m_pAlbum = nullptr;
    RecordingPrompter m_prompter;
};

TEST_P(VideoAlbumShapes, TheDvdIsOfOneStandardAndShowsEachClipInItsShape)
{
    const Standard& standard = GetParam();
    CDVDProject::SetEmVideoEncodeEngine(standard.nEngine);
    DVDJobSettings settings;
    settings.pMenu = &m_menu;
    settings.strProgramFolder = testsupport::BinDir().string();
    settings.strIsoPath = (m_folder / "disc.iso").string();
    CDVDJob job(m_project, TheJobControl(), m_prompter, std::move(settings));
    ASSERT_EQ(job.DVDJobThread(), 0) << (m_prompter.errors.empty() ? "" : m_prompter.errors[0]);
    const fs::path dvd = job.GetDVDFolder();
    ExpectPictures(m_pAlbum->Get_strEncodeFileAllName() + ".mpg", 720, standard.nHeight, standard.pszRate);

    const testsupport::ToolRun titles = RunTool({"lsdvd", "-v", dvd.string()});
    ASSERT_EQ(titles.exitCode, 0) << titles.errors;
    // lsdvd names each title's standard on a line of its own: "Format: NTSC, Aspect ratio: 4/3, ...".
    const std::string strFormat = "Format: ";
    int nTitles = 0;
    for (size_t at = titles.output.find(strFormat); at != std::string::npos;
         at = titles.output.find(strFormat, at + 1), ++nTitles) {
        const size_t nStart = at + strFormat.size();
        const std::string strName = titles.output.substr(nStart, titles.output.find_first_of(", \n", nStart) - nStart);
        EXPECT_EQ(strName, standard.pszFormat) << titles.output;
    }
    EXPECT_EQ(nTitles, 1) << titles.output;
    // dvdauthor skips a title of the other standard with this complaint, and the job used to succeed.
    EXPECT_EQ(testsupport::ReadText(m_folder / "jyx.log").find("attempt to update tv format"), std::string::npos);
}

TEST_P(VideoAlbumShapes, TheSvcdAlbumIsOfTheDiscsStandardAndShowsEachClipInItsShape)
{
    m_project.SetOutputDiscFormat(2);
    VCDJobSettings settings;
    settings.strCuePath = (m_folder / "disc.cue").string();
    settings.pMenu = &m_menu;
    settings.strProgramFolder = testsupport::BinDir().string();
    CVCDJob job(m_project, TheJobControl(), m_prompter, std::move(settings));
    ASSERT_EQ(job.VCDJobThread(), 0) << (m_prompter.errors.empty() ? "" : m_prompter.errors[0]);
    ExpectPictures(m_pAlbum->Get_strEncodeFileAllName() + ".mpg", 480, GetParam().nHeight, GetParam().pszRate);
}

TEST_P(VideoAlbumShapes, TheVideoFileShowsEachClipInItsShape)
{
    CDVDProject::SetEmOutputType(5);
    CAVOutputProfileManager& profiles = GetAVOutputProfileManager();
    profiles.Set_strOutputPath((m_folder / "out").string());
    profiles.InitProfileManager(false, "/nonexistent/"); // the built-in MPEG-4 movie
    CAVOutputProfile& profile = *profiles.Get_pActiveAVOutputProfile();
    profile.Reset();
    VideoJobSettings settings;
    settings.strProgramFolder = testsupport::BinDir().string();
    CVideoJob job(m_project, TheJobControl(), m_prompter, std::move(settings));
    ASSERT_EQ(RunJobThread([&job] { return job.VideoJobThread(); }), 0) << job.GetEndText();
    ASSERT_EQ(job.GetOutputFiles().size(), 1u);
    ExpectPictures(job.GetOutputFiles()[0], profile.Get_nVideoWidth(), profile.Get_nVideoHeight(),
                   std::to_string(profile.Get_nVideoFrameRate()) + "/1");
}

INSTANTIATE_TEST_SUITE_P(Discs, VideoAlbumShapes,
                         ::testing::Values(Standard{"Ntsc4x3", 0, 1, 0, 480, "30000/1001", "NTSC"},
                                           Standard{"Pal16x9", 1, 2, 1, 576, "25/1", "PAL"}),
                         [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
