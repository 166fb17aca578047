// The whole VCD and SVCD job with the real tools, the images read back with vcd-info and vcdxrip and
// the streams with ffprobe.
#include "job_test_support.h"

#include "production/job_control.h"
#include "production/job_thread.h"
#include "production/vcd_job.h"

#include "burn/burn_engine.h"

#include "core/log.h"
#include "core/messages.h"
#include "core/nocase.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "mostrum/mpeg_encoder.h"
#include "orbelle/dvd_menu.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/text_fields.h"
#include "testsupport/tool_run.h"
#include "vcdimage/image_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::RunTool;

using jobtest::ChildProcesses;
using jobtest::RecordingPrompter;

namespace {

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// Whether vcd-info's list of descriptors holds the list whose line holds pszList and ends as a
// selection list's, with the line after the next holding its links: it starts with pszPrev and holds
// pszNext, then ends with pszReturn.
bool LinksOfList(const std::string& strInfo, const char* pszList, const char* pszPrev, const char* pszNext,
                 const char* pszReturn)
{
    const std::vector<std::string> lines = testsupport::Lines(strInfo);
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i].find(pszList) == std::string::npos || !lines[i].ends_with("): selection list descriptor"))
            continue;
        const std::string& strLinks = lines[i + 2];
        return strLinks.starts_with(pszPrev) && strLinks.find(pszNext) != std::string::npos &&
               strLinks.ends_with(pszReturn);
    }
    return false;
}

// Two photo albums of generated photos (two and one), 3 seconds of music each, a menu of one album a
// page: two menu pages.
class VCDJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheLog().Open(m_folder / "jyx.log");
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            OnMessage(message);
            return LRESULT{0};
        });
        const std::string strMusic = (m_folder / "music.wav").string();
        testsupport::MakeTone(strMusic, 3, 44100, 2, 330);
        const fs::path photos[] = {m_folder / "dawn.png", m_folder / "noon.png", m_folder / "dusk.png"};
        menutest::WritePicture(photos[0], 400, 300, 0x00203040, 0x00E0E0E0);
        menutest::WritePicture(photos[1], 300, 400, 0x00503040, 0x00E0E0E0);
        menutest::WritePicture(photos[2], 400, 300, 0x00206040, 0x00E0E0E0);
        m_project.Put_strTempFilePathBase((m_folder / "work").string());
        for (const auto& albumPhotos :
             {std::vector<fs::path>{photos[0], photos[1]}, std::vector<fs::path>{photos[2]}}) {
            CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
            m_project.AddAlbum(pAlbum);
            pAlbum->Set_bAutoPanZoom(0);
            pAlbum->Set_nOneDuration(-1, 1);
            pAlbum->Set_nTwoDuration(-1, 1);
            for (const fs::path& photo : albumPhotos) {
                auto* pPhoto = new CDVDImage(nullptr);
                pPhoto->Put_strPathName(photo.string());
                pAlbum->AddDVDImage(pPhoto);
                pAlbum->Set_nOneDuration(pAlbum->GetDVDImageCount() - 1, 1);
                pAlbum->Set_nTwoDuration(pAlbum->GetDVDImageCount() - 1, 1);
            }
            pAlbum->RemoveAllBackgroundMusic();
            pAlbum->AddBackgroundMusic(strMusic);
        }
        m_project.GetOrbelleBackgroundMusic().push_back(strMusic);
        m_project.GetOptionsData()->optDiskMenuData.bDeleteTemplateFile = 0;
        m_menu.SetProject(&m_project);
        menutest::TemplateOptions menuOptions;
        menuOptions.strCount = "1";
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

    void OnMessage(const CMessage& message)
    {
        std::lock_guard lock(m_lock);
        m_messages.push_back(message.nMessage);
        if (message.nMessage == WM_VCD_JOB_ERROR)
            m_strFailure = message.payload;
        if (m_fnOnMessage)
            m_fnOnMessage(message.nMessage);
    }
    int Ends()
    {
        std::lock_guard lock(m_lock);
        // With a recorder the image is a step: the burn's end is the job's.
        const UINT nMade = m_pBurnEngine ? WM_VCD_DAO_DONE : WM_VCD_IMAGE_DONE;
        return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(), [nMade](UINT n) {
            return n == nMade || n == WM_VCD_JOB_ERROR || n == WM_VCD_JOB_EARLY_END;
        }));
    }
    UINT LastMessage()
    {
        std::lock_guard lock(m_lock);
        return m_messages.empty() ? 0 : m_messages.back();
    }

    // The job on a thread of its own while this thread shows its messages, as the dialog does. With
    // bAtOnce the job runs on this thread and each message is handled by the thread that posts it
    // before that thread goes on: a handler then sees the job still in the stage that posted it.
    int Run(int nDiscFormat, bool bAtOnce = false)
    {
        m_project.SetOutputDiscFormat(nDiscFormat);
        TheJobControl().Begin(m_hWnd);
        VcdJobRecord settings;
        settings.strCuePath = m_strCue;
        settings.pMenu = &m_menu;
        settings.strProgramFolder = testsupport::BinDir().string();
        settings.pBurnEngine = m_pBurnEngine;
        settings.bImageOnlyForBurn = m_pBurnEngine != nullptr;
        settings.fnSelectDefaultMenuTemplate = m_fnSelectDefaultMenuTemplate;
        CVCDJob job(m_project, TheJobControl(), m_prompter, std::move(settings));
        int nResult = 0;
        if (bAtOnce) {
            SetMessageDeliveryHook({[] { PumpMessages(); }, {}});
            nResult = job.VCDJobThread();
            SetMessageDeliveryHook({});
        } else {
            nResult = RunJobThread([&job] { return job.VCDJobThread(); });
        }
        EXPECT_EQ(Ends(), 1) << "one end message";
        m_warnings = job.GetWarnings();
        return nResult;
    }

    std::string VcdInfo()
    {
        const testsupport::ToolRun run =
            RunTool({"vcd-info", "--no-banner", "--cue-file=" + m_strCue, "-f", "-T", "-I", "-E", "-p", "-L"});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(FoldCase(run.output + run.errors).find("warn"), std::string::npos) << run.output << run.errors;
        return run.output;
    }

    // The files of the image's ISO 9660 file system as vcd-info lists them, "FOLDER/NAME" each.
    std::set<std::string> IsoFiles()
    {
        const testsupport::ToolRun run =
            RunTool({"vcd-info", "--no-banner", "--cue-file=" + m_strCue, "--show-filesystem"});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        // A folder's line is " /FOLDER/:", a file's "  - ...  NAME;1" with its name after the last two blanks.
        std::set<std::string> files;
        std::string strFolder;
        for (const std::string& strLine : testsupport::Lines(run.output)) {
            if (strLine.starts_with(" /") && strLine.ends_with("/:") && strLine.size() >= 4)
                strFolder = strLine.substr(2, strLine.size() - 4);
            else if (strLine.starts_with("  - ") && strLine.ends_with(";1")) {
                const std::string strEntry = strLine.substr(0, strLine.size() - 2);
                const size_t nName = strEntry.rfind("  ");
                if (nName > 2)
                    files.insert(strFolder + "/" + strEntry.substr(nName + 2));
            }
        }
        return files;
    }

    testsupport::ScratchFolder m_folder;
    std::string m_strCue = (m_folder / "disc.cue").string();
    CDVDProject m_project;
    CDVDMenu m_menu;
    RecordingPrompter m_prompter;
    HWND m_hWnd = 0;
    std::mutex m_lock;
    std::vector<UINT> m_messages;
    std::function<void(UINT)> m_fnOnMessage;
    std::string m_strFailure;
    CBurnEngine* m_pBurnEngine = nullptr;
    std::function<bool()> m_fnSelectDefaultMenuTemplate;
    std::vector<std::string> m_warnings; // the last run's
};

// A recorder with a blank CD whose last possible lead-out starts at the time given in seconds; its
// writer checks the cue sheet with cdrdao itself and reports two steps.
class BlankCdRecorder : public CBurnEngine {
public:
    BlankCdRecorder(int nSeconds, bool bWrites) : m_nSeconds(nSeconds), m_bWrites(bWrites) {}
    int GetDiscInfo(uint8_t* pInfo) override
    {
        std::fill(pInfo, pInfo + kDiscInfoSize, 0);
        pInfo[21] = static_cast<uint8_t>(m_nSeconds / 60);
        pInfo[22] = static_cast<uint8_t>(m_nSeconds % 60);
        return 1;
    }
    int WriteCueImage(const std::string& strCuePath, bool bSimulate, CEvent*, const CueWriteProgress& fnProgress,
                      std::string& strError) override
    {
        ++nWrites;
        bSimulated = bSimulate;
        tocCheck = RunTool({"cdrdao", "show-toc", strCuePath});
        fnProgress(1, 2);
        fnProgress(2, 2);
        if (!m_bWrites)
            strError = "cdrdao could not write the disc (exit status 1): the disc is scratched";
        return m_bWrites ? 1 : 0;
    }
    int nWrites = 0;
    bool bSimulated = true;
    testsupport::ToolRun tocCheck;

private:
    int m_nSeconds;
    bool m_bWrites;
};

class VCDJobStandard : public VCDJob, public ::testing::WithParamInterface<bool> {};

TEST_P(VCDJobStandard, VcdOfStillsWithMenusAndPlaybackControl)
{
    const bool bPAL = GetParam();
    m_project.Set_bPAL(bPAL ? 1 : 0);
    ASSERT_EQ(Run(1), 0) << m_strFailure;
    EXPECT_EQ(LastMessage(), WM_VCD_IMAGE_DONE);
    const std::string strInfo = VcdInfo();
    EXPECT_NE(strInfo.find("VCD 2.0 detected"), std::string::npos) << strInfo;
    // Two menu pages and three photos, each a segment of both stills.
    EXPECT_NE(strInfo.find("number of segments: 5"), std::string::npos) << strInfo;
    EXPECT_EQ(Count(strInfo, bPAL ? "PAL still (lo+hires)" : "NTSC still (lo+hires)"), 5) << strInfo;
    // The play lists of the photos, each shown as long as a photo is (1 + 1 seconds), in both PSDs.
    EXPECT_EQ(Count(strInfo, "selection list descriptor"), 4) << strInfo;
    EXPECT_EQ(Count(strInfo, "wait: 2s"), 6) << strInfo;
    // Page 2's previous is page 1, its next album 1's first photo; album 1's last photo leads to album 2.
    EXPECT_TRUE(LinksOfList(strInfo, "(LID[2] @", "  prev: LID[1] @", " | next: LID[3] @", " | return: disabled"))
        << strInfo;

    // The stills come back out at both resolutions.
    const fs::path rip = m_folder / "rip";
    fs::create_directories(rip);
    testsupport::ToolOptions inRip;
    inRip.workingDir = rip;
    const testsupport::ToolRun ripped =
        testsupport::RunTool({"vcdxrip", "--cue-file=" + m_strCue, "--nofiles", "--nosequences"}, inRip);
    ASSERT_EQ(ripped.exitCode, 0) << ripped.errors;
    std::set<std::string> widths;
    for (const auto& entry : fs::directory_iterator(rip)) {
        if (entry.path().extension() != ".mpg")
            continue;
        std::istringstream lines(RunTool({"ffprobe", "-v", "error", "-show_entries", "stream=width", "-of", "csv=p=0",
                                          entry.path().string()})
                                     .output);
        for (std::string strLine; std::getline(lines, strLine);)
            if (!strLine.empty())
                widths.insert(strLine);
    }
    EXPECT_EQ(widths, (std::set<std::string>{"352", "704"}));
}

INSTANTIATE_TEST_SUITE_P(PalAndNtsc, VCDJobStandard, ::testing::Bool());

// A photo shown longer than a VCD's longest wait waits that long, and the user is told which album.
TEST_F(VCDJob, StillsWaitAtMostTheDiscsLongestAndTheAlbumIsNamed)
{
    CDVDAlbumImage& album = *static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray()[1]);
    album.Set_nTwoDuration(-1, 2499);
    ASSERT_EQ(Run(1), 0) << m_strFailure;
    EXPECT_EQ(m_warnings, std::vector<std::string>{"The photos of album \"" + album.Get_strAlbumName() +
                                                   "\" are shown 2500 seconds each; a VCD waits at most 2000 seconds "
                                                   "on a still, so they are shown 2000 seconds."});
    const std::string strInfo = VcdInfo();
    EXPECT_EQ(Count(strInfo, "wait: 2000s"), 2) << strInfo; // its one photo, in both PSDs
    EXPECT_EQ(Count(strInfo, "wait: 2s"), 4) << strInfo;
}

// A VCD shows photos only: the video album's menu button does nothing, the photos before it lead on
// to the album after it, and the user is told.
TEST_F(VCDJob, AVcdStepsOverAVideoAlbumAndSaysSo)
{
    CDVDAlbumMovie* pClips = m_project.AllocMovieAlbum();
    pClips->Set_strAlbumName("Clips");
    m_project.AddAlbum(pClips);
    m_project.AddAlbum(m_project.AllocImageAlbum(static_cast<const CDVDAlbumImage*>(m_project.GetDVDAlbumArray()[1])));
    ASSERT_EQ(Run(1), 0) << m_strFailure;
    EXPECT_EQ(m_warnings, std::vector<std::string>{"The album \"Clips\" has no photos, and a VCD shows photos only: "
                                                   "the album is not on the disc, and its menu button does nothing."});
    const std::string strInfo = VcdInfo();
    // One album a page: the video album's page offers nothing and plays the album after it; every
    // photo leads somewhere. Both in each of the two PSDs.
    EXPECT_EQ(Count(strInfo, "selection list descriptor"), 8) << strInfo;
    EXPECT_EQ(Count(strInfo, "ofs[0]: disabled"), 2) << strInfo;
    EXPECT_EQ(Count(strInfo, "default: disabled"), 0) << strInfo;
    EXPECT_EQ(Count(strInfo, "next: disabled"), 0) << strInfo;
}

TEST_F(VCDJob, SvcdOfTwoAlbumsAndTheirMenus)
{
    m_project.Set_bPAL(1);
    // The user's files go into the disc's file system beside the albums.
    _PROJECT_OPTIONS_DATA& options = *m_project.GetOptionsData();
    options.optUDFData.bSaveOriginalFiles = 1;
    options.optUDFData.bSaveExtraFiles = 1;
    m_project.GetExtraFilesArray() = {m_folder.Write("notes.txt", "notes").string()};
    m_project.SetExtraFilesFolder("Extras");
    ASSERT_EQ(Run(2), 0) << m_strFailure;
    EXPECT_EQ(LastMessage(), WM_VCD_IMAGE_DONE);
    const std::string strInfo = VcdInfo();
    const std::set<std::string> files = IsoFiles();
    for (const char* pszFile :
         {"MUSIC FILES/MUSIC.WAV", "MUSIC FILES/ALBUM_01/01_MUSIC.WAV", "MUSIC FILES/ALBUM_02/01_MUSIC.WAV",
          "PHOTO FILES/ALBUM_01/01_DAWN.PNG", "PHOTO FILES/ALBUM_01/02_NOON.PNG", "PHOTO FILES/ALBUM_02/01_DUSK.PNG",
          "EXTRAS/01_NOTES.TXT"})
        EXPECT_TRUE(files.contains(pszFile)) << pszFile;
    // The first menu page, as the disc holds it, plays the disc-menu music, not the silence that
    // stands in for none.
    const fs::path rip = m_folder / "rip";
    fs::create_directories(rip);
    testsupport::ToolOptions inRip;
    inRip.workingDir = rip;
    const testsupport::ToolRun ripped =
        RunTool({"vcdxrip", "--cue-file=" + m_strCue, "--nofiles", "--nosequences"}, inRip);
    ASSERT_EQ(ripped.exitCode, 0) << ripped.errors;
    std::set<fs::path> segments;
    for (const auto& entry : fs::directory_iterator(rip))
        if (entry.path().extension() == ".mpg")
            segments.insert(entry.path());
    ASSERT_FALSE(segments.empty());
    const fs::path menuSound = testsupport::Ffmpeg(
        m_folder / "menu.pcm", {"-i", segments.begin()->string(), "-vn", "-f", "s16le", "-ac", "2", "-ar", "44100"});
    EXPECT_GT(testsupport::MeanVolume(menuSound, 44100, 2, 0.2, 1), -40.0);
    EXPECT_NE(strInfo.find("SVCD detected"), std::string::npos) << strInfo;
    // One sequence an album, each the play item of its album's list.
    EXPECT_NE(strInfo.find("play-item[0]: SEQUENCE[0]"), std::string::npos) << strInfo;
    EXPECT_NE(strInfo.find("play-item[0]: SEQUENCE[1]"), std::string::npos) << strInfo;
    EXPECT_EQ(Count(strInfo, "selection list descriptor"), 2) << strInfo;
    for (int a = 0; a < 2; ++a) {
        auto& album = static_cast<CDVDAlbumImage&>(*m_project.GetDVDAlbumArray()[a]);
        const std::string strMpg = album.Get_strEncodeFileAllName() + ".mpg";
        const std::string strStreams =
            RunTool({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width,sample_rate,channels", "-of",
                     "csv=p=0", strMpg})
                .output;
        EXPECT_NE(strStreams.find("mpeg2video,480"), std::string::npos) << strStreams;
        EXPECT_NE(strStreams.find("mp2,44100,2"), std::string::npos) << strStreams;
        const double dSeconds = std::stod(
            RunTool({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", strMpg}).output);
        EXPECT_NEAR(dSeconds, album.GetEncodeMusicLength(), 0.1) << strMpg;
        EXPECT_EQ(album.IsEncodeFileDirty(), 0) << "the album is reused by the next run";
    }
}

// Every failure ends the job with one end message and tells the user why.
TEST_F(VCDJob, FailedMenusEndTheJobOnceWithTheirReason)
{
    m_menu.ChangeTemplate((m_folder / "gone.xml").string());
    EXPECT_EQ(Run(1), -1);
    EXPECT_EQ(LastMessage(), WM_VCD_JOB_ERROR);
    EXPECT_EQ(m_strFailure, "The disc menu has no template.");
    EXPECT_EQ(m_prompter.errors, std::vector<std::string>{m_strFailure});
}

TEST_F(VCDJob, AMissingMenuTemplateIsReplacedByTheDefaultOne)
{
    const std::string strTemplate = m_menu.GetXMLFile();
    m_menu.ChangeTemplate((m_folder / "gone.xml").string());
    int nAsked = 0;
    m_fnSelectDefaultMenuTemplate = [&] {
        ++nAsked;
        m_menu.ChangeTemplate(strTemplate);
        return true;
    };
    EXPECT_EQ(Run(1), 0) << m_strFailure;
    EXPECT_EQ(nAsked, 1);
    EXPECT_EQ(LastMessage(), WM_VCD_IMAGE_DONE);
    VcdInfo();
}

TEST_F(VCDJob, ARecorderBurnsTheWrittenImageThatFitsItsDisc)
{
    struct Case {
        const char* pszName;
        int nSeconds; // of the blank disc
        bool bWrites;
        int nResult;
        UINT nLast;
        int nWrites;
    };
    const Case cases[] = {
        {"burned", 80 * 60, true, 0, WM_VCD_DAO_DONE, 1},
        {"the writer fails", 80 * 60, false, -1, WM_VCD_JOB_EARLY_END, 1},
        {"the disc is too small", 5, true, -1, WM_VCD_JOB_EARLY_END, 0},
    };
    m_project.GetOptionsData()->optRecorderData.nSimulateWriting = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_messages.clear();
        m_prompter.errors.clear();
        BlankCdRecorder recorder(c.nSeconds, c.bWrites);
        m_pBurnEngine = &recorder;
        EXPECT_EQ(Run(1), c.nResult);
        EXPECT_EQ(LastMessage(), c.nLast);
        EXPECT_EQ(recorder.nWrites, c.nWrites);
        EXPECT_FALSE(fs::exists(m_strCue)) << "an image made only for the disc goes";
        EXPECT_FALSE(fs::exists(m_folder / "disc.bin"));
        if (c.nWrites == 0) {
            ASSERT_EQ(m_prompter.errors.size(), 1u);
            EXPECT_EQ(m_prompter.errors[0].rfind("Disc capacity is smaller", 0), 0u) << m_prompter.errors[0];
            continue;
        }
        EXPECT_EQ(recorder.tocCheck.exitCode, 0) << recorder.tocCheck.output << recorder.tocCheck.errors;
        EXPECT_NE((recorder.tocCheck.output + recorder.tocCheck.errors).find("MODE2"), std::string::npos)
            << recorder.tocCheck.output;
        EXPECT_FALSE(recorder.bSimulated);
        EXPECT_EQ(std::count(m_messages.begin(), m_messages.end(), WM_VCD_DAO_PROGRESS), 2);
        const bool bFailed = std::count(m_messages.begin(), m_messages.end(), WM_VCD_DAO_FAILED) == 1;
        EXPECT_EQ(bFailed, !c.bWrites);
        if (!c.bWrites) {
            EXPECT_EQ(m_prompter.errors, std::vector<std::string>{"cdrdao could not write the disc (exit status 1): "
                                                                  "the disc is scratched"});
        }
    }
}

TEST_F(VCDJob, AnImageThatCannotBeWrittenLeavesNothingBehind)
{
    fs::create_directories(m_folder / "disc.bin" / "taken");
    EXPECT_EQ(Run(1), -1);
    EXPECT_EQ(LastMessage(), WM_VCD_JOB_EARLY_END);
    ASSERT_EQ(m_prompter.errors.size(), 1u);
    EXPECT_NE(m_prompter.errors[0].find("could not be written"), std::string::npos) << m_prompter.errors[0];
    EXPECT_FALSE(fs::exists(m_strCue));
}

// A photo gone once the menus are made cannot go into the disc's file system: an SVCD's layout stops and
// leaves the dialog open to show why, a VCD's ends the job and the dialog closes once the error is told.
TEST_F(VCDJob, APhotoGoneBeforeTheLayoutKeepsAnSvcdsDialogButClosesAVcds)
{
    m_project.GetOptionsData()->optUDFData.bSaveOriginalFiles = 1;
    const fs::path photo = m_folder / "dusk.png";
    const fs::path aside = m_folder / "aside.png";
    const struct {
        const char* pszName;
        int nDiscFormat;
        UINT nEnd;
    } cases[] = {{"SVCD", 2, WM_VCD_JOB_ERROR}, {"VCD", 1, WM_VCD_JOB_EARLY_END}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_messages.clear();
        m_prompter.errors.clear();
        m_fnOnMessage = [&](UINT nMessage) {
            std::error_code ec;
            if (nMessage == WM_VCD_JOB_MENU_END)
                fs::rename(photo, aside, ec);
        };
        EXPECT_EQ(Run(c.nDiscFormat, true), -1);
        fs::rename(aside, photo);
        EXPECT_EQ(LastMessage(), c.nEnd);
        EXPECT_EQ(m_prompter.errors,
                  std::vector<std::string>{"Error while opening file " + photo.string() + " for reading."});
        EXPECT_FALSE(fs::exists(m_strCue));
    }
}

struct CancelStage {
    const char* pszName;
    UINT nTrigger; // the first message of the stage
};

class VCDJobCancel : public VCDJob, public ::testing::WithParamInterface<CancelStage> {};

TEST_P(VCDJobCancel, CancelEndsTheJobAtOnceWithNoToolLeftAndNoImage)
{
    // As the dialog's Cancel does, without its wait (the handler may run on a worker the wait is for).
    m_fnOnMessage = [](UINT nMessage) {
        if (nMessage == GetParam().nTrigger) {
            TheJobControl().m_bStop = 1;
            TheJobControl().CancelEvent().Set();
        }
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run(1, true), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(LastMessage(), WM_VCD_JOB_EARLY_END);
    EXPECT_TRUE(m_prompter.errors.empty());
    EXPECT_TRUE(ChildProcesses().empty());
    EXPECT_FALSE(fs::exists(m_strCue));
    EXPECT_FALSE(fs::exists(m_folder / "disc.bin"));
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_project.Get_strTempFilePath()))
        left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << "the cancelled work stays behind: " << testing::PrintToString(left);
}

INSTANTIATE_TEST_SUITE_P(Stages, VCDJobCancel,
                         ::testing::Values(CancelStage{"Stills", WM_MPEG2ENC_PROGRESS},
                                           CancelStage{"Menus", WM_VCD_JOB_MENU_BEGIN},
                                           CancelStage{"Writing", WM_VCD_SECTOR}),
                         [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
