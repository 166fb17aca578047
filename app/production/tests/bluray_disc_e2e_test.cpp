// The Blu-ray job with the real encoder and Blu-ray tool on a 16:9 and a 4:3 project, PAL and NTSC:
// the folder is read back as a disc player would take it, by libbluray, ffprobe and ffmpeg.
#include "job_test_support.h"

#include "production/job_control.h"
#include "production/job_thread.h"
#include "production/video_job.h"

#include "core/log.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "testsupport/bluray_probe.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/flash_beep.h"
#include "testsupport/locations.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct DiscCase {
    const char* pszName;
    int nCorrection;     // the project's aspect: 2 is 16:9, 1 is 4:3
    const char* pszRate; // the Blu-ray profile's frame rate
    const char* pszDvTarget;
    int nRateCode;           // libbluray's code of that rate
    const char* pszTickRate; // the stream's timing: the field rate
};

struct VideoPacket {
    double dDts = 0;
    long nBytes = 0;
    bool bKey = false;
};

std::vector<VideoPacket> VideoPackets(const fs::path& stream)
{
    const testsupport::ToolRun run =
        testsupport::RunTool({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                              "packet=dts_time,size,flags", "-of", "csv=p=0", stream.string()});
    std::vector<VideoPacket> packets;
    std::istringstream lines(run.output);
    for (std::string strLine; std::getline(lines, strLine);) {
        VideoPacket packet;
        char szFlags[8] = {};
        if (std::sscanf(strLine.c_str(), "%lf,%ld,%7s", &packet.dDts, &packet.nBytes, szFlags) == 3) {
            packet.bKey = szFlags[0] == 'K';
            packets.push_back(packet);
        }
    }
    return packets;
}

class BlurayDisc : public ::testing::TestWithParam<DiscCase> {
protected:
    void SetUp() override
    {
        TheLog().Open(m_folder / "jyx.log");
        m_project.Put_strTempFilePathBase((m_folder / "work").string());
        m_project.GetOptionsData()->optTVData.nCorrection = GetParam().nCorrection;
        m_bluray.Get_oavo()[_OUTPUT_AV_OPTIONS_NEW::Item::VideoFrameRate].strValue = GetParam().pszRate;
        m_project.Set_pProfileBlueRay(&m_bluray);
    }
    void TearDown() override
    {
        m_bluray.Reset();
        TheLog().Close();
        if (HasFailure())
            std::fprintf(stderr, "%s\n", testsupport::ReadText(m_folder / "jyx.log").c_str());
    }

    // A 4:3 photo of a white disc on grey, over silence; then a video album of a DV clip and a phone's
    // clip of another rate, one after the other, each with a flash and a beep. The phone's sound begins
    // a little after its first picture, as a phone's often does.
    void AddAlbums()
    {
        const fs::path photo =
            testsupport::Convert(m_folder / "round.png", {"-size", "800x600", "xc:#303030", "-fill", "white", "-draw",
                                                          "circle 400,300 400,80"});
        const fs::path silence = testsupport::WriteWav(
            m_folder / "silence.wav", 48000, 2 * 48000, [](uint32_t) { return int16_t{0}; }, 2);
        jobtest::AddOnePhotoAlbum(m_project, "Round", photo.string(), silence.string());
        const fs::path dv = testsupport::MakeFlashBeepClip(m_folder / "camera.dv", 3, 1.5, "720x576", "25",
                                                           {"-target", GetParam().pszDvTarget});
        const fs::path phone = testsupport::MakeFlashBeepClip(m_folder / "phone.mp4", 3, 1.5, "640x360", "30",
                                                              {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac",
                                                               "-ar", "44100", "-af", "atrim=start=0.1", "-shortest"});
        CDVDAlbumMovie* pVideos = m_project.AllocMovieAlbum();
        m_project.AddAlbum(pVideos);
        pVideos->Set_strAlbumName("Clips");
        for (const fs::path& clip : {dv, phone}) {
            _DV_LIST_ITEM_DATA* pClip = pVideos->AddVideoFile(clip.string(), clip.string());
            ASSERT_TRUE(pClip);
            pClip->bEnableTrans = 0;
            pClip->dwTransDuration = 0;
            pClip->bAudioFadeInOut = 0;
        }
    }

    // The job with the real Blu-ray tool; the folder it made.
    fs::path Run()
    {
        fs::create_directories(m_folder / "tools");
        jobtest::FakeTool tool(m_folder / "tools", "tsMuxeR",
                               "exec '" + (testsupport::BinDir() / "gnu" / "tsMuxeR").string() + "' \"$@\"\n");
        TheJobControl().Begin(0);
        VideoJobSettings settings;
        settings.strProgramFolder = testsupport::BinDir().string();
        settings.bBluray = true;
        CVideoJob job(m_project, TheJobControl(), m_prompter, std::move(settings));
        EXPECT_EQ(RunJobThread([&job] { return job.VideoJobThread(); }), 0) << job.GetEndText();
        return job.GetBlurayFolder();
    }

    testsupport::ScratchFolder m_folder;
    CDVDProject m_project;
    CAVOutputProfileBlueRay m_bluray;
    jobtest::RecordingPrompter m_prompter;
};

TEST_P(BlurayDisc, IsAFolderADiscPlayerTakes)
{
    AddAlbums();
    const fs::path folder = Run();
    ASSERT_FALSE(HasFailure());
    const fs::path stream = folder / "BDMV/STREAM/00000.m2ts";

    // 1440 x 1080 shown at 16:9 at the disc's exact rate, flagged interlaced at 25 or 29.97 Hz wherever
    // the disc says it.
    auto values = testsupport::Ffprobe(stream, "stream=codec_name,width,height,display_aspect_ratio");
    testsupport::DropProgramRepeats(values);
    EXPECT_EQ(values["codec_name"], (std::vector<std::string>{"h264", "ac3"}));
    EXPECT_EQ(values["width"], std::vector<std::string>{"1440"});
    EXPECT_EQ(values["height"], std::vector<std::string>{"1080"});
    ASSERT_FALSE(values["display_aspect_ratio"].empty());
    EXPECT_EQ(values["display_aspect_ratio"][0], "16:9");
    const testsupport::BlurayVideoSignals signals = testsupport::ReadBlurayVideoSignals(folder);
    constexpr int k1080i = 4, kWide = 3;
    EXPECT_EQ(signals.nIndexFormat, k1080i);
    EXPECT_EQ(signals.nIndexRate, GetParam().nRateCode);
    EXPECT_EQ(signals.nPlaylistFormat, k1080i);
    EXPECT_EQ(signals.nPlaylistRate, GetParam().nRateCode);
    EXPECT_EQ(signals.nClipFormat, k1080i);
    EXPECT_EQ(signals.nClipRate, GetParam().nRateCode);
    EXPECT_EQ(signals.nClipAspect, kWide);
    ASSERT_FALSE(signals.frameMbsOnly.empty());
    EXPECT_EQ(signals.frameMbsOnly, std::vector<int>(signals.frameMbsOnly.size(), 0)) << "every parameter set";
    EXPECT_EQ(signals.tickRates, std::set<std::string>{GetParam().pszTickRate});

    // The photo's disc, shown at 16:9, is as wide as it is high (the 4:3 project's in a pillarbox).
    const testsupport::PixelBox disc = testsupport::BrightBoxAt(stream, 1.5);
    ASSERT_GT(disc.height, 0);
    EXPECT_NEAR(disc.width * (16.0 / 9) / (1440.0 / 1080) / disc.height, 1.0, 0.02)
        << disc.width << " x " << disc.height << " pixels";

    // The video's rate and its key frames.
    const std::vector<VideoPacket> packets = VideoPackets(stream);
    ASSERT_GT(packets.size(), 100u);
    double dLastKey = -1;
    for (size_t i = 0; i < packets.size(); ++i) {
        long nBytes = 0;
        for (size_t j = i; j < packets.size() && packets[j].dDts < packets[i].dDts + 1 - 1e-6; ++j)
            nBytes += packets[j].nBytes;
        EXPECT_LE(nBytes * 8, 40'000'000) << "the second from " << packets[i].dDts;
        if (packets[i].bKey) {
            EXPECT_TRUE(dLastKey < 0 || packets[i].dDts - dLastKey <= 1.1) << "a key frame at " << packets[i].dDts;
            dLastKey = packets[i].dDts;
        }
        EXPECT_TRUE(i > 0 || packets[i].bKey);
    }

    // The parameter sets come again before every key frame, where a player may start.
    EXPECT_GE(signals.frameMbsOnly.size(),
              static_cast<size_t>(std::count_if(packets.begin(), packets.end(),
                                                [](const VideoPacket& packet) { return packet.bKey; })));

    // Each clip's flash and beep stay together.
    const std::vector<double> flashes = testsupport::FlashTimes(stream);
    const std::vector<double> beeps = testsupport::BeepTimes(stream);
    ASSERT_EQ(flashes.size(), 2u) << ::testing::PrintToString(flashes);
    ASSERT_EQ(beeps.size(), 2u) << ::testing::PrintToString(beeps);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(beeps[i], flashes[i], 0.040) << "clip " << i;

    const testsupport::ToolRun decode =
        testsupport::RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", stream.string(), "-f", "null", "-"});
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.errors, "");
}

INSTANTIATE_TEST_SUITE_P(Projects, BlurayDisc,
                         ::testing::Values(DiscCase{"WidePal", 2, "25 (PAL)", "pal-dv", 3, "50/1"},
                                           DiscCase{"NarrowNtsc", 1, "29.970 (NTSC)", "ntsc-dv", 4, "60000/1001"}),
                         [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
