// lvdev video on a project file: a video file ffprobe reads, each profile shipped beside the program
// made and read back, and a Blu-ray folder that libbluray's tools and ffmpeg read.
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

// One row of the parameterised test below. When nExitCode is 0, pszOutput is the file's path
// relative to the output folder and pszFormat is the format_name ffprobe must report. Otherwise
// pszOutput only has to appear somewhere in lvdev's output, and pszFormat goes unread (the failing
// case leaves it empty).
struct LvdevVideoCase {
    // Becomes the test's name suffix through the name generator given to INSTANTIATE_TEST_SUITE_P,
    // so it must be a valid gtest identifier.
    const char* pszName;
    // Appended after the project and output folder, so options always follow the two positional
    // arguments.
    std::vector<std::string> options;
    int nExitCode;
    const char* pszOutput; // printed by lvdev (the file's path below OUTDIR, or a part of the error)
    const char* pszFormat; // of the file, for a success
};

// Shared base of every fixture here. gtest builds a new fixture object for each test, so each
// test, and each parameter row, gets its own scratch folder. The same output paths such as
// out/MPEG/trip_Trip.mpg therefore never meet across tests.
class LvdevVideoRun {
protected:
    // Takes the arguments without the program and puts the lvdev from BinDir in front. Errors are
    // merged into run.output, which is why failure messages are searched for there. Cache and
    // config homes point into the scratch folder, so a run neither reads nor leaves settings
    // elsewhere. PATH names only /usr/bin and /bin.
    ToolRun Lvdev(std::vector<std::string> args)
    {
        args.insert(args.begin(), (testsupport::BinDir() / "lvdev").string());
        return RunTool(args,
                       {.errorsIntoOutput = true,
                        .environment = {"XDG_CACHE_HOME=" + (m_folder / "cache").string(),
                                        "XDG_CONFIG_HOME=" + (m_folder / "config").string(), "PATH=/usr/bin:/bin"}});
    }

    // One second of slideshow over one second of music: the large profiles' pictures take long.
    fs::path WriteProject(const std::string& albumXml = {})
    {
        // MakeTone's second argument is the tone's length in seconds, which gives the second of
        // music. WriteProject then names the one picture as the slideshow. The expected outputs
        // name the file trip_Trip from this project's stem and its album "Trip".
        const fs::path music = m_folder / "music.wav";
        testsupport::MakeTone(music, 1);
        menutest::WritePicture(m_folder / "one.png", 320, 240, 0x00335577);
        const fs::path project = m_folder / "trip.lmv";
        // albumXml is passed through unchanged. It stays empty for a plain album, and the titles
        // test uses it to add theme elements.
        lvdevtest::WriteHandProject(project, music, {m_folder / "one.png"}, 0, {}, albumXml);
        return project;
    }

    // The root of every path the fixtures build with operator/.
    testsupport::ScratchFolder m_folder;
};

class LvdevVideo : public LvdevVideoRun, public ::testing::TestWithParam<LvdevVideoCase> {};

TEST_P(LvdevVideo, MakesTheVideoFilesOrSaysWhyNot)
{
    // The row is a reference into the instantiated values, so it stays valid for the whole test.
    const LvdevVideoCase& c = GetParam();
    const fs::path out = m_folder / "out";
    // Order matters: subcommand, project, output folder, then the row's options.
    std::vector<std::string> args{"video", WriteProject().string(), out.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun run = Lvdev(args);
    // On a mismatch, lvdev's whole output is printed so the reason shows in the test log.
    EXPECT_EQ(run.exitCode, c.nExitCode) << run.output;
    // A failure row checks only the message and returns before any file is looked for.
    if (c.nExitCode != 0) {
        EXPECT_NE(run.output.find(c.pszOutput), std::string::npos) << run.output;
        return;
    }
    const fs::path file = out / c.pszOutput;
    // lvdev prints the full path of the file it made. The trailing newline makes the match end
    // exactly at the file name, so a longer path sharing the prefix does not pass.
    EXPECT_NE(run.output.find(file.string() + "\n"), std::string::npos) << run.output;
    // Ffprobe returns each requested key with one value per occurrence. Exactly one container name
    // must come back.
    EXPECT_EQ(testsupport::Ffprobe(file, "format=format_name")["format_name"], std::vector<std::string>{c.pszFormat});
}

// No options selects the MPEG-1 profile. Profile 1 makes an MP4 in its own folder. A profile
// number with no profile behind it ends with exit code 2 and a message naming the number.
INSTANTIATE_TEST_SUITE_P(
    Options, LvdevVideo,
    ::testing::Values(LvdevVideoCase{"Mpeg1", {}, 0, "MPEG/trip_Trip.mpg", "mpeg"},
                      LvdevVideoCase{"Mp4", {"--profile", "1"}, 0, "MP4/trip_Trip.mp4", "mov,mp4,m4a,3gp,3g2,mj2"},
                      LvdevVideoCase{"NoSuchProfile", {"--profile", "9"}, 2, "lvdev video: there is no profile 9", ""}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Two photo albums with a video album between them: one title of the project's length, in the Blu-ray
// profile's 1440x1080 H.264 and 48 kHz AC-3.
class LvdevVideoJob : public LvdevVideoRun, public ::testing::Test {};

TEST_F(LvdevVideoJob, BlurayFolderOfPhotoAndVideoAlbums)
{
    // Two seconds of tone. MakeTone returns the path it wrote, so the path is reused from here.
    const fs::path music = testsupport::MakeTone(m_folder / "music.wav", 2);
    menutest::WritePicture(m_folder / "one.png", 320, 240, 0x00335577);
    // ffmpeg's lavfi sources make a two-second clip: a 160x120 test pattern at 25 frames per
    // second with a 440 Hz sine. It is encoded as MPEG-4 video with AAC audio, and the call
    // returns the clip's path.
    const fs::path clip = testsupport::Ffmpeg(m_folder / "clip.mp4",
                                              {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i",
                                               "sine=frequency=440", "-t", "2", "-c:v", "mpeg4", "-c:a", "aac"});
    // The project is built in memory and saved, rather than written by hand, so that it can hold a
    // video album.
    CDVDProject project;
    // Each photo album lasts 2 seconds.
    jobtest::AddOnePhotoAlbum(project, "Dawn", (m_folder / "one.png").string(), music.string());
    // Albums keep the order they are added in, so the video album sits between "Dawn" and "Dusk".
    CDVDAlbumMovie* pVideos = project.AllocMovieAlbum();
    project.AddAlbum(pVideos);
    pVideos->Set_strAlbumName("Noon");
    // The assertion stops the test if the clip is refused, since the expected length depends on
    // it.
    ASSERT_TRUE(pVideos->AddVideoFile(clip.string(), clip.string()));
    jobtest::AddOnePhotoAlbum(project, "Dusk", (m_folder / "one.png").string(), music.string());
    const fs::path file = m_folder / "day.lmv";
    // SaveToFile reports success as 1.
    ASSERT_EQ(project.SaveToFile(file.string()), 1);
    // The duration is in milliseconds, as the division by 1000 shows. Worked example: a 2000 ms
    // clip gives 2 + 2 + 2 = 6 seconds for the one title holding all three albums.
    const double dSeconds = 2 + pVideos->GetAlbumDuration() / 1000.0 + 2;

    const ToolRun run = Lvdev({"video", file.string(), (m_folder / "out").string(), "--bluray"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const fs::path folder = m_folder / "out";
    // Scans lvdev's output line by line for the Blu-ray folder's path. If no line ends with
    // "/Bluray_Folder", the assertion after the loop fails and prints the output.
    std::string strFolder;
    for (std::istringstream lines(run.output); std::getline(lines, strFolder);)
        if (strFolder.ends_with("/Bluray_Folder"))
            break;
    ASSERT_TRUE(strFolder.ends_with("/Bluray_Folder")) << run.output;
    // rfind with position 0 can only match at the start, so this is a prefix test: the folder must
    // lie inside the output folder.
    EXPECT_EQ(strFolder.rfind(folder.string() + "/", 0), 0u) << "in the temporary folder in OUTDIR";

    // The report gathers the disc information text, the title list, ffprobe's stream values and a
    // full decode's exit code and errors.
    const testsupport::BlurayFolderReport report = testsupport::ProbeBlurayFolder(strFolder);
    // The search strings copy the tool's column padding exactly, so the spaces before each colon
    // must stay as they are.
    EXPECT_NE(report.strDiscInfo.find("First Play supported: yes"), std::string::npos) << report.strDiscInfo;
    EXPECT_NE(report.strDiscInfo.find("Top menu supported  : yes"), std::string::npos) << report.strDiscInfo;
    EXPECT_NE(report.strDiscInfo.find("HDMV titles         : 1"), std::string::npos) << report.strDiscInfo;
    // The three albums are expected to form a single title. The assertion guards the titles[0]
    // reads below.
    ASSERT_EQ(report.titles.size(), 1u) << report.strTitleList;
    // A tolerance of one second absorbs rounding of album lengths.
    EXPECT_NEAR(report.titles[0].nSeconds, dSeconds, 1) << report.strTitleList;
    EXPECT_EQ(report.titles[0].nChapters, 1);
    EXPECT_EQ(report.titles[0].strPlaylist, "00000.mpls");
    // Stream values come in stream order: the video stream first, then the audio stream.
    EXPECT_EQ(report.streams.at("codec_name"), (std::vector<std::string>{"h264", "ac3"}));
    // A single width and height means there is exactly one video stream.
    EXPECT_EQ(report.streams.at("width"), std::vector<std::string>{"1440"});
    EXPECT_EQ(report.streams.at("height"), std::vector<std::string>{"1080"});
    EXPECT_EQ(report.streams.at("sample_rate"), std::vector<std::string>{"48000"});
    // A decode that exits 0 but writes errors still fails, so both are checked.
    EXPECT_EQ(report.nDecodeExit, 0);
    EXPECT_EQ(report.strDecodeErrors, "");
}

// A theme's title movie stored with another installation's program folder (a Windows one, the file
// name in other letters) is the one shipped here; a credit movie found nowhere is named, and the
// album goes without it.
class LvdevVideoTitles : public LvdevVideoRun, public ::testing::Test {};

TEST_F(LvdevVideoTitles, AMovieStoredElsewhereIsFoundHereByItsNameAndOneFoundNowhereIsNamed)
{
    // A path that exists nowhere, so the credit movie cannot be found by its stored path or by its
    // name.
    const std::string strGone = "/opt/another/Credit/effects/gone.xml";
    // The stored title effect path uses Windows separators and a differently cased file name (the
    // backslashes are doubled for C++). lvdev must still find its own copy. Both the title and the
    // credit are enabled, lasting 2 and 3 seconds.
    const fs::path project = WriteProject(
        "  <Album_Theme name=\"Frame\"/>\n"
        "  <Theme_Title Enabled=\"1\" string=\"Hello\" Effect=\"C:\\Program Files\\Old\\title\\effects\\RISE.xml\" "
        "duration=\"2\"/>\n"
        "  <Theme_Credit Enabled=\"1\" string=\"Bye\" Effect=\"" +
        strGone + "\" duration=\"3\"/>\n");
    const fs::path out = m_folder / "out";
    const ToolRun run = Lvdev({"video", project.string(), out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The message names the stored path in full and the album's name.
    EXPECT_NE(run.output.find("The credit movie " + strGone + " of album \"Trip\" is found nowhere"), std::string::npos)
        << run.output;
    // No mention of a title movie at all means it was resolved without complaint.
    EXPECT_EQ(run.output.find("title movie"), std::string::npos) << run.output;
    auto values = testsupport::Ffprobe(out / "MPEG/trip_Trip.mpg", "format=duration");
    ASSERT_EQ(values["duration"].size(), 1u);
    // Worked example: 1 second of slide plus the 2-second title gives 3 seconds. The 3-second
    // credit adds nothing because the album goes without it.
    EXPECT_NEAR(std::stod(values["duration"][0]), 1.0 + 2.0, 0.1) << "the slide and the title";
}

// One profile shipped with the program. pszNumber is passed to --profile, and pszSize is
// "WIDTHxHEIGHT", split at the 'x' below.
struct ShippedProfile {
    const char* pszName;
    const char* pszNumber;
    const char* pszFile; // below OUTDIR
    const char* pszFormat;
    const char* pszVideo;
    const char* pszSize;
    const char* pszAudio;
    const char* pszSampleRate;
};

class LvdevShippedProfile : public LvdevVideoRun, public ::testing::TestWithParam<ShippedProfile> {};

// Each profile of the program's profile folder makes its file from the same project: ffprobe finds
// the profile's container, codecs, picture size, frame rate, sample rate and the album's length.
TEST_P(LvdevShippedProfile, MakesAFileOfTheProfile)
{
    const ShippedProfile& c = GetParam();
    const fs::path out = m_folder / "out";
    // The profile number is the only thing that differs between rows.
    const ToolRun run = Lvdev({"video", WriteProject().string(), out.string(), "--profile", c.pszNumber});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const fs::path file = out / c.pszFile;
    EXPECT_NE(run.output.find(file.string() + "\n"), std::string::npos) << run.output;
    // One query asks for the container and every stream's values. Values come back per stream in
    // stream order, and a stream that lacks a key adds nothing for it.
    auto values = testsupport::Ffprobe(
        file,
        "format=format_name,duration:stream=codec_type,codec_name,width,height,r_frame_rate,sample_rate,channels");
    EXPECT_EQ(values["format_name"], std::vector<std::string>{c.pszFormat});
    // Exactly two streams, the video one first, which the codec and frame-rate checks rely on.
    EXPECT_EQ(values["codec_type"], (std::vector<std::string>{"video", "audio"}));
    EXPECT_EQ(values["codec_name"], (std::vector<std::string>{c.pszVideo, c.pszAudio}));
    const std::string strSize = c.pszSize;
    // Worked example: "848x480" has its 'x' at 3, so the width is substr(0, 3) = "848" and the
    // height is substr(4) = "480".
    const size_t x = strSize.find('x');
    EXPECT_EQ(values["width"], std::vector<std::string>{strSize.substr(0, x)});
    EXPECT_EQ(values["height"], std::vector<std::string>{strSize.substr(x + 1)});
    // Guards the [0] read below. Only the first entry, the video stream's, is compared.
    ASSERT_FALSE(values["r_frame_rate"].empty());
    EXPECT_EQ(values["r_frame_rate"][0], "25/1");
    EXPECT_EQ(values["sample_rate"], std::vector<std::string>{c.pszSampleRate});
    // Only the audio stream reports channels, so one value of 2 means stereo audio.
    EXPECT_EQ(values["channels"], std::vector<std::string>{"2"});
    ASSERT_EQ(values["duration"].size(), 1u);
    // Audio encoders pad their last frame: a frame of 25 and a few audio packets' worth.
    EXPECT_NEAR(std::stod(values["duration"][0]), 1.0, 0.1) << file;
}

// Profiles 1 to 7 in order. The container decides the folder and extension below the output
// folder, so profiles sharing a container write the same relative path. Each row's own scratch
// folder keeps them apart.
INSTANTIATE_TEST_SUITE_P(
    Folder, LvdevShippedProfile,
    ::testing::Values(
        ShippedProfile{"Mp4H264At480", "1", "MP4/trip_Trip.mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", "848x480", "aac",
                       "48000"},
        ShippedProfile{"Mp4H264At720", "2", "MP4/trip_Trip.mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", "1280x720", "aac",
                       "48000"},
        ShippedProfile{"Mp4H264At1080", "3", "MP4/trip_Trip.mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", "1920x1080", "aac",
                       "48000"},
        ShippedProfile{"WebmVp9At720", "4", "WebM/trip_Trip.webm", "matroska,webm", "vp9", "1280x720", "opus", "48000"},
        ShippedProfile{"WebmVp9At1080", "5", "WebM/trip_Trip.webm", "matroska,webm", "vp9", "1920x1080", "opus",
                       "48000"},
        ShippedProfile{"AviMpeg4", "6", "AVI/trip_Trip.avi", "avi", "mpeg4", "640x480", "mp3", "44100"},
        ShippedProfile{"Mpeg2DvdSize", "7", "MPEG2/trip_Trip.mpg", "mpeg", "mpeg2video", "720x576", "ac3", "48000"}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
