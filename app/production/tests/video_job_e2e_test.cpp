// The whole video-file job with the real ffmpeg, its files read back with ffprobe; the Blu-ray job up
// to its control file, with a stand-in for the Blu-ray tool that shows what the tool is given.
#include "job_test_support.h"

#include "production/job_control.h"
#include "production/job_output_folder.h"
#include "production/job_thread.h"
#include "production/video_job.h"

#include "core/log.h"
#include "core/messages.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/probe.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <functional>
#include <mutex>

namespace fs = std::filesystem;
using testsupport::ReadText;

using jobtest::ChildProcesses;
using jobtest::FakeTool;
using jobtest::RecordingPrompter;

namespace {

// Quotes, "&" and a command substitution: a title that only survives as one argument.
const std::string kAlbumName = "Say \"hi\" & $(touch pwned)";
const std::string kFileStem = "holiday_Say _hi_ & $(touch pwned)";

std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Albums of one generated photo each, shown 1 second after a 1-second transition, over 2 seconds of
// music; all of the same name.
class VideoJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheLog().Open(m_folder / "jyx.log");
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            OnMessage(message);
            return LRESULT{0};
        });
        m_strMusic = (m_folder / "music.wav").string();
        testsupport::MakeTone(m_strMusic, 2, 44100, 2, 330);
        menutest::WritePicture(m_folder / "dawn.png", 200, 150, 0x00203040, 0x00E0E0E0);
        m_project.Put_strTempFilePathBase((m_folder / "work").string());
        fs::create_directories(m_folder / "tools");
        GetAVOutputProfileManager().Set_strOutputPath((m_folder / "out").string());
        // The process's output type says otherwise: the job goes by its settings alone.
        CDVDProject::SetEmOutputType(_EmOutputType::DVD);
    }
    void TearDown() override
    {
        DestroyMessageWindow(m_hWnd);
        TheLog().Close();
        if (HasFailure())
            std::fprintf(stderr, "%s\n", ReadText(m_folder / "jyx.log").c_str());
    }

    void AddAlbums(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            jobtest::AddOnePhotoAlbum(m_project, kAlbumName, (m_folder / "dawn.png").string(), m_strMusic);
    }
    // Built-in profile 0 is the MPEG-1 movie, 1 the MPEG-4 movie.
    static CAVOutputProfile& UseProfile(int nProfile)
    {
        CAVOutputProfileManager& manager = GetAVOutputProfileManager();
        manager.InitProfileManager(nProfile == 0, "/nonexistent/");
        CAVOutputProfile& profile = *manager.Get_pActiveAVOutputProfile();
        profile.Reset();
        return profile;
    }

    void OnMessage(const CMessage& message)
    {
        std::lock_guard lock(m_lock);
        m_messages.push_back(message.nMessage);
        if (message.nMessage == WM_VIDEO_JOB_END) {
            m_nEndResult = static_cast<int>(message.wParam);
            m_strEndPayload = message.payload;
        }
        if (m_fnOnMessage)
            m_fnOnMessage(message.nMessage);
    }
    int Ends()
    {
        std::lock_guard lock(m_lock);
        return static_cast<int>(std::count(m_messages.begin(), m_messages.end(), WM_VIDEO_JOB_END));
    }

    // The job on a thread of its own while this thread shows its messages, as the dialog does.
    int Run()
    {
        TheJobControl().Begin(m_hWnd);
        VideoJobSettings settings;
        settings.strProjectPath = (m_folder / "holiday.lmv").string();
        settings.strProgramFolder = testsupport::BinDir().string();
        settings.bBluray = m_bBluray;
        CVideoJob job(m_project, TheJobControl(), m_prompter, std::move(settings));
        const int nResult = RunJobThread([&job] { return job.VideoJobThread(); });
        EXPECT_EQ(Ends(), 1) << "one end message";
        EXPECT_EQ(m_nEndResult, nResult == 0 ? 1 : 0);
        EXPECT_TRUE(ChildProcesses().empty()) << "no tool is left running";
        m_outputFiles = job.GetOutputFiles();
        m_strEndText = job.GetEndText();
        m_strBlurayFolder = job.GetBlurayFolder();
        return nResult;
    }

    // Another job holds the folder: this one is refused before it encodes anything, naming the folder.
    void ExpectRefusedWhileAnotherJobWritesInto(const std::string& strFolder)
    {
        CJobOutputFolder first;
        std::string strError;
        ASSERT_TRUE(first.Take(strFolder, strError)) << strError;
        EXPECT_EQ(Run(), -1);
        EXPECT_EQ(m_strEndPayload,
                  "Another job is writing to the folder " + strFolder + "; try again when it has ended.");
        EXPECT_EQ(std::count(m_messages.begin(), m_messages.end(), WM_JOB_ALBUM), 0);
    }

    testsupport::ScratchFolder m_folder;
    std::string m_strMusic;
    CDVDProject m_project;
    bool m_bBluray = false;
    RecordingPrompter m_prompter;
    HWND m_hWnd = 0;
    std::mutex m_lock;
    std::vector<UINT> m_messages;
    std::function<void(UINT)> m_fnOnMessage;
    int m_nEndResult = -1;
    std::string m_strEndPayload;
    std::string m_strEndText;
    std::string m_strBlurayFolder;
    std::vector<std::string> m_outputFiles;
};

struct ProfileCase {
    const char* pszName;
    int nProfile;
    const char* pszFolder; // the profile group's folder
    const char* pszExt;
    const char* pszFormat;
    const char* pszVideo;
    const char* pszAudio;
    bool bTitle; // an MPEG program stream has no place for tags
};

class VideoJobProfile : public VideoJob, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(VideoJobProfile, EachAlbumIsAFileOfTheProfileTitledWithTheAlbumsName)
{
    const ProfileCase& c = GetParam();
    UseProfile(c.nProfile);
    AddAlbums(2);
    ASSERT_EQ(Run(), 0) << m_strEndPayload;
    const fs::path folder = m_folder / "out" / c.pszFolder;
    const std::vector<std::string> expected = {(folder / (kFileStem + "." + c.pszExt)).string(),
                                               (folder / (kFileStem + "_0001." + c.pszExt)).string()};
    EXPECT_EQ(m_outputFiles, expected);
    EXPECT_EQ(m_strEndText, LoadLangString(IDS_VIDEO_FILES_DONE));
    EXPECT_TRUE(m_prompter.errors.empty());
    EXPECT_FALSE(fs::exists(m_folder / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    for (const std::string& strFile : expected) {
        auto values = testsupport::Ffprobe(
            strFile, "format=format_name,duration:format_tags=title:stream=codec_name,width,height,r_frame_rate,"
                     "sample_rate,channels");
        EXPECT_EQ(values["format_name"], std::vector<std::string>{c.pszFormat}) << strFile;
        EXPECT_EQ(values["codec_name"], (std::vector<std::string>{c.pszVideo, c.pszAudio})) << strFile;
        EXPECT_EQ(values["width"], std::vector<std::string>{"320"});
        EXPECT_EQ(values["height"], std::vector<std::string>{"240"});
        ASSERT_FALSE(values["r_frame_rate"].empty());
        EXPECT_EQ(values["r_frame_rate"][0], "25/1");
        EXPECT_EQ(values["sample_rate"], std::vector<std::string>{"44100"});
        EXPECT_EQ(values["channels"], std::vector<std::string>{"2"});
        if (c.bTitle) {
            EXPECT_EQ(values["TAG:title"], std::vector<std::string>{kAlbumName});
        }
        ASSERT_EQ(values["duration"].size(), 1u);
        EXPECT_NEAR(std::stod(values["duration"][0]), 2.0, 1.0 / 25) << strFile;
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, VideoJobProfile,
                         ::testing::Values(ProfileCase{"Mpeg1", 0, "MPEG", "mpg", "mpeg", "mpeg1video", "mp2", false},
                                           ProfileCase{"Mpeg4", 1, "", "mp4", "mov,mp4,m4a,3gp,3g2,mj2", "mpeg4", "aac",
                                                       true}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A video album is played by its timeline into ffmpeg: the file has the album's length and its name.
TEST_F(VideoJob, AVideoAlbumBecomesAFileOfItsTimeline)
{
    UseProfile(1);
    const std::string strClip =
        testsupport::Ffmpeg(m_folder / "clip.mp4",
                            {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i",
                             "sine=frequency=440", "-t", "2", "-c:v", "mpeg4", "-c:a", "aac"})
            .string();
    CDVDAlbumMovie* pVideos = m_project.AllocMovieAlbum();
    m_project.AddAlbum(pVideos);
    pVideos->Set_strAlbumName(kAlbumName);
    ASSERT_TRUE(pVideos->AddVideoFile(strClip, strClip));
    AddAlbums(1);
    ASSERT_EQ(Run(), 0) << m_strEndPayload;
    ASSERT_EQ(m_outputFiles.size(), 2u);
    EXPECT_EQ(m_outputFiles[0], (m_folder / "out" / (kFileStem + ".mp4")).string());
    auto values = testsupport::Ffprobe(
        m_outputFiles[0], "format=duration:format_tags=title:stream=codec_name,width,height,sample_rate,channels");
    EXPECT_EQ(values["codec_name"], (std::vector<std::string>{"mpeg4", "aac"}));
    EXPECT_EQ(values["width"], std::vector<std::string>{"320"});
    EXPECT_EQ(values["sample_rate"], std::vector<std::string>{"44100"});
    EXPECT_EQ(values["channels"], std::vector<std::string>{"2"});
    EXPECT_EQ(values["TAG:title"], std::vector<std::string>{kAlbumName});
    ASSERT_EQ(values["duration"].size(), 1u);
    EXPECT_NEAR(std::stod(values["duration"][0]), pVideos->GetAlbumDuration() / 1000.0, 1.0 / 25);
}

// An album without photos is a 15-second picture: its music plays as long, not for the length of the
// photos' slides (none).
TEST_F(VideoJob, AnAlbumWithoutPhotosSoundsAsLongAsItsPicture)
{
    UseProfile(1);
    CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
    m_project.AddAlbum(pAlbum);
    pAlbum->Set_strAlbumName("Empty");
    pAlbum->AddBackgroundMusic(m_strMusic); // 2 seconds, played over and over
    ASSERT_EQ(Run(), 0) << m_strEndPayload;
    ASSERT_EQ(m_outputFiles.size(), 1u);
    auto values = testsupport::Ffprobe(m_outputFiles[0], "stream=codec_type,duration");
    ASSERT_EQ(values["codec_type"], (std::vector<std::string>{"video", "audio"}));
    ASSERT_EQ(values["duration"].size(), 2u);
    EXPECT_NEAR(std::stod(values["duration"][0]), 15.0, 1.0 / 25);
    EXPECT_NEAR(std::stod(values["duration"][1]), 15.0, 0.1);
}

struct RefusalCase {
    const char* pszName;
    std::function<void(CDVDProject&, const fs::path& folder)> fnAddAlbum;
    const char* pszReason;
};

class VideoJobRefusal : public VideoJob, public ::testing::WithParamInterface<RefusalCase> {};

// An album no video file can be made of is refused with its reason before any album is encoded: the
// albums before it do not keep the user waiting for a failure.
TEST_P(VideoJobRefusal, AnAlbumNoFileCanBeMadeOfIsRefusedBeforeAnyIsEncoded)
{
    UseProfile(1);
    AddAlbums(1);
    GetParam().fnAddAlbum(m_project, m_folder.Path());
    EXPECT_EQ(Run(), -1);
    EXPECT_NE(m_strEndPayload.find(GetParam().pszReason), std::string::npos) << m_strEndPayload;
    EXPECT_EQ(m_prompter.errors, std::vector<std::string>{m_strEndPayload});
    EXPECT_EQ(std::count(m_messages.begin(), m_messages.end(), WM_JOB_ALBUM), 0);
    EXPECT_EQ(FilesIn(m_folder / "out"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Albums, VideoJobRefusal,
    ::testing::Values(
        // 400 bytes of name: more than a file name may hold.
        RefusalCase{"NameLongerThanTheFolderTakes",
                    [](CDVDProject& project, const fs::path& folder) {
                        std::string strName;
                        for (int i = 0; i < 200; ++i)
                            strName += "\u00c4";
                        jobtest::AddOnePhotoAlbum(project, strName, (folder / "dawn.png").string(),
                                                  (folder / "music.wav").string());
                    },
                    "its file name would be 412 bytes long"},
        // A clip cut to 30 ms: not one picture at 25 frames a second.
        RefusalCase{"VideoAlbumShorterThanAPicture",
                    [](CDVDProject& project, const fs::path& folder) {
                        const std::string strClip =
                            testsupport::Ffmpeg(
                                folder / "clip.mp4",
                                {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t", "1", "-c:v", "mpeg4"})
                                .string();
                        CDVDAlbumMovie* pVideos = project.AllocMovieAlbum();
                        project.AddAlbum(pVideos);
                        pVideos->Set_strAlbumName("Blink");
                        _DV_LIST_ITEM_DATA* pClip = pVideos->AddVideoFile(strClip, strClip);
                        ASSERT_TRUE(pClip);
                        pClip->segments = {{0, 30, 0, 30}};
                    },
                    "The album \"Blink\" lasts 30 ms, less than one picture at 25 frames a second: its clips are "
                    "too short to make a video of."}),
    [](const auto& info) { return std::string(info.param.pszName); });

struct FailureCase {
    const char* pszName;
    std::function<void(CAVOutputProfile&, const fs::path& tools)> fnBreak;
};

class VideoJobFailure : public VideoJob, public ::testing::WithParamInterface<FailureCase> {};

// ffmpeg failing, early or late, ends the job once with its reason, no success text and no file.
TEST_P(VideoJobFailure, FfmpegFailingEndsTheJobWithItsReasonAndNoFile)
{
    CAVOutputProfile& profile = UseProfile(1);
    std::unique_ptr<FakeTool> pFake;
    if (GetParam().fnBreak)
        GetParam().fnBreak(profile, m_folder / "tools");
    else // the whole file is written, then ffmpeg says it failed
        pFake = std::make_unique<FakeTool>(m_folder / "tools", "ffmpeg", "/usr/bin/ffmpeg \"$@\"\nexit 3\n");
    AddAlbums(1);
    EXPECT_EQ(Run(), -1);
    EXPECT_NE(m_strEndPayload.find("ffmpeg"), std::string::npos) << m_strEndPayload;
    EXPECT_EQ(m_strEndText, m_strEndPayload) << "no success text after a failure";
    EXPECT_EQ(m_prompter.errors, std::vector<std::string>{m_strEndPayload});
    EXPECT_TRUE(m_outputFiles.empty());
    EXPECT_EQ(FilesIn(m_folder / "out"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Stages, VideoJobFailure,
                         ::testing::Values(FailureCase{"UnknownEncoder",
                                                       [](CAVOutputProfile& profile, const fs::path&) {
                                                           profile.Get_oavo()[_OUTPUT_AV_OPTIONS_NEW::Item::VideoCodec]
                                                               .strValue = "nosuchencoder";
                                                       }},
                                           FailureCase{"ExitStatusAfterTheWholeFile", nullptr}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A second job writing video files into the folder another job writes into is refused before it
// encodes anything, naming the folder.
TEST_F(VideoJob, AFolderAnotherJobWritesIntoIsRefusedAtOnce)
{
    UseProfile(1);
    AddAlbums(1);
    ExpectRefusedWhileAnotherJobWritesInto(
        (m_folder / "out" / GetAVOutputProfileManager().Get_pActiveProfileGroup()->Get_strGroupFolderName()).string());
}

struct CancelStage {
    const char* pszName;
    UINT nTrigger;
};

class VideoJobCancel : public VideoJob, public ::testing::WithParamInterface<CancelStage> {};

TEST_P(VideoJobCancel, CancelEndsTheJobAtOnceWithNoToolLeftAndNoFile)
{
    UseProfile(1);
    AddAlbums(2);
    m_fnOnMessage = [](UINT nMessage) {
        if (nMessage == GetParam().nTrigger)
            TheJobControl().CancelJobAndWait();
    };
    EXPECT_EQ(Run(), -1);
    // At once: the first album's file was not finished, and the second album never began.
    EXPECT_EQ(std::count(m_messages.begin(), m_messages.end(), WM_JOB_ALBUM), 1);
    EXPECT_EQ(m_strEndPayload, "");
    EXPECT_EQ(m_strEndText, "User cancelled the operation.");
    EXPECT_TRUE(m_prompter.errors.empty());
    EXPECT_EQ(FilesIn(m_folder / "out"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Stages, VideoJobCancel,
                         ::testing::Values(CancelStage{"AlbumStart", WM_JOB_ALBUM},
                                           CancelStage{"Encoding", WM_VIDEO_JOB_PROGRESS}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Blu-ray: three albums become intermediate files of the Blu-ray profile, listed in the control file
// that the Blu-ray tool is given.
class BlurayJob : public VideoJob {
protected:
    void SetUp() override
    {
        VideoJob::SetUp();
        // A folder whose name holds double quotes: the control file names the files in it all the same.
        m_project.Put_strTempFilePathBase((m_folder / "say \"cheese\"").string());
        m_bBluray = true;
        // Small pictures keep the test fast; everything else is the profile's own.
        m_bluray.Get_oavo()[_OUTPUT_AV_OPTIONS_NEW::Item::VideoSize].strValue = "320x240";
        m_project.Set_pProfileBlueRay(&m_bluray);
        AddAlbums(3);
    }
    void TearDown() override
    {
        m_bluray.Reset();
        VideoJob::TearDown();
    }
    std::vector<std::string> IntermediateFiles()
    {
        std::vector<std::string> files;
        for (int i = 0; i < 3; ++i)
            files.push_back(m_project.GetDVDAlbumArray()[i]->Get_strEncodeFileAllName() + ".mkv");
        return files;
    }

    CAVOutputProfileBlueRay m_bluray;
};

// The Blu-ray folder is made below the temporary base: a job writing there holds the Blu-ray job off,
// as it would a disc or video-file job writing there.
TEST_F(BlurayJob, AFolderAnotherJobWritesIntoIsRefusedAtOnce)
{
    ExpectRefusedWhileAnotherJobWritesInto(m_project.Get_strTempFilePathBase());
    EXPECT_FALSE(fs::exists(fs::path(m_project.Get_strTempFilePath()) / "Bluray_Folder"));
}

TEST_F(BlurayJob, TheToolGetsTheControlFileOfEveryAlbumAndTheFolderIsMadeAnew)
{
    const fs::path seen = m_folder / "seen";
    fs::create_directories(seen);
    // The stand-in keeps what it was given, then runs the tool.
    FakeTool tool(m_folder / "tools", "tsMuxeR",
                  "cp \"$1\" '" + seen.string() + "/'\ncp \"$(dirname \"$1\")\"/*.mkv '" + seen.string() +
                      "/'\nexec '" + (testsupport::BinDir() / "gnu" / "tsMuxeR").string() + "' \"$@\"\n");
    const fs::path stale = fs::path(m_project.Get_strTempFilePath()) / "Bluray_Folder" / "stale";
    fs::create_directories(stale);
    // A rate the profile offers but a disc cannot play: the sound is made at the disc's 48 kHz.
    m_bluray.Get_oavo()[_OUTPUT_AV_OPTIONS_NEW::Item::AudioSampleRate].strValue = "22050";
    ASSERT_EQ(Run(), 0) << m_strEndPayload;
    EXPECT_EQ(m_strEndText, LoadLangString(IDS_BLURAY_FOLDER_DONE));
    EXPECT_EQ(m_strBlurayFolder, fs::path(m_project.Get_strTempFilePath()) / "Bluray_Folder");
    EXPECT_EQ(FilesIn(m_strBlurayFolder), (std::vector<std::string>{"BDMV", "CERTIFICATE"}))
        << "the old folder was removed";

    const std::vector<std::string> files = IntermediateFiles();
    const auto Quoted = [](std::string str) {
        for (size_t nAt = 0; (nAt = str.find('"', nAt)) != std::string::npos; nAt += 2)
            str.insert(nAt, 1, '"');
        return "\"" + str + "\"";
    };
    const std::string strList = Quoted(files[0]) + "+" + Quoted(files[1]) + "+" + Quoted(files[2]);
    EXPECT_EQ(ReadText(seen / "temp.meta"),
              "MUXOPT --no-pcr-on-video-pid --new-audio-pes --blu-ray --vbr  --auto-chapters=5 --vbv-len=500\n"
              "V_MPEG4/ISO/AVC, " +
                  strList +
                  ", fps=25.000, insertSEI, contSPS, track=1, lang=und\n"
                  "A_AC3, " +
                  strList + ", track=2, lang=und\n");
    for (const std::string& strFile : files) {
        auto values = testsupport::Ffprobe(seen / fs::path(strFile).filename(),
                                           "format=format_name:format_tags=title:stream=codec_name,sample_rate");
        EXPECT_EQ(values["format_name"], std::vector<std::string>{"matroska,webm"});
        EXPECT_EQ(values["codec_name"], (std::vector<std::string>{"h264", "ac3"}));
        EXPECT_EQ(values["sample_rate"], std::vector<std::string>{"48000"});
        EXPECT_EQ(values["TAG:title"], std::vector<std::string>{kAlbumName});
        EXPECT_FALSE(fs::exists(strFile)) << "intermediate files are deleted";
    }
    EXPECT_FALSE(fs::exists(fs::path(m_project.Get_strTempFilePath()) / "temp.meta"));
}

struct BlurayFailure {
    const char* pszName;
    const char* pszTool; // the Blu-ray tool's script ("REAL" the real tool); none: the tool is missing
    const char* pszReason;
    bool bMetaTaken;            // a folder where the control file goes
    const char* pszLogged = ""; // what the tool said, which the log must hold
};

class BlurayJobFailure : public BlurayJob, public ::testing::WithParamInterface<BlurayFailure> {};

// Whatever the tool did or did not make, the job fails with the cause unless the folder holds a disc,
// and leaves neither the folder nor the intermediate files.
TEST_P(BlurayJobFailure, TheJobFailsClearlyAndLeavesNoFolderAndNoIntermediateFile)
{
    testsupport::ScopedEnv path("PATH", "/usr/bin:/bin"); // no Blu-ray tool there
    std::unique_ptr<FakeTool> pTool;
    if (GetParam().pszTool) {
        std::string strTool = GetParam().pszTool;
        if (const size_t nAt = strTool.find("REAL"); nAt != std::string::npos)
            strTool.replace(nAt, 4, "'" + (testsupport::BinDir() / "gnu" / "tsMuxeR").string() + "'");
        pTool = std::make_unique<FakeTool>(m_folder / "tools", "tsMuxeR", strTool);
    }
    if (GetParam().bMetaTaken)
        fs::create_directories(fs::path(m_project.Get_strTempFilePath()) / "temp.meta" / "taken");
    EXPECT_EQ(Run(), -1);
    EXPECT_NE(m_strEndPayload.find(GetParam().pszReason), std::string::npos) << m_strEndPayload;
    EXPECT_EQ(m_strEndText, m_strEndPayload) << "no success text after a failure";
    EXPECT_EQ(m_prompter.errors, std::vector<std::string>{m_strEndPayload});
    EXPECT_NE(ReadText(m_folder / "jyx.log").find(GetParam().pszLogged), std::string::npos);
    for (const std::string& strFile : IntermediateFiles())
        EXPECT_FALSE(fs::exists(strFile));
    EXPECT_FALSE(fs::exists(fs::path(m_project.Get_strTempFilePath()) / "Bluray_Folder"));
    // Without its tool the job refuses before encoding anything.
    EXPECT_EQ(std::count(m_messages.begin(), m_messages.end(), WM_JOB_ALBUM), GetParam().pszTool ? 3 : 0);
}

// A temporary folder the control file cannot name is refused before anything is encoded.
TEST_F(BlurayJob, AFolderWhosePathHoldsALineBreakIsRefusedBeforeEncoding)
{
    FakeTool tool(m_folder / "tools", "tsMuxeR", "exit 0\n");
    m_project.Put_strTempFilePathBase((m_folder / "two\nlines").string());
    EXPECT_EQ(Run(), -1);
    EXPECT_NE(m_strEndPayload.find("whose path holds a line break"), std::string::npos) << m_strEndPayload;
    EXPECT_EQ(std::count(m_messages.begin(), m_messages.end(), WM_JOB_ALBUM), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BlurayJobFailure,
    ::testing::Values(BlurayFailure{"ToolMissing", nullptr, "the Blu-ray tool tsMuxeR is missing", false},
                      BlurayFailure{"ControlFileUnwritable", "exit 0\n", "control file", true},
                      BlurayFailure{"ToolFails", "echo 'tsMuxeR: no room' >&2\nmkdir -p \"$2/BDMV\"\nexit 1\n",
                                    "tsMuxeR ended with exit code 1", false, "tsMuxeR: no room"},
                      BlurayFailure{"ToolMakesNothing", "exit 0\n",
                                    "tsMuxeR ended without an error, but the folder has no disc index", false},
                      BlurayFailure{"ToolMakesNoPlaylist", "mkdir -p \"$2/BDMV\"\necho x > \"$2/BDMV/index.bdmv\"\n",
                                    "the folder has no playlist", false},
                      BlurayFailure{"ToolMakesHalfAStream",
                                    "REAL \"$@\" || exit 1\nf=\"$2/BDMV/STREAM/00000.m2ts\"\n"
                                    "truncate -s $(( $(stat -c %s \"$f\") / 2 )) \"$f\"\n",
                                    "ended without an error, but its stream", false}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
