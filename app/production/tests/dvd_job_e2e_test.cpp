// The whole DVD job with the real tools, checked with lsdvd, ffprobe, ffmpeg, isoinfo and 7-Zip.
#include "job_test_support.h"

#include "production/album_frame_renderer.h"
#include "production/disc_image_writer.h"
#include "production/dvd_job.h"
#include "production/job_control.h"
#include "production/job_output_folder.h"

#include "core/files.h"
#include "core/log.h"
#include "core/messages.h"
#include "draw/font_files.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/image_text.h"
#include "korrin/subtitle_font.h"
#include "testsupport/menu_fixture.h"
#include "mostrum/mpeg_encoder.h"
#include "mostrum/multiplex.h"
#include "orbelle/dvd_menu.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/text_fields.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include <sys/stat.h>

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::RunTool;

using jobtest::ChildProcesses;
using jobtest::RecordingPrompter;

namespace {

// Where the caption, the clip-art and a plain part of the first photo lie, in the 768 x 576 frame that
// sprites are placed in.
struct Box {
    int left, top, right, bottom;
};
constexpr Box kCaptionBox{40, 440, 360, 510};
constexpr Box kClipArtBox{608, 48, 720, 128};
constexpr Box kPlainBox{40, 40, 180, 130};

// The luma plane of the frame shown 1.5 seconds into the stream: the middle of the first photo's
// second on screen.
std::string LumaOfFirstPhoto(const std::string& strMpg)
{
    const testsupport::ToolRun frame = RunTool({"ffmpeg", "-nostdin", "-v", "error", "-ss", "1.5", "-i", strMpg,
                                                "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    return frame.output;
}

// The mean difference of two luma planes over a box of the sprite frame, mapped onto the output frame.
double MeanDifference(const std::string& a, const std::string& b, int nHeight, const Box& box)
{
    const auto x = [](int v) { return v * 720 / 768; };
    const auto y = [nHeight](int v) { return v * nHeight / 576; };
    double dSum = 0;
    int nCount = 0;
    for (int row = y(box.top); row < y(box.bottom); ++row)
        for (int col = x(box.left); col < x(box.right); ++col, ++nCount) {
            const size_t i = static_cast<size_t>(row) * 720 + static_cast<size_t>(col);
            dSum += std::abs(static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]));
        }
    return dSum / nCount;
}

// Whether an error line of the log names the text.
bool HasErrorLineWith(const std::string& strLog, const std::string& strText)
{
    std::istringstream lines(strLog);
    for (std::string strLine; std::getline(lines, strLine);)
        if (strLine.find("ERROR") != std::string::npos && strLine.find(strText) != std::string::npos)
            return true;
    return false;
}

// A project of generated photos with music, a caption, a clip-art picture and a subtitle: two albums
// of the same two photos, every photo 1 second of transition and 1 on screen. Only the first album
// carries the caption, the clip-art and the subtitle, so the second shows what the first would look
// like without them. The photos, the clip-art and some extra files go on the disc too.
class DVDJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The job's log tells what a tool said when a step fails.
        TheLog().Open(m_folder / "jyx.log");
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            OnMessage(message);
            return LRESULT{0};
        });
        const std::string strMusic = (m_folder / "music.wav").string();
        testsupport::MakeTone(strMusic, 6, 44100, 2, 330);
        const fs::path photos[] = {m_folder / "dawn.png", m_folder / "sun=set.png"};
        menutest::WritePicture(photos[0], 400, 300, 0x00203040, 0x00E0E0E0);
        menutest::WritePicture(photos[1], 400, 300, 0x00503040, 0x00E0E0E0);
        menutest::WritePicture(m_folder / "star.png", 64, 48, 0x00FF00FF);
        m_project.Put_strTempFilePathBase((m_folder / "work").string());
        for (int a = 0; a < 2; ++a) {
            CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
            m_project.AddAlbum(pAlbum);
            pAlbum->Set_bAutoPanZoom(0); // both albums move their photos alike: not at all
            for (int i = 0; i < 2; ++i) {
                auto* pPhoto = new CDVDImage(nullptr);
                pPhoto->Put_strPathName(photos[i].string());
                pAlbum->AddDVDImage(pPhoto);
                pAlbum->Set_nOneDuration(i, 1);
                pAlbum->Set_nTwoDuration(i, 1);
            }
            pAlbum->RemoveAllBackgroundMusic();
            pAlbum->AddBackgroundMusic(strMusic);
        }
        CDVDImage& first = *Album(0).GetDVDImageArray()[0];
        auto* pCaption = new CDVDImageText(&first);
        _DVDImageTextFont font = pCaption->GetDVDImageTextFont();
        font.nSize = 40;
        pCaption->SetDVDImageTextFont(font);
        pCaption->Set_strText("CAPTION");
        pCaption->Set_ptPosition({kCaptionBox.left, kCaptionBox.top});
        first.AddImageSprite(pCaption, false);
        auto* pClipArt = new CDVDImageProps(&first);
        pClipArt->Set_strPathName((m_folder / "star.png").string());
        pClipArt->Set_ptPosition({600, 40});
        pClipArt->Set_szSize({128, 96});
        first.AddImageSprite(pClipArt, false);
        Album(0).GetDVDImageArray()[1]->Set_strSubtitle("Hello & welcome");

        m_project.GetOrbelleBackgroundMusic().push_back(strMusic);
        std::ofstream(m_folder / "notes=1.txt") << "notes";
        std::ofstream(m_folder / "back\\slash.txt") << "back slash";
        m_project.GetExtraFilesArray() = {(m_folder / "notes=1.txt").string(), (m_folder / "back\\slash.txt").string(),
                                          (m_folder / "gone.txt").string()};
        m_project.SetExtraFilesFolder("Extras");
        _PROJECT_OPTIONS_DATA& options = *m_project.GetOptionsData();
        options.optUDFData.bSaveOriginalFiles = 1;
        options.optUDFData.bSaveExtraFiles = 1;
        options.optDiskMenuData.bDeleteTemplateFile = 0;
        options.optDiskMenuData.bFixedDuration = 1;
        options.optDiskMenuData.dwDVDMenuDuration = 10;
        options.optUDFData.szVolumeLabel = "LUMIVANE TEST DISC";
        m_menu.SetProject(&m_project);
        menutest::TemplateOptions menuOptions;
        m_menu.SetBasePath(m_folder.Path().string());
        m_menu.ChangeTemplate(menutest::WriteTemplate(m_folder.Path(), menuOptions).string());
    }
    void TearDown() override
    {
        DestroyMessageWindow(m_hWnd);
        TheLog().Close();
        if (HasFailure())
            std::fprintf(stderr, "%s\n", ReadText(m_folder / "jyx.log").c_str());
    }

    virtual void OnMessage(CMessage& message)
    {
        std::lock_guard lock(m_lock);
        m_messages.push_back({message.nMessage, message.wParam});
        if (message.nMessage == WM_DVD_JOB_FAILED)
            m_strFailure = message.payload;
    }
    bool Posted(UINT nMessage)
    {
        std::lock_guard lock(m_lock);
        return std::any_of(m_messages.begin(), m_messages.end(), [&](const auto& m) { return m.first == nMessage; });
    }
    UINT LastMessage()
    {
        std::lock_guard lock(m_lock);
        return m_messages.empty() ? 0 : m_messages.back().first;
    }

    CDVDAlbumImage& Album(int n) { return static_cast<CDVDAlbumImage&>(*m_project.GetDVDAlbumArray()[n]); }

    // Puts a script in place of the tool, first on PATH for the rest of the test.
    void FakeTool(const std::string& strTool, const char* pszScript)
    {
        if (!m_pToolsPath) {
            fs::create_directories(m_folder / "tools");
            const std::string strPath = (m_folder / "tools").string() + ":" + std::getenv("PATH");
            m_pToolsPath = std::make_unique<testsupport::ScopedEnv>("PATH", strPath.c_str());
        }
        fs::permissions(m_folder.Write("tools/" + strTool, pszScript), fs::perms::owner_all);
    }

    int Run(CDVDJob& job)
    {
        m_messages.clear();
        const int nResult = job.DVDJobThread();
        PumpMessages();
        EXPECT_EQ(ResultMessages(), 1u);
        return nResult;
    }
    // Success or failure, the job ends with one result.
    size_t ResultMessages()
    {
        std::lock_guard lock(m_lock);
        return std::count_if(m_messages.begin(), m_messages.end(),
                             [](const auto& m) { return m.first == WM_DVD_JOB_ENDED || m.first == WM_DVD_JOB_FAILED; });
    }
    CDVDJob MakeJob()
    {
        TheJobControl().Begin(m_hWnd);
        m_strFailure.clear();
        m_prompter.errors.clear();
        DVDJobSettings settings;
        settings.strProjectPath = (m_folder / "project.lmv").string();
        settings.pMenu = &m_menu;
        settings.strProgramFolder = testsupport::BinDir().string(); // the data are built there
        settings.strIsoPath = m_strIso;
        settings.fnShutdown = [this] { ++m_nShutdowns; };
        return CDVDJob(m_project, TheJobControl(), m_prompter, std::move(settings));
    }

    void CheckDisc(const CDVDJob& job, bool bPAL)
    {
        // One title per album, each as long as its slideshow (4 seconds).
        const std::string strTitles = RunTool({"lsdvd", "-v", job.GetDVDFolder()}).output;
        const std::vector<std::string> lengths = testsupport::WordsAfter(strTitles, ", Length: ");
        for (const std::string& strLength : lengths)
            EXPECT_EQ(strLength.substr(0, 8), "00:00:04") << strTitles;
        EXPECT_EQ(lengths.size(), 2u) << strTitles;
        EXPECT_NE(strTitles.find(bPAL ? "Format: PAL" : "Format: NTSC"), std::string::npos) << strTitles;

        // Each album stream holds exactly the frames its timing asks for, whichever engine encoded it.
        for (int a = 0; a < 2; ++a) {
            const std::string strMpg = Album(a).Get_strEncodeFileAllName() + ".mpg";
            const std::string strFrames = RunTool({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                                   "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", strMpg})
                                              .output;
            EXPECT_EQ(std::strtoull(strFrames.c_str(), nullptr, 10), CAlbumFrameRenderer::GetAlbumFrameCount(Album(a)))
                << strMpg << ": " << strFrames;
        }

        const std::string strFirst = Album(0).Get_strEncodeFileAllName() + ".mpg";
        const std::string strStreams =
            RunTool({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0", strFirst})
                .output;
        for (const char* pszCodec : {"mpeg2video", "ac3", "dvd_subtitle"})
            EXPECT_NE(strStreams.find(pszCodec), std::string::npos) << pszCodec << " in " << strStreams;

        // The caption and the clip-art are drawn where they were placed, and nowhere else.
        const int nHeight = bPAL ? 576 : 480;
        const std::string strWith = LumaOfFirstPhoto(strFirst);
        const std::string strWithout = LumaOfFirstPhoto(Album(1).Get_strEncodeFileAllName() + ".mpg");
        ASSERT_EQ(strWith.size(), size_t(720 * nHeight));
        ASSERT_EQ(strWithout.size(), strWith.size());
        EXPECT_GT(MeanDifference(strWith, strWithout, nHeight, kCaptionBox), 10.0);
        EXPECT_GT(MeanDifference(strWith, strWithout, nHeight, kClipArtBox), 40.0);
        EXPECT_LT(MeanDifference(strWith, strWithout, nHeight, kPlainBox), 3.0);

        // The image: the volume id, and the size mkisofs measured before it streamed the image.
        const std::string strInfo = RunTool({"isoinfo", "-d", "-i", job.GetIsoPath()}).output;
        EXPECT_NE(strInfo.find("Volume id: LUMIVANE TEST DISC"), std::string::npos) << strInfo;
        const std::vector<std::string> sizes = testsupport::WordsAfter(strInfo, "Volume size is: ");
        ASSERT_EQ(sizes.size(), 1u) << strInfo;
        const uint64_t nSectors = std::stoull(sizes[0]);
        EXPECT_EQ(nSectors, MeasuredSectors());
        EXPECT_EQ(fs::file_size(job.GetIsoPath()), nSectors * CDiscImageWriter::kSectorBytes);

        // The photos, the clip-art and the extra files beside the video, under their own names.
        const std::string strUdf = RunTool({"7zz", "l", "-slt", "-ba", job.GetIsoPath()}).output;
        for (const char* pszPath : {"PHOTO FILES/album_01/0001_dawn.png", "PHOTO FILES/album_01/0001_01_star.png",
                                    "PHOTO FILES/album_01/0002_sun=set.png", "PHOTO FILES/album_02/0002_sun=set.png",
                                    "MUSIC FILES/01_music.wav", "Extras/01_notes=1.txt"})
            EXPECT_NE(strUdf.find(std::string("Path = ") + pszPath + "\n"), std::string::npos) << pszPath << " in\n"
                                                                                               << strUdf;
        EXPECT_EQ(RunTool({"isoinfo", "-i", job.GetIsoPath(), "-x", "/EXTRAS/02_BACK_.TXT;1"}).output, "back slash");
    }
    // The image size in sectors that the job announced (3128).
    uint64_t MeasuredSectors()
    {
        std::lock_guard lock(m_lock);
        for (const auto& [nMessage, wParam] : m_messages)
            if (nMessage == WM_MKISO_SIZE)
                return wParam;
        return 0;
    }

    testsupport::ScratchFolder m_folder;
    std::string m_strIso = (m_folder / "disc.iso").string();
    CDVDProject m_project;
    CDVDMenu m_menu;
    RecordingPrompter m_prompter;
    HWND m_hWnd = 0;
    std::mutex m_lock;
    std::vector<std::pair<UINT, WPARAM>> m_messages;
    std::string m_strFailure;
    int m_nShutdowns = 0;
    std::unique_ptr<testsupport::ScopedEnv> m_pToolsPath;
};

} // namespace

TEST_F(DVDJob, PalWithMenus)
{
    m_project.Set_bPAL(1);
    CDVDJob job = MakeJob();
    ASSERT_EQ(Run(job), 0) << m_strFailure;
    EXPECT_EQ(LastMessage(), WM_DVD_JOB_ENDED);
    EXPECT_TRUE(m_prompter.errors.empty());
    EXPECT_EQ(job.GetEncodedAlbumCount(), 2);
    EXPECT_TRUE(job.GetMenusEncoded());
    EXPECT_EQ(m_nShutdowns, 0);
    EXPECT_TRUE(job.GetWarnings().empty());
    CheckDisc(job, true);
    // The log tells what sound each album was given.
    const std::string strLog = ReadText(m_folder / "jyx.log");
    EXPECT_NE(strLog.find("Audio duration:6 seconds, Loop 1\n"), std::string::npos) << strLog;
    EXPECT_NE(
        strLog.find("\tAudio Item 1: dur=6000 off=0 filedur=6000 file=" + (m_folder / "music.wav").string() + " \n"),
        std::string::npos)
        << strLog;
}

TEST_F(DVDJob, ASecondRunReusesWhatTheFirstEncoded)
{
    m_project.Set_bPAL(1);
    CDVDJob first = MakeJob();
    ASSERT_EQ(Run(first), 0) << m_strFailure;
    ASSERT_EQ(first.GetEncodedAlbumCount(), 2);

    m_project.GetOptionsData()->optRecorderData.bShutdown = 1;
    CDVDJob again = MakeJob();
    ASSERT_EQ(Run(again), 0) << m_strFailure;
    EXPECT_EQ(again.GetEncodedAlbumCount(), 0);
    EXPECT_FALSE(again.GetMenusEncoded());
    EXPECT_EQ(LastMessage(), WM_DVD_JOB_ENDED);
    EXPECT_EQ(m_nShutdowns, 1);
}

// Output failures after a run that made the disc: each ends the job with its reason before mkisofs
// writes anything, and a job that failed does not shut the machine down.
TEST_F(DVDJob, OutputFailuresEndTheJobBeforeMkisofsWrites)
{
    m_project.Set_bPAL(1);
    CDVDJob first = MakeJob();
    ASSERT_EQ(Run(first), 0) << m_strFailure;
    m_project.GetOptionsData()->optRecorderData.bShutdown = 1;

    struct OutputFailure {
        const char* name;
        std::function<void()> arrange;
        // What the failure says, given what it said (for the sizes only mkisofs knows).
        std::function<std::string(const std::string&)> reason;
    };
    // The translated text 57479 with a DVD's capacity and the size mkisofs measured.
    const auto discTooSmall = [](const std::string& strFailure) {
        std::smatch required;
        if (!std::regex_search(strFailure, required, std::regex("Size Required: (\\d+) MB")))
            return std::string("a size required");
        return FillPlaceholders(LoadLangString(IDS_VCD_DISC_TOO_SMALL),
                                {std::to_string(2295000 >> 9), required[1].str()});
    };
    const std::string strList = m_project.Get_strTempFilePath() + "/original.lst";
    const OutputFailure failures[] = {
        {"the list of original files cannot be written",
         [&] {
             fs::remove(strList);
             fs::create_directory(strList);
         },
         [](const std::string&) { return std::string("The original and extra files cannot be put on the disc"); }},
        {"the image is larger than a DVD",
         [&] {
             fs::remove(strList);
             // Two sparse files of 2.5 GB: mkisofs measures them without reading them.
             for (const char* pszName : {"large1.bin", "large2.bin"}) {
                 std::ofstream(m_folder / pszName).close();
                 fs::resize_file(m_folder / pszName, 2500ull << 20);
                 m_project.GetExtraFilesArray().push_back((m_folder / pszName).string());
             }
         },
         discTooSmall},
    };
    fs::remove(m_strIso);
    for (const OutputFailure& failure : failures) {
        failure.arrange();
        CDVDJob refused = MakeJob();
        EXPECT_EQ(Run(refused), -1) << failure.name;
        EXPECT_EQ(LastMessage(), WM_DVD_JOB_FAILED) << failure.name;
        EXPECT_NE(m_strFailure.find(failure.reason(m_strFailure)), std::string::npos)
            << failure.name << ": " << m_strFailure;
        ASSERT_EQ(m_prompter.errors.size(), 1u) << failure.name;
        EXPECT_EQ(m_prompter.errors[0], m_strFailure) << failure.name;
        EXPECT_FALSE(Posted(WM_MKISO_SIZE)) << failure.name;
        EXPECT_FALSE(fs::exists(m_strIso)) << failure.name;
        EXPECT_TRUE(ChildProcesses().empty()) << failure.name;
        EXPECT_EQ(m_nShutdowns, 0) << failure.name;
    }
}

TEST_F(DVDJob, NtscWithoutMenusThroughTheSecondEngine)
{
    m_project.Set_bPAL(0);
    m_project.GetOptionsData()->optDiskMenuData.bUseDVDMenu = 0;
    CDVDProject::SetEmVideoEncodeEngine(1); // mpeg2enc
    CDVDJob job = MakeJob();
    const int nResult = Run(job);
    CDVDProject::SetEmVideoEncodeEngine(0);
    ASSERT_EQ(nResult, 0) << m_strFailure;
    EXPECT_EQ(LastMessage(), WM_DVD_JOB_ENDED);
    CheckDisc(job, false);
}

// Cancels the job from inside the stage that reports: every message is delivered on the thread that
// posts it, so the cancel event is set while that stage's tool still runs.
class DVDJobCancel : public DVDJob {
protected:
    struct Stage {
        const char* name;
        UINT nBegins;  // the message that says the stage has begun; 0 for none
        UINT nRunning; // a progress message of the stage's tool
        UINT nNext;    // a message the job posts only after the stage is done
    };

    void SetUp() override
    {
        DVDJob::SetUp();
        SetMessageDeliveryHook({[] { PumpMessages(); }, [](const std::function<void()>& task) { task(); }});
    }
    void TearDown() override
    {
        SetMessageDeliveryHook({});
        DVDJob::TearDown();
    }

    void OnMessage(CMessage& message) override
    {
        DVDJob::OnMessage(message);
        std::lock_guard lock(m_lock);
        if (!m_pStage || m_bCancelled)
            return;
        if (message.nMessage == m_pStage->nBegins)
            m_bBegun = true;
        if (m_bBegun && message.nMessage == m_pStage->nRunning) {
            m_bCancelled = true;
            m_cancelledAt = std::chrono::steady_clock::now();
            TheJobControl().m_bStop = 1;
            TheJobControl().CancelEvent().Set();
        }
    }

    const Stage* m_pStage = nullptr;
    bool m_bBegun = false;
    bool m_bCancelled = false;
    std::chrono::steady_clock::time_point m_cancelledAt;
};

TEST_F(DVDJobCancel, AtEachStageEndsPromptlyAndLeavesNoToolRunning)
{
    // In the order the job reaches them; each run reuses what the runs before it finished.
    const Stage stages[] = {
        {"album encoding", WM_JOB_ALBUM, WM_MPEG2ENC_PROGRESS, WM_DVD_JOB_FOLDER},
        {"menu encoding", 0, WM_DVDMENU_ENCODE_PROGRESS, WM_DVD_JOB_FOLDER},
        {"dvdauthor", WM_DVD_JOB_FOLDER, WM_DVD_COMPILE_PROGRESS, WM_DVD_JOB_WRITING},
        {"mkisofs into the image writer", WM_DVD_JOB_WRITING, WM_IMAGE_WRITE_PROGRESS, WM_IMAGE_WRITE_END},
    };
    m_project.Set_bPAL(1);
    for (const Stage& stage : stages) {
        {
            std::lock_guard lock(m_lock);
            m_messages.clear();
            m_pStage = &stage;
            m_bBegun = stage.nBegins == 0;
            m_bCancelled = false;
        }
        CDVDJob job = MakeJob();
        int nResult = 0;
        std::chrono::steady_clock::time_point endedAt;
        std::thread worker([&] {
            nResult = job.DVDJobThread();
            endedAt = std::chrono::steady_clock::now();
        });
        worker.join();
        EXPECT_EQ(ResultMessages(), 1u) << stage.name;
        std::lock_guard lock(m_lock);
        ASSERT_TRUE(m_bCancelled) << stage.name << " was never reached";
        ASSERT_FALSE(m_messages.empty()) << stage.name;
        EXPECT_LT(endedAt - m_cancelledAt, std::chrono::seconds(5)) << stage.name;
        EXPECT_EQ(nResult, -1) << stage.name;
        EXPECT_EQ(m_messages.back().first, WM_DVD_JOB_FAILED) << stage.name;
        EXPECT_EQ(m_strFailure, GetJobEndText(EJobEnd::Cancelled)) << stage.name;
        EXPECT_TRUE(
            std::none_of(m_messages.begin(), m_messages.end(), [&](const auto& m) { return m.first == stage.nNext; }))
            << stage.name << " went on after the cancel";
        EXPECT_TRUE(m_prompter.errors.empty()) << stage.name; // a cancel is no error to report
        EXPECT_TRUE(ChildProcesses().empty()) << stage.name;
        EXPECT_FALSE(fs::exists(m_strIso)) << stage.name;
        EXPECT_FALSE(fs::exists(m_strIso + ".part")) << stage.name;
        // What stays is the encoded albums the next run reuses; the cancelled work goes.
        std::vector<std::string> kept;
        for (const CDVDAlbumBase* pAlbum : m_project.GetDVDAlbumArray())
            if (!pAlbum->IsEncodeFileDirty())
                kept.push_back(pAlbum->Get_strAlbumEncodeFileName());
        for (const fs::directory_entry& entry : fs::directory_iterator(m_project.Get_strTempFilePath())) {
            const std::string strName = entry.path().filename().string();
            EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                                    [&](const std::string& strAlbum) { return strName.rfind(strAlbum, 0) == 0; }))
                << stage.name << " left " << strName;
        }
    }
}

// A video encoder that fails must fail its album with the reason, whether it never opens its input,
// opens it and ends at once (before the first frame is ready), or gives up part way after writing a
// short but valid stream that would multiplex.
TEST_F(DVDJob, AnEncoderThatFailsFailsTheAlbumWithItsReason)
{
    struct EncoderFailure {
        const char* name;
        const char* script; // ffmpeg's arguments: -y -f yuv4mpegpipe -i PIPE ... OUTPUT
    };
    const EncoderFailure failures[] = {
        {"it never opens its input", "#!/bin/sh\nexit 1\n"},
        {"it opens its input and ends at once", "#!/bin/sh\nexec 3< \"$5\"\nexit 1\n"},
        {"it gives up part way", "#!/bin/sh\nexec 3< \"$5\"\nfor last; do :; done\n"
                                 "/usr/bin/ffmpeg -v error -y -f lavfi -i testsrc=size=720x576:rate=25 -frames:v 5"
                                 " -c:v mpeg2video -f mpeg2video \"$last\"\nexit 2\n"},
    };
    m_project.Set_bPAL(1);
    m_project.GetOptionsData()->optDiskMenuData.bUseDVDMenu = 0;
    for (const EncoderFailure& failure : failures) {
        FakeTool("ffmpeg", failure.script);
        m_prompter.errors.clear();
        CDVDJob job = MakeJob();
        EXPECT_EQ(Run(job), -1) << failure.name;
        EXPECT_EQ(LastMessage(), WM_DVD_JOB_FAILED) << failure.name;
        EXPECT_NE(m_strFailure.find("Error while encoding the video of album"), std::string::npos)
            << failure.name << ": " << m_strFailure;
        EXPECT_EQ(m_prompter.errors, std::vector<std::string>{m_strFailure}) << failure.name;
        EXPECT_TRUE(ChildProcesses().empty()) << failure.name;
    }
}

// Photos it cannot read and music it cannot play do not stop the job, but each is named: in the job's
// warnings, which the caller shows, and in the log.
TEST_F(DVDJob, PhotosAndMusicItCannotUseAreNamedAndTheDiscIsMadeWithoutThem)
{
    m_project.Set_bPAL(1);
    m_project.DeleteAlbum(&Album(1));
    struct Unusable {
        fs::path file;
        const char* warning; // what the job's warning says of it
        const char* why;     // why, after the path in the log
    };
    const Unusable unusable[] = {
        {m_folder / "brief.wav", "cannot be played; the album", ""},
        {m_folder / "gone.png", "cannot be read; its slide shows the background colour.",
         " (No such file or directory)"},
        {m_folder / "broken.jpg", "cannot be read; its slide shows the background colour.",
         " (not a picture format this library reads)"},
        {m_folder / "song.ogg", "cannot be played; the disc menu goes without it.", ""},
        {m_folder / "song.flac", "cannot be played; the disc menu goes without it.", ""},
    };
    // Album music that went away after it was added, a photo that is gone and one that is no picture,
    // and menu music in formats the decoders refuse.
    Album(0).RemoveAllBackgroundMusic();
    ASSERT_EQ(Album(0).AddBackgroundMusic(testsupport::MakeTone(unusable[0].file, 2).string()), 1);
    fs::remove(unusable[0].file);
    Album(0).GetDVDImageArray()[0]->Put_strPathName(unusable[1].file.string());
    m_folder.Write("broken.jpg", "no picture");
    Album(0).GetDVDImageArray()[1]->Put_strPathName(unusable[2].file.string());
    for (const Unusable& song : {unusable[3], unusable[4]})
        m_project.GetOrbelleBackgroundMusic().push_back(testsupport::MakeTone(song.file, 2).string());

    CDVDJob job = MakeJob();
    ASSERT_EQ(Run(job), 0) << m_strFailure;
    EXPECT_EQ(LastMessage(), WM_DVD_JOB_ENDED);
    const std::vector<std::string>& warnings = job.GetWarnings();
    ASSERT_EQ(warnings.size(), std::size(unusable)) << ::testing::PrintToString(warnings);
    const std::string strLog = ReadText(m_folder / "jyx.log");
    for (size_t i = 0; i < std::size(unusable); ++i) {
        const std::string strPath = unusable[i].file.string();
        EXPECT_TRUE(HasErrorLineWith(strLog, strPath + unusable[i].why)) << strPath << " in\n" << strLog;
        EXPECT_NE(warnings[i].find(strPath + " " + unusable[i].warning), std::string::npos) << warnings[i];
    }
}

// spumux that fails, spumux that claims success but writes nothing, and spumux that crashes (as it does
// on some faces) fail the album with the reason; the log tells which it was, and a crash names the
// face it could not draw.
TEST_F(DVDJob, ASubtitleMultiplexThatFailsIsLoggedByHowItFailed)
{
    struct SpumuxFailure {
        const char* name;
        const char* script;
        const char* logged;
        std::string named; // what the failure says besides
    };
    const std::string strFont = Album(0).GetDVDSubtitleFont().Get_strFontFileName();
    const SpumuxFailure failures[] = {
        {"it fails", "#!/bin/sh\nexit 1\n", "multiplex subtitle failed\n", ""},
        {"it writes nothing", "#!/bin/sh\nexit 0\n", "multiplex subtitle failed(2)\n", ""},
        {"it crashes", "#!/bin/sh\nkill -SEGV $$\n", "multiplex subtitle failed\n",
         "spumux could not draw the face " + FontFaceName(strFont) + " (" + strFont + "): it crashed"},
    };
    m_project.Set_bPAL(1);
    m_project.GetOptionsData()->optDiskMenuData.bUseDVDMenu = 0;
    m_project.DeleteAlbum(&Album(1));
    for (const SpumuxFailure& failure : failures) {
        FakeTool("spumux", failure.script);
        const size_t nLogged = ReadText(m_folder / "jyx.log").size();
        CDVDJob job = MakeJob();
        EXPECT_EQ(Run(job), -1) << failure.name;
        EXPECT_NE(m_strFailure.find("Error while adding the subtitles of album"), std::string::npos)
            << failure.name << ": " << m_strFailure;
        EXPECT_NE(m_strFailure.find(failure.named), std::string::npos) << failure.name << ": " << m_strFailure;
        const std::string strLog = ReadText(m_folder / "jyx.log").substr(nLogged);
        EXPECT_NE(strLog.find(std::string("ERROR ") + failure.logged), std::string::npos) << failure.name << ":\n"
                                                                                          << strLog;
    }
}

// An album is multiplexed while the next one encodes: mplex on the first album waits until the second
// album's encoder has started, which it would wait for in vain were the two one after the other.
TEST_F(DVDJob, AnAlbumIsMultiplexedWhileTheNextOneEncodes)
{
    m_project.Set_bPAL(1);
    m_project.GetOptionsData()->optDiskMenuData.bUseDVDMenu = 0;
    const fs::path fifo = m_folder / "second-album-encodes";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string strFirst = Album(0).Get_strEncodeFileAllName(), strSecond = Album(1).Get_strEncodeFileAllName();
    // ffmpeg's output is its last argument; the second album's first (or only) piece gives the sign.
    FakeTool("mplex", ("#!/bin/sh\ncase \"$*\" in *\"" + strFirst + ".m2v\"*) timeout 20 cat \"" + fifo.string() +
                       "\" >/dev/null || exit 3;; esac\nexec /usr/bin/mplex \"$@\"\n")
                          .c_str());
    FakeTool("ffmpeg", ("#!/bin/sh\nfor last; do :; done\ncase \"$last\" in \"" + strSecond + ".m2v\"|\"" + strSecond +
                        "_0.m2v\") timeout 20 sh -c 'echo go > \"$0\"' \"" + fifo.string() +
                        "\" || exit 3;; esac\nexec /usr/bin/ffmpeg \"$@\"\n")
                           .c_str());
    CDVDJob job = MakeJob();
    ASSERT_EQ(Run(job), 0) << m_strFailure;
    EXPECT_EQ(job.GetEncodedAlbumCount(), 2);
    EXPECT_GT(FileSize(strFirst + ".mpg"), 0);
    EXPECT_GT(FileSize(strSecond + ".mpg"), 0);
}

// Whichever album's mplex fails fails the job with its reason, once the album encoding beside it has
// ended; an album multiplexed before stays encoded for the next run.
TEST_F(DVDJob, AFailedMultiplexFailsTheJobAndKeepsTheAlbumsBeforeIt)
{
    struct MuxFailure {
        const char* name;
        int nAlbum;      // whose mplex fails
        bool bFirstKept; // the first album is left encoded
    };
    const MuxFailure failures[] = {
        {"the first album's, while the second encodes", 0, false},
        {"the last album's", 1, true},
    };
    m_project.Set_bPAL(1);
    m_project.GetOptionsData()->optDiskMenuData.bUseDVDMenu = 0;
    for (const MuxFailure& failure : failures) {
        const std::string strFailing = Album(failure.nAlbum).Get_strEncodeFileAllName();
        FakeTool("mplex",
                 ("#!/bin/sh\ncase \"$*\" in *\"" + strFailing + ".m2v\"*) exit 1;; esac\nexec /usr/bin/mplex \"$@\"\n")
                     .c_str());
        for (int a = 0; a < 2; ++a)
            Album(a).Put_bEncodeDirty(1);
        CDVDJob job = MakeJob();
        EXPECT_EQ(Run(job), -1) << failure.name;
        EXPECT_EQ(m_strFailure, "Error while multiplex audio and video. mplex_1 ended with exit code 1 without a word.")
            << failure.name;
        EXPECT_EQ(m_prompter.errors, std::vector<std::string>{m_strFailure}) << failure.name;
        EXPECT_EQ(Album(0).IsEncodeFileDirty(), !failure.bFirstKept) << failure.name;
        EXPECT_TRUE(Album(1).IsEncodeFileDirty()) << failure.name;
        EXPECT_EQ(job.GetEncodedAlbumCount(), failure.bFirstKept ? 1 : 0) << failure.name;
        EXPECT_TRUE(ChildProcesses().empty()) << failure.name;
    }
}

TEST_F(DVDJob, AfterAnAlbumFailsTheDialogsCancelHasNothingLeftToWaitFor)
{
    const std::string strPipe = CDVDProject::g_m_strMPEG2DumpPipeName;
    CDVDProject::g_m_strMPEG2DumpPipeName = "no/such/pipe"; // the video pipe cannot be made
    CDVDJob job = MakeJob();
    const int nResult = Run(job);
    CDVDProject::g_m_strMPEG2DumpPipeName = strPipe;
    EXPECT_EQ(nResult, -1);
    EXPECT_EQ(LastMessage(), WM_DVD_JOB_FAILED);
    EXPECT_EQ(m_prompter.errors, std::vector<std::string>{m_strFailure});

    // What the job dialog does when it is closed after the failure.
    auto pReturned = std::make_shared<CEvent>();
    std::thread([pReturned] {
        TheJobControl().CancelJobAndWait();
        pReturned->Set();
    }).detach();
    EXPECT_TRUE(pReturned->Wait(5000));
}

TEST_F(DVDJob, AProjectWithoutAlbumsFailsWithItsReason)
{
    CDVDProject empty;
    empty.Put_strTempFilePathBase((m_folder / "empty").string());
    TheJobControl().Begin(m_hWnd);
    CDVDJob job(empty, TheJobControl(), m_prompter, DVDJobSettings{});
    EXPECT_EQ(Run(job), -1);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].first, WM_DVD_JOB_FAILED);
    EXPECT_EQ(m_prompter.errors, std::vector<std::string>{m_strFailure});
}

// A second job writing its image into the folder another job writes into is refused before it makes
// anything, naming the folder; the folder is free again once the first lets go.
TEST_F(DVDJob, AnImageFolderAnotherJobWritesIntoIsRefusedAtOnce)
{
    const std::string strFolder = fs::path(m_strIso).parent_path().string();
    {
        CJobOutputFolder first;
        std::string strError;
        ASSERT_TRUE(first.Take(strFolder, strError)) << strError;
        CDVDJob job = MakeJob();
        EXPECT_EQ(Run(job), -1);
        EXPECT_EQ(m_strFailure, "Another job is writing to the folder " + strFolder + "; try again when it has ended.");
        EXPECT_EQ(m_prompter.errors, std::vector<std::string>{m_strFailure});
        EXPECT_FALSE(Posted(WM_JOB_ALBUM)) << "no album was begun";
    }
    CJobOutputFolder later;
    std::string strError;
    EXPECT_TRUE(later.Take(strFolder, strError)) << strError;
}
