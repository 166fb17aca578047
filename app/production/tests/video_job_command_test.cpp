// The video-file job's command line, file names and Blu-ray control file.
#include "production/video_job_command.h"

#include "korrin/output_profile.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// Each element of GetArguments is passed as one argument, so the title's quotes, $(...) and
// backquotes stay inside the one "title=" element and the output path with spaces and " -b 1k"
// stays one path. The list below holds the values the profile has after Reset: frame rate
// "25.000", video bit rate "1000k", sound "224k".
TEST(VideoJobCommand, EveryValueIsOneArgumentAndRatesTakeTheUnitFfmpegReads)
{
    _OUTPUT_AV_OPTIONS_NEW working;
    CMpegMovieProfile profile(&working);
    profile.Reset();
    const std::string strTitle = "Say \"hi\" & $(touch x) `id`";
    // Not a Blu-ray job, so the sound keeps the profile's 44100 Hz. It is stated twice: once for
    // the raw s16le input read from the first path, and once for the encoded output.
    CFFMpegOpts command = MakeVideoCommand(profile, {strTitle, "/run/lv/pcm", "/run/lv/yuv", "/out/MPEG/a -b 1k.mpg"},
                                           GetFileSoundFormat(profile, false));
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

// One Blu-ray setting: the size and rate strings written into the profile, and the -g, -r and
// -x264-params values the command must then hold.
struct BlurayCommandCase {
    const char* pszSize;
    const char* pszRate;
    const char* pszGop;
    const char* pszFfmpegRate; // ffmpeg's -r
    const char* pszParams;
};

// The Blu-ray profile's command is the album's command with the disc's own rules: the frame shown at
// 16:9, the NTSC rate as the exact fraction, the rate and buffer stated in the stream, a key frame
// every second, and 1080 lines flagged interlaced.
TEST(VideoJobCommand, ABlurayAlbumsCommandKeepsTheDiscsRules)
{
    // The key-frame interval is one second of frames, so 29.970 NTSC gives 30. Only the 1080-line
    // sizes get fake-interlaced and pic-struct; 1280x720 keeps just nal-hrd=vbr.
    const BlurayCommandCase cases[] = {
        {"1440x1080", "25 (PAL)", "25", "25.000", "fake-interlaced=1:pic-struct=1:nal-hrd=vbr"},
        {"1920x1080", "29.970 (NTSC)", "30", "30000/1001", "fake-interlaced=1:pic-struct=1:nal-hrd=vbr"},
        {"1280x720", "25 (PAL)", "25", "25.000", "nal-hrd=vbr"},
    };
    for (const BlurayCommandCase& c : cases) {
        CAVOutputProfileBlueRay profile;
        profile.Get_oavo()[_OUTPUT_AV_OPTIONS_NEW::Item::VideoSize].strValue = c.pszSize;
        profile.Get_oavo()[_OUTPUT_AV_OPTIONS_NEW::Item::VideoFrameRate].strValue = c.pszRate;
        const VideoCommandInputs inputs{"Trip", "/run/lv/pcm", "/run/lv/yuv", "/tmp/a.mkv"};
        const VideoSoundFormat sound = GetFileSoundFormat(profile, true);
        // The expected list starts as the plain album command and is then patched. This way the
        // test checks only what AddBlurayVideoOptions changes: the -aspect value, the -r value and
        // eight added arguments.
        std::vector<std::string> expected = MakeVideoCommand(profile, inputs, sound).GetArguments();
        const auto aspect = std::find(expected.begin(), expected.end(), "-aspect");
        ASSERT_NE(aspect, expected.end());
        aspect[1] = "16:9";
        const auto rate = std::find(expected.begin(), expected.end(), "-r");
        ASSERT_NE(rate, expected.end());
        rate[1] = c.pszFfmpegRate;
        // end() - 1 puts the added options just before the output path, which stays the last
        // argument.
        expected.insert(expected.end() - 1,
                        {"-maxrate", "30000k", "-bufsize", "10000k", "-g", c.pszGop, "-x264-params", c.pszParams});
        CFFMpegOpts command = MakeVideoCommand(profile, inputs, sound);
        AddBlurayVideoOptions(command, profile);
        EXPECT_EQ(command.GetArguments(), expected) << c.pszSize << " " << c.pszRate;
        profile.Reset();
    }
}

// A video file's sound is at the rate its profile was set to; a Blu-ray disc's AC-3 plays at 48 kHz
// only, whatever its profile says.
TEST(VideoJobCommand, ABlurayDiscsSoundIs48kHzWhateverItsProfileSays)
{
    // A disc turns every profile rate into 48000. A file keeps the profile's rate, even 22050.
    const struct {
        const char* pszProfileRate;
        bool bBluray;
        int nFileRate;
    } cases[] = {{"48000", true, 48000},
                 {"44100", true, 48000},
                 {"22050", true, 48000},
                 {"44100", false, 44100},
                 {"22050", false, 22050}};
    for (const auto& c : cases) {
        CAVOutputProfileBlueRay profile;
        profile.Get_oavo()[_OUTPUT_AV_OPTIONS_NEW::Item::AudioSampleRate].strValue = c.pszProfileRate;
        const VideoSoundFormat sound = GetFileSoundFormat(profile, c.bBluray);
        EXPECT_EQ(sound.nSampleRate, c.nFileRate) << c.pszProfileRate << (c.bBluray ? " on a disc" : " in a file");
        EXPECT_EQ(sound.nChannels, 2);
        const std::vector<std::string> args =
            MakeVideoCommand(profile, {"Trip", "/run/lv/pcm", "/run/lv/yuv", "/tmp/a.mkv"}, sound).GetArguments();
        // The photo album's sound comes at the file's rate, and the file is written at it.
        EXPECT_EQ(std::count(args.begin(), args.end(), std::to_string(c.nFileRate)), 2) << c.pszProfileRate;
        profile.Reset();
    }
}

// Names are matched without regard to case, so "XviD" and "MP3" map like "xvid" and "mp3". Names
// that are already encoders, such as "libx264" and "aac", come back unchanged.
TEST(VideoJobCommand, CodecNamesOfOtherBuildsBecomeEncodersOfThisFfmpeg)
{
    struct Case {
        // A pointer to either mapping function, so one table checks both the video and the audio
        // names.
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

// The counter has four digits and starts at 0001 on the first clash. An empty project name drops
// the prefix and its underscore.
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
            // Writing the file takes the name, so the next call must move on to the next counter.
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

// Both track lines list every file joined by '+' in the order given. fps is printed with three
// decimals, so 29.97 becomes 29.970 and 25 becomes 25.000. The double space after --vbr is part of
// the expected text.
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
    // A double quote in a path is written twice, so that it does not end the name.
    EXPECT_EQ(MakeBlurayMetaText({"/tmp/\"p\"/A01.mkv"}, 25),
              "MUXOPT --no-pcr-on-video-pid --new-audio-pes --blu-ray --vbr  --auto-chapters=5 --vbv-len=500\n"
              "V_MPEG4/ISO/AVC, \"/tmp/\"\"p\"\"/A01.mkv\", fps=25.000, insertSEI, contSPS, track=1, lang=und\n"
              "A_AC3, \"/tmp/\"\"p\"\"/A01.mkv\", track=2, lang=und\n");
}

// The control file comes first and the output folder second. Each stays one argument despite the
// space in "p q".
TEST(BlurayMeta, TheToolTakesTheControlFileAndTheFolderAsTwoArguments)
{
    CtsMuxeROpts command = MakeBlurayCommand("/tmp/p q/temp.meta", "/tmp/p q/Bluray_Folder");
    EXPECT_EQ(command.GetArguments(), (std::vector<std::string>{"/tmp/p q/temp.meta", "/tmp/p q/Bluray_Folder"}));
}

} // namespace
