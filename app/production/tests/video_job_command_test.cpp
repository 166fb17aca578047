// The video-file job's command line, file names and Blu-ray control file.
#include "production/video_job_command.h"

#include "korrin/output_profile.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(VideoJobCommand, EveryValueIsOneArgumentAndRatesTakeTheUnitFfmpegReads)
{
    _OUTPUT_AV_OPTIONS_NEW working;
    CMpegMovieProfile profile(&working);
    profile.Reset();
    const std::string strTitle = "Say \"hi\" & $(touch x) `id`";
    CFFMpegOpts command = MakeVideoCommand(profile, {strTitle, "/run/lv/pcm", "/run/lv/yuv", "/out/MPEG/a -b 1k.mpg"});
    EXPECT_EQ(command.GetTool(), "ffmpeg");
    // One input, or one option and its value, a line.
    // clang-format off
    const std::vector<std::string> expected = {
        "-y",
        "-f", "s16le", "-ac", "2", "-ar", "44100", "-i", "/run/lv/pcm",
        "-f", "yuv4mpegpipe", "-i", "/run/lv/yuv",
        "-r", "25.000",
        "-b:v", "1000k",
        "-s", "320x240",
        "-aspect", "320:240",
        "-vcodec", "mpeg1video",
        "-ac", "2",
        "-ar", "44100",
        "-ab", "224k",
        "-acodec", "mp2",
        "-metadata", "title=" + strTitle,
        "-f", "mpeg",
        "/out/MPEG/a -b 1k.mpg"};
    // clang-format on
    EXPECT_EQ(command.GetArguments(), expected);
}

TEST(VideoJobCommand, CodecNamesOfOtherBuildsBecomeEncodersOfThisFfmpeg)
{
    struct Case {
        std::string (*map)(const std::string&);
        const char* pszCodec;
        const char* pszEncoder;
    };
    const Case cases[] = {
        {GetVideoEncoderName, "xvid", "libxvid"},   {GetVideoEncoderName, "XviD", "libxvid"},
        {GetVideoEncoderName, "mpeg4", "mpeg4"},    {GetVideoEncoderName, "libx264", "libx264"},
        {GetAudioEncoderName, "mp3", "libmp3lame"}, {GetAudioEncoderName, "MP3", "libmp3lame"},
        {GetAudioEncoderName, "aac", "aac"},        {GetAudioEncoderName, "AAC", "aac"},
        {GetAudioEncoderName, "ac3", "ac3"},        {GetAudioEncoderName, "mp2", "mp2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.map(c.pszCodec), c.pszEncoder) << c.pszCodec;
}

TEST(VideoJobOutputName, AFileOfTheSameNameGetsTheNextCounter)
{
    testsupport::ScratchFolder folder;
    const std::string strFolder = folder.Path().string() + "/";
    struct Case {
        const char* pszProject;
        const char* pszFirst;
        const char* pszSecond;
        const char* pszThird;
    };
    const Case cases[] = {
        {"holiday", "holiday_Trip.mp4", "holiday_Trip_0001.mp4", "holiday_Trip_0002.mp4"},
        {"", "Trip.mp4", "Trip_0001.mp4", "Trip_0002.mp4"}, // an unsaved project
    };
    for (const Case& c : cases) {
        for (const char* pszExpected : {c.pszFirst, c.pszSecond, c.pszThird}) {
            const std::string strPath = MakeVideoOutputFileName(strFolder, c.pszProject, "Trip", "mp4");
            EXPECT_EQ(strPath, strFolder + pszExpected);
            std::ofstream(strPath) << "made";
        }
    }
}

TEST(VideoJobOutputName, CharactersAFileNameMayNotHoldBecomeUnderscores)
{
    testsupport::ScratchFolder folder;
    const std::string strFolder = folder.Path().string() + "/";
    EXPECT_EQ(MakeVideoOutputFileName(strFolder, "p", "a:b/c\\d*e?f\"g<h>i|j", "mkv"),
              strFolder + "p_a_b_c_d_e_f_g_h_i_j.mkv");
    EXPECT_EQ(MakeVideoOutputFileName(strFolder, "", "../up", "mkv"), strFolder + ".._up.mkv");
    EXPECT_EQ(MakeVideoOutputFileName(strFolder, "", "", "mpg"), strFolder + "Untitled.mpg"); // never a hidden file
}

TEST(BlurayMeta, ThreeAlbumsAreOneTrackOfEachKindInAlbumOrder)
{
    const std::string strExpected =
        "MUXOPT --no-pcr-on-video-pid --new-audio-pes --blu-ray --vbr  --auto-chapters=5 --vbv-len=500\n"
        "V_MPEG4/ISO/AVC, \"/tmp/p/A01.mkv\"+\"/tmp/p/A02.mkv\"+\"/tmp/p/A03.mkv\", fps=29.970, insertSEI, contSPS, "
        "track=1, lang=und\n"
        "A_AC3, \"/tmp/p/A01.mkv\"+\"/tmp/p/A02.mkv\"+\"/tmp/p/A03.mkv\", track=2, lang=und\n";
    EXPECT_EQ(MakeBlurayMetaText({"/tmp/p/A01.mkv", "/tmp/p/A02.mkv", "/tmp/p/A03.mkv"}, 29.97), strExpected);
    EXPECT_EQ(MakeBlurayMetaText({"/tmp/p/A01.mkv"}, 25),
              "MUXOPT --no-pcr-on-video-pid --new-audio-pes --blu-ray --vbr  --auto-chapters=5 --vbv-len=500\n"
              "V_MPEG4/ISO/AVC, \"/tmp/p/A01.mkv\", fps=25.000, insertSEI, contSPS, track=1, lang=und\n"
              "A_AC3, \"/tmp/p/A01.mkv\", track=2, lang=und\n");
}

TEST(BlurayMeta, TheToolTakesTheControlFileAndTheFolderAsTwoArguments)
{
    CtsMuxeROpts command = MakeBlurayCommand("/tmp/p q/temp.meta", "/tmp/p q/Bluray_Folder");
    EXPECT_EQ(command.GetArguments(), (std::vector<std::string>{"/tmp/p q/temp.meta", "/tmp/p q/Bluray_Folder"}));
}

} // namespace
