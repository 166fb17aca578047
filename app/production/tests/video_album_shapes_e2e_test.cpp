// A video album of the clips people bring (phones' portrait and landscape H.264 at 25, 30 and 60
// frames a second and HEVC at 1080p, a camera's PAL DV clip with 4:3 samples of 16:15, an NTSC
// MPEG-2 clip with samples of 8:9; with sound and without) on DVDs and SVCDs of either standard with
// each aspect correction, and in a video file: every title in the output's one standard and size,
// every clip shown in its own display aspect. Read back with ffprobe, lsdvd and frames ffmpeg
// extracts. The clips fill the NTSC 16:9 frame's full width of 852 pixels, where the picture's top
// row is the last of its buffer.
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

// Each clip is half a second of white, so that its picture on the output is the white box measured.
constexpr double kClipSeconds = 0.5;

struct Clip {
    const char* pszName;
    double dDisplayAspect;
    const char* pszSize;
    const char* pszRate;
    bool bSound;
    std::vector<std::string> codec;
};

const std::vector<Clip>& Clips()
{
    static const std::vector<Clip> clips = {
        {"hd30.mp4", 16.0 / 9, "1280x720", "30", true, {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"}},
        {"hd25.mp4", 16.0 / 9, "1280x720", "25", false, {"-c:v", "libx264", "-pix_fmt", "yuv420p"}},
        {"hd60.mp4", 16.0 / 9, "1280x720", "60", false, {"-c:v", "libx264", "-pix_fmt", "yuv420p"}},
        {"hevc.mp4",
         16.0 / 9,
         "1920x1080",
         "30",
         true,
         {"-c:v", "libx265", "-preset", "ultrafast", "-x265-params", "log-level=error", "-tag:v", "hvc1", "-c:a",
          "aac"}},
        {"portrait.mp4", 9.0 / 16, "1080x1920", "30", true, {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"}},
        {"camera.avi", 4.0 / 3, "720x576", "25", false, {"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-aspect", "4:3"}},
        {"ntsc.mpg", 4.0 / 3, "720x480", "30000/1001", false, {"-c:v", "mpeg2video", "-aspect", "4:3", "-b:v", "2M"}},
    };
    return clips;
}

const fs::path& ClipFolder()
{
    static const fs::path dir = [] {
        const fs::path folder = testsupport::SharedScratchFolder() / "clip-shapes";
        fs::create_directories(folder);
        for (const Clip& clip : Clips()) {
            std::vector<std::string> args = {
                "-f", "lavfi", "-i", std::string("color=c=white:size=") + clip.pszSize + ":rate=" + clip.pszRate};
            if (clip.bSound)
                args.insert(args.end(), {"-f", "lavfi", "-i", "sine=frequency=440"});
            args.insert(args.end(), {"-t", std::to_string(kClipSeconds)});
            args.insert(args.end(), clip.codec.begin(), clip.codec.end());
            Ffmpeg(folder / clip.pszName, args);
        }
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

// The white box of a frame as a player shows it: its width (by the stream's sample aspect ratio) over
// its height.
double ShownAspect(const testsupport::PixelBox& box, double dSampleAspect)
{
    return box.height == 0 ? 0 : box.width * dSampleAspect / box.height;
}

struct Standard {
    const char* pszName;
    int bPAL;
    int nCorrection; // 0 none, 1 4:3, 2 16:9
    int nEngine;     // the video encode engine of the disc jobs
    int nHeight;
    const char* pszRate;
    const char* pszFormat; // as lsdvd names it
};

constexpr Standard kNtsc16x9{"Ntsc16x9", 0, 2, 0, 480, "30000/1001", "NTSC"};

template <class Base>
class VideoAlbumShapesFixture : public jobtest::VideoAlbumFixture<Base> {
protected:
    void Open(const Standard& standard)
    {
        this->OpenProject(standard.bPAL);
        _PROJECT_OPTIONS_DATA& options = *this->m_project.GetOptionsData();
        options.optTVData.nCorrection = standard.nCorrection;
        options.optTVData.bCropEnable = 0;
        CDVDProject::SetEmVideoEncodeEngine(standard.nEngine);
        std::vector<fs::path> clips;
        for (const Clip& clip : Clips())
            clips.push_back(ClipFolder() / clip.pszName);
        m_pAlbum = this->AddClipAlbum(clips);
        ASSERT_FALSE(this->HasFailure());
        const std::string strMusic = testsupport::MakeTone(this->m_folder / "music.wav", 1, 44100, 2, 330).string();
        this->m_project.GetOrbelleBackgroundMusic().push_back(strMusic);
        this->UseTestMenu(1);
        TheJobControl().Begin(0);
    }
    void TearDown() override
    {
        CDVDProject::SetEmOutputType(0);
        CDVDProject::SetEmVideoEncodeEngine(0);
        jobtest::VideoAlbumFixture<Base>::TearDown();
    }

    // The stream's picture: the output's size and rate, and each clip in its display aspect within 2 %
    // (bShapes).
    void ExpectPictures(const fs::path& video, int nWidth, int nHeight, const std::string& strRate, bool bShapes)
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
        // Without correction the picture is laid out on the frame's own pixels: no shape to check.
        if (!bShapes)
            return;
        double dSampleAspect = Ratio(values.at("sample_aspect_ratio").at(0));
        if (dSampleAspect <= 0)
            dSampleAspect = 1;
        std::vector<double> middles; // of each clip's time
        for (size_t i = 0; i < Clips().size(); ++i)
            middles.push_back((double(i) + 0.5) * kClipSeconds);
        const std::vector<testsupport::PixelBox> boxes = testsupport::BrightBoxesAt(video, middles);
        for (size_t i = 0; i < Clips().size(); ++i)
            EXPECT_NEAR(ShownAspect(boxes[i], dSampleAspect) / Clips()[i].dDisplayAspect, 1.0, 0.02)
                << Clips()[i].pszName << " in " << video;
    }

    CDVDAlbumMovie* m_pAlbum = nullptr;
    RecordingPrompter m_prompter;
};

class VideoAlbumShapes : public VideoAlbumShapesFixture<::testing::TestWithParam<Standard>> {
protected:
    void SetUp() override { Open(GetParam()); }
    bool Shapes() const { return GetParam().nCorrection != 0; }
};

TEST_P(VideoAlbumShapes, TheDvdIsOfOneStandardAndShowsEachClipInItsShape)
{
    const Standard& standard = GetParam();
    DVDJobSettings settings;
    settings.pMenu = &m_menu;
    settings.strProgramFolder = testsupport::BinDir().string();
    settings.strIsoPath = (m_folder / "disc.iso").string();
    CDVDJob job(m_project, TheJobControl(), m_prompter, std::move(settings));
    ASSERT_EQ(job.DVDJobThread(), 0) << (m_prompter.errors.empty() ? "" : m_prompter.errors[0]);
    const fs::path dvd = job.GetDVDFolder();
    ExpectPictures(m_pAlbum->Get_strEncodeFileAllName() + ".mpg", 720, standard.nHeight, standard.pszRate, Shapes());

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
    VcdJobRecord settings;
    settings.strCuePath = (m_folder / "disc.cue").string();
    settings.pMenu = &m_menu;
    settings.strProgramFolder = testsupport::BinDir().string();
    CVCDJob job(m_project, TheJobControl(), m_prompter, std::move(settings));
    ASSERT_EQ(job.VCDJobThread(), 0) << (m_prompter.errors.empty() ? "" : m_prompter.errors[0]);
    ExpectPictures(m_pAlbum->Get_strEncodeFileAllName() + ".mpg", 480, GetParam().nHeight, GetParam().pszRate,
                   Shapes());
}

// Both standards with each correction; the NTSC 16:9 frame with both engines.
INSTANTIATE_TEST_SUITE_P(Discs, VideoAlbumShapes,
                         ::testing::Values(kNtsc16x9, Standard{"Ntsc16x9Engine1", 0, 2, 1, 480, "30000/1001", "NTSC"},
                                           Standard{"Ntsc4x3", 0, 1, 1, 480, "30000/1001", "NTSC"},
                                           Standard{"NtscUncorrected", 0, 0, 0, 480, "30000/1001", "NTSC"},
                                           Standard{"Pal16x9", 1, 2, 1, 576, "25/1", "PAL"},
                                           Standard{"Pal4x3", 1, 1, 0, 576, "25/1", "PAL"},
                                           Standard{"PalUncorrected", 1, 0, 1, 576, "25/1", "PAL"}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A video file's frame is the profile's, whatever the disc settings say.
class VideoAlbumFileShapes : public VideoAlbumShapesFixture<::testing::Test> {
protected:
    void SetUp() override { Open(kNtsc16x9); }
};

TEST_F(VideoAlbumFileShapes, TheVideoFileShowsEachClipInItsShape)
{
    CAVOutputProfile* pProfile = nullptr;
    const std::vector<std::string> files = MakeMovieFiles(m_prompter, pProfile);
    ASSERT_EQ(files.size(), 1u);
    ExpectPictures(files[0], pProfile->Get_nVideoWidth(), pProfile->Get_nVideoHeight(),
                   std::to_string(pProfile->Get_nVideoFrameRate()) + "/1", true);
}

} // namespace
