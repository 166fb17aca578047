// lvdev video on a project file: a video file ffprobe reads, or a Blu-ray folder that libbluray's tools
// and ffmpeg read.
#include "hand_project.h"
#include "job_test_support.h"

#include "korrin/album_movie.h"
#include "testsupport/bluray_probe.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

namespace {

struct LvdevVideoCase {
    const char* pszName;
    std::vector<std::string> options;
    int nExitCode;
    const char* pszOutput; // printed by lvdev (the file's path below OUTDIR, or a part of the error)
    const char* pszFormat; // of the file, for a success
};

class LvdevVideoJob : public ::testing::Test {
protected:
    ToolRun Lvdev(std::vector<std::string> args)
    {
        args.insert(args.begin(), (testsupport::BinDir() / "lvdev").string());
        return RunTool(args,
                       {.errorsIntoOutput = true,
                        .environment = {"XDG_CACHE_HOME=" + (m_folder / "cache").string(),
                                        "XDG_CONFIG_HOME=" + (m_folder / "config").string(), "PATH=/usr/bin:/bin"}});
    }

    testsupport::ScratchFolder m_folder;
};

class LvdevVideo : public LvdevVideoJob, public ::testing::WithParamInterface<LvdevVideoCase> {};

TEST_P(LvdevVideo, MakesTheVideoFilesOrSaysWhyNot)
{
    const LvdevVideoCase& c = GetParam();
    const fs::path music = m_folder / "music.wav";
    testsupport::MakeTone(music, 1);
    menutest::WritePicture(m_folder / "one.png", 320, 240, 0x00335577);
    const fs::path project = m_folder / "trip.lmv";
    // One second of slideshow: the Blu-ray profile's pictures are large.
    lvdevtest::WriteHandProject(project, music, {m_folder / "one.png"}, 0);
    const fs::path out = m_folder / "out";
    std::vector<std::string> args{"video", project.string(), out.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun run = Lvdev(args);
    EXPECT_EQ(run.exitCode, c.nExitCode) << run.output;
    if (c.nExitCode != 0) {
        EXPECT_NE(run.output.find(c.pszOutput), std::string::npos) << run.output;
        return;
    }
    const fs::path file = out / c.pszOutput;
    EXPECT_NE(run.output.find(file.string() + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(testsupport::Ffprobe(file, "format=format_name")["format_name"], std::vector<std::string>{c.pszFormat});
}

INSTANTIATE_TEST_SUITE_P(
    Options, LvdevVideo,
    ::testing::Values(LvdevVideoCase{"Mpeg1", {}, 0, "MPEG/trip_Trip.mpg", "mpeg"},
                      LvdevVideoCase{"Mpeg4", {"--profile", "1"}, 0, "trip_Trip.mp4", "mov,mp4,m4a,3gp,3g2,mj2"},
                      LvdevVideoCase{"NoSuchProfile", {"--profile", "9"}, 2, "lvdev video: there is no profile 9", ""}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Two photo albums with a video album between them: one title of the project's length, in the Blu-ray
// profile's 1440x1080 H.264 and 48 kHz AC-3.
TEST_F(LvdevVideoJob, BlurayFolderOfPhotoAndVideoAlbums)
{
    const fs::path music = testsupport::MakeTone(m_folder / "music.wav", 2);
    menutest::WritePicture(m_folder / "one.png", 320, 240, 0x00335577);
    const fs::path clip =
        testsupport::Ffmpeg(m_folder / "clip.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi",
                                                    "-i", "sine=frequency=440", "-t", "2", "-c:v", "mpeg4", "-c:a", "aac"});
    CDVDProject project;
    // Each photo album lasts 2 seconds.
    jobtest::AddOnePhotoAlbum(project, "Dawn", (m_folder / "one.png").string(), music.string());
    CDVDAlbumMovie* pVideos = project.AllocMovieAlbum();
    project.AddAlbum(pVideos);
    pVideos->Set_strAlbumName("Noon");
    ASSERT_TRUE(pVideos->AddVideoFile(clip.string(), clip.string()));
    jobtest::AddOnePhotoAlbum(project, "Dusk", (m_folder / "one.png").string(), music.string());
    const fs::path file = m_folder / "day.lmv";
    ASSERT_EQ(project.SaveToFile(file.string()), 1);
    const double dSeconds = 2 + pVideos->GetAlbumDuration() / 1000.0 + 2;

    const ToolRun run = Lvdev({"video", file.string(), (m_folder / "out").string(), "--bluray"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const fs::path folder = m_folder / "out";
    std::string strFolder;
    for (std::istringstream lines(run.output); std::getline(lines, strFolder);)
        if (strFolder.ends_with("/Bluray_Folder"))
            break;
    ASSERT_TRUE(strFolder.ends_with("/Bluray_Folder")) << run.output;
    EXPECT_EQ(strFolder.rfind(folder.string() + "/", 0), 0u) << "in the temporary folder in OUTDIR";

    const testsupport::BlurayFolderReport report = testsupport::ProbeBlurayFolder(strFolder);
    EXPECT_NE(report.strDiscInfo.find("First Play supported: yes"), std::string::npos) << report.strDiscInfo;
    EXPECT_NE(report.strDiscInfo.find("Top menu supported  : yes"), std::string::npos) << report.strDiscInfo;
    EXPECT_NE(report.strDiscInfo.find("HDMV titles         : 1"), std::string::npos) << report.strDiscInfo;
    ASSERT_EQ(report.titles.size(), 1u) << report.strTitleList;
    EXPECT_NEAR(report.titles[0].nSeconds, dSeconds, 1) << report.strTitleList;
    EXPECT_EQ(report.titles[0].nChapters, 1);
    EXPECT_EQ(report.titles[0].strPlaylist, "00000.mpls");
    EXPECT_EQ(report.streams.at("codec_name"), (std::vector<std::string>{"h264", "ac3"}));
    EXPECT_EQ(report.streams.at("width"), std::vector<std::string>{"1440"});
    EXPECT_EQ(report.streams.at("height"), std::vector<std::string>{"1080"});
    EXPECT_EQ(report.streams.at("sample_rate"), std::vector<std::string>{"48000"});
    EXPECT_EQ(report.nDecodeExit, 0);
    EXPECT_EQ(report.strDecodeErrors, "");
}

} // namespace
