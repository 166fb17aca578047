// Video albums through the DVD and SVCD job cores, with the real tools, checked with lsdvd, vcd-info and
// ffprobe.
#include "video_album_fixture.h"

#include "production/movie_album_encode.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"

#include "testsupport/text_fields.h"

#include <algorithm>
#include <thread>

namespace fs = std::filesystem;
using jobtest::RecordingPrompter;
using testsupport::Ffmpeg;
using testsupport::Ffprobe;
using testsupport::RunTool;

namespace {

// Paths of the two clips TestClips makes, kept as strings ready for AddVideoFile.
struct Clips {
    std::string h264, dv;
};

// Made once for the program: 3 s each.
const Clips& TestClips()
{
    // The static local is built on the first call only, and C++ makes that initialization
    // thread-safe. Every test in the program then shares the same two files in the shared scratch
    // folder.
    static const Clips clips = [] {
        const fs::path dir = testsupport::SharedScratchFolder() / "video-album";
        fs::create_directories(dir);
        Clips c;
        // The first clip is 320x240 at 25 fps with H.264 video and AAC audio, so the album has to
        // scale it up to the disc frame.
        c.h264 = Ffmpeg(dir / "clip.mp4", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-f", "lavfi", "-i",
                                           "sine=frequency=440", "-t", "3", "-c:v", "libx264", "-c:a", "aac"})
                     .string();
        // The second clip is 720x576 PAL DV with 48 kHz audio. Its codec, size and sample rate all
        // differ from the first clip's, so the album mixes unlike sources.
        c.dv = Ffmpeg(dir / "clip.dv", {"-f", "lavfi", "-i", "testsrc2=size=720x576:rate=25", "-f", "lavfi", "-i",
                                        "sine=frequency=550:sample_rate=48000", "-t", "3", "-target", "pal-dv"})
                   .string();
        return c;
    }();
    return clips;
}

// A project of a photo album (two photos, 4 s) and a video album of an H.264/AAC clip and a PAL DV
// clip, 3 s each, the second coming in by a 2000 ms wipe, which takes half of each clip at most (1500
// ms: 4500 ms in all), with looping faded music.
class VideoAlbumJob : public jobtest::VideoAlbumFixture<::testing::Test> {
protected:
    void SetUp() override
    {
        OpenProject(1);
        // The tone lasts 1.5 s, shorter than either album (4 s and 4.5 s), so it has to repeat to
        // cover them.
        const std::string strMusic = testsupport::MakeTone(m_folder / "music.wav", 1.5, 44100, 2, 330).string();

        CDVDAlbumImage* pPhotos = m_project.AllocImageAlbum();
        m_project.AddAlbum(pPhotos);
        pPhotos->Set_bAutoPanZoom(0);
        for (int i = 0; i < 2; ++i) {
            const fs::path photo = m_folder / ("photo" + std::to_string(i) + ".png");
            menutest::WritePicture(photo, 320, 240, i ? 0x00406080 : 0x00804020);
            auto* pPhoto = new CDVDImage(nullptr);
            pPhoto->Put_strPathName(photo.string());
            pPhotos->AddDVDImage(pPhoto);
            // Each of the two photos is shown 1 s and moved on in 1 s. That gives 2 x (1 + 1) = 4
            // s, the photo album's length that lsdvd must report.
            pPhotos->Set_nOneDuration(i, 1);
            pPhotos->Set_nTwoDuration(i, 1);
        }
        pPhotos->RemoveAllBackgroundMusic();
        pPhotos->AddBackgroundMusic(strMusic);

        const Clips& clips = TestClips();
        m_pVideos = m_project.AllocMovieAlbum();
        m_project.AddAlbum(m_pVideos);
        _DV_LIST_ITEM_DATA* pFirst = m_pVideos->AddVideoFile(clips.h264, clips.h264);
        _DV_LIST_ITEM_DATA* pSecond = m_pVideos->AddVideoFile(clips.dv, clips.dv);
        // An ASSERT in SetUp stops the fixture, so no test body ever writes through a null item.
        ASSERT_TRUE(pFirst && pSecond);
        // Only the second item gets a transition, since it is the one that comes in over the end
        // of the first clip.
        pSecond->bEnableTrans = 1;
        // 2000 ms is more than half of a 3 s clip, so it is held to 1500 ms. The album then lasts
        // 3000 + 3000 - 1500 = 4500 ms, which the tests check.
        pSecond->dwTransDuration = 2000;
        pSecond->nTransEffect = 35; // "Box"
        _AUDIO_ITEM_DATA* pMusic = CDVDAlbumMovie::AllocAudioItemData();
        pMusic->strFile = strMusic;
        pMusic->bFadeInOut = 1;
        m_pVideos->AddAudioItemData(pMusic, false);

        m_project.GetOrbelleBackgroundMusic().push_back(strMusic);
        UseTestMenu(2);
    }

    // The video album is kept so the tests can read its encode file name and clip items after
    // SetUp.
    CDVDAlbumMovie* m_pVideos = nullptr;
};

TEST_F(VideoAlbumJob, TheDvdJobPutsAVideoAlbumBesideAPhotoAlbumOnTheDisc)
{
    // Begin(0) starts the job with no window to post progress messages to.
    TheJobControl().Begin(0);
    RecordingPrompter prompter;
    DVDJobSettings settings;
    settings.pMenu = &m_menu;
    settings.strProgramFolder = testsupport::BinDir().string();
    settings.strIsoPath = (m_folder / "disc.iso").string();
    CDVDJob job(m_project, TheJobControl(), prompter, std::move(settings));
    // On failure, the first error the prompter recorded is printed beside the return code.
    ASSERT_EQ(job.DVDJobThread(), 0) << (prompter.errors.empty() ? "" : prompter.errors[0]);
    // Both the photo album and the video album must have been encoded.
    EXPECT_EQ(job.GetEncodedAlbumCount(), 2);

    const std::string strTitles = RunTool({"lsdvd", job.GetDVDFolder()}).output;
    // lsdvd prints ", Length: " once per title, so there is one word per album.
    std::vector<std::string> lengths = testsupport::WordsAfter(strTitles, ", Length: ");
    for (std::string& strLength : lengths)
        strLength.resize(std::min<size_t>(strLength.size(), 8));
    EXPECT_EQ(lengths, (std::vector<std::string>{"00:00:04", "00:00:04"})) << strTitles;

    const fs::path mpg = m_pVideos->Get_strEncodeFileAllName() + ".mpg";
    // ffprobe gives one value per stream for each field. The mpeg2video stream's index is looked
    // up rather than assumed, since the file's stream order is not fixed here.
    const auto video = Ffprobe(mpg, "stream=codec_name,width,height,nb_read_frames");
    const std::vector<std::string>& codecs = video.at("codec_name");
    // find returns end when the codec is absent, which makes the index equal codecs.size(). The
    // ASSERT below catches that before the index is used.
    const size_t nVideo = size_t(std::find(codecs.begin(), codecs.end(), "mpeg2video") - codecs.begin());
    ASSERT_LT(nVideo, codecs.size());
    EXPECT_EQ(video.at("width").at(0), "720");
    EXPECT_EQ(video.at("height").at(0), "576");
    EXPECT_EQ(video.at("nb_read_frames").at(nVideo), "112"); // trunc(4500 x 25 / 1000)
    EXPECT_NE(std::find(codecs.begin(), codecs.end(), "ac3"), codecs.end());
    // The album's AC-3 track is also left as temp.ac3 in the project's temporary folder. Its
    // length must be within 32 ms of the 4.5 s video.
    const auto audio = Ffprobe(m_project.Get_strTempFilePath() + "/temp.ac3", "format=duration");
    EXPECT_NEAR(std::stod(audio.at("duration").at(0)), 4.5, 0.032);
}

TEST_F(VideoAlbumJob, TheSvcdJobPutsTheVideoAlbumOnTheDiscAsASequenceOfItsOwn)
{
    // Format 2 selects SVCD output, as the loop in the cancel test shows by switching between 0
    // for DVD and 2 for SVCD.
    m_project.SetOutputDiscFormat(2);
    TheJobControl().Begin(0);
    RecordingPrompter prompter;
    VcdJobRecord settings;
    settings.strCuePath = (m_folder / "disc.cue").string();
    settings.pMenu = &m_menu;
    settings.strProgramFolder = testsupport::BinDir().string();
    CVCDJob job(m_project, TheJobControl(), prompter, std::move(settings));
    ASSERT_EQ(job.VCDJobThread(), 0) << (prompter.errors.empty() ? "" : prompter.errors[0]);

    const testsupport::ToolRun info =
        RunTool({"vcd-info", "--no-banner", "--cue-file=" + job.GetCuePath(), "-T", "-E", "-p"});
    ASSERT_EQ(info.exitCode, 0) << info.errors;
    // One play item naming SEQUENCE[0] and another naming SEQUENCE[1] show that the two albums are
    // separate sequences.
    EXPECT_NE(info.output.find("play-item[0]: SEQUENCE[0]"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("play-item[0]: SEQUENCE[1]"), std::string::npos) << info.output;

    const auto streams = Ffprobe(m_pVideos->Get_strEncodeFileAllName() + ".mpg",
                                 "format=duration:stream=codec_name,width,height,sample_rate");
    const std::vector<std::string>& codecs = streams.at("codec_name");
    EXPECT_EQ(codecs.at(0), "mpeg2video");
    // 480x576 is the SVCD frame for PAL, which the 720x576 DV and 320x240 H.264 clips were both
    // scaled to.
    EXPECT_EQ(streams.at("width").at(0), "480");
    EXPECT_EQ(streams.at("height").at(0), "576");
    // SVCD audio is MP2, where the DVD job's is AC-3.
    EXPECT_NE(std::find(codecs.begin(), codecs.end(), "mp2"), codecs.end());
    EXPECT_EQ(streams.at("sample_rate").at(0), "44100");
    // The tolerance here is 0.1 s, looser than the DVD test's check on its AC-3 file.
    EXPECT_NEAR(std::stod(streams.at("duration").at(0)), 4.5, 0.1);
}

// The menu draws a video album's picture from its thumbnail file. With one album a page, that of an
// album added after the menu's first page was drawn is first asked for when the job draws its page; a
// cancel after the menus must leave it for the next run's menus, on a DVD and on an SVCD.
TEST_F(VideoAlbumJob, ACancelAfterTheMenusLeavesTheVideoAlbumItsPicture)
{
    // With one album per page, the later album falls on a page of its own, which the job draws
    // only when it makes the menus.
    menutest::TemplateOptions oneAPage;
    oneAPage.strCount = "1";
    m_menu.ChangeTemplate(menutest::WriteTemplate(m_folder.Path(), oneAPage).string());
    CDVDAlbumMovie* pLater = AddClipAlbum({TestClips().h264});
    // Each message is handled on the job's thread as it is posted: the cancel comes while the job is
    // still in the stage after the menus.
    const HWND hWnd = CreateMessageWindow(0, [](CMessage& message) {
        // WM_DVD_JOB_FOLDER on the DVD and WM_VCD_JOB_MENU_END on the SVCD both come after the
        // menus. Each sets the stop flag and signals the cancel event, so the job's next wait sees
        // the cancel.
        if (message.nMessage == WM_DVD_JOB_FOLDER || message.nMessage == WM_VCD_JOB_MENU_END) {
            TheJobControl().m_bStop = 1;
            TheJobControl().CancelEvent().Set();
        }
        return LRESULT{0};
    });
    SetMessageDeliveryHook({[] { PumpMessages(); }, [](const std::function<void()>& task) { task(); }});
    // The same project goes through both jobs in turn. The picture the DVD run made must survive
    // that run's cancel, and the SVCD run must leave it too.
    for (const bool bDvd : {true, false}) {
        SCOPED_TRACE(bDvd ? "DVD" : "SVCD");
        m_project.SetOutputDiscFormat(bDvd ? 0 : 2);
        // Begin(hWnd) makes the job post its stage messages to the window that cancels it.
        TheJobControl().Begin(hWnd);
        RecordingPrompter prompter;
        int nResult = 0;
        if (bDvd) {
            DVDJobSettings settings;
            settings.pMenu = &m_menu;
            settings.strProgramFolder = testsupport::BinDir().string();
            settings.strIsoPath = (m_folder / "disc.iso").string();
            CDVDJob job(m_project, TheJobControl(), prompter, std::move(settings));
            // The job runs on a thread of its own, joined at once, so the hook above runs the
            // handler on that thread.
            std::thread([&] { nResult = job.DVDJobThread(); }).join();
        } else {
            VcdJobRecord settings;
            settings.strCuePath = (m_folder / "disc.cue").string();
            settings.pMenu = &m_menu;
            settings.strProgramFolder = testsupport::BinDir().string();
            CVCDJob job(m_project, TheJobControl(), prompter, std::move(settings));
            std::thread([&] { nResult = job.VCDJobThread(); }).join();
        }
        // -1 is what both jobs return when cancelled.
        EXPECT_EQ(nResult, -1);
        EXPECT_EQ(prompter.errors, std::vector<std::string>{}) << "a cancel is no error to report";
        const std::string& strPicture = pLater->Get_strAlbumImageFileName();
        // The thumbnail's path must be set, and the file must still exist after the cancel.
        EXPECT_FALSE(strPicture.empty());
        EXPECT_TRUE(fs::exists(strPicture)) << strPicture;
    }
    // The hook is cleared and the window destroyed so that later tests get normal message
    // delivery.
    SetMessageDeliveryHook({});
    DestroyMessageWindow(hWnd);
}

TEST_F(VideoAlbumJob, AnAlbumWhoseClipIsGoneFailsWithoutAsking)
{
    TheJobControl().Begin(0);
    // Item 1 is the DV clip, now pointed at a file that does not exist.
    m_pVideos->Get_pVideoItemData(1)->strFile = (m_folder / "gone.dv").string();
    // bEncoded starts at 1 so the test can see the call clear it.
    int bEncoded = 1;
    std::string strError, strToolEnd;
    // EncodeMovieAlbum is given no prompter, so the failure can come back only through its result
    // and strError.
    EXPECT_EQ(
        EncodeMovieAlbum(m_project, *m_pVideos, bEncoded, TheJobControl(), 0, kMovieAlbumDvd, strError, strToolEnd),
        EJobEnd::Failed);
    EXPECT_EQ(bEncoded, 0);
    EXPECT_NE(strError.find("cannot be put together"), std::string::npos) << strError;
}

TEST_F(VideoAlbumJob, LvdevEncodesOneVideoAlbumOfAProjectFile)
{
    const fs::path project = m_folder / "project.lmv";
    // SaveToFile returns 1 on success, and lvdev reads the project back from that file.
    ASSERT_EQ(m_project.SaveToFile(project), 1);
    // Each run gets a cache folder inside the test's own folder through XDG_CACHE_HOME.
    auto lvdev = [&](const std::string& strAlbum) {
        return RunTool({(testsupport::BinDir() / "lvdev").string(), "videoalbum", project.string(), strAlbum,
                        (m_folder / "out").string(), "--svcd"},
                       {.environment = {"XDG_CACHE_HOME=" + (m_folder / "cache").string()}});
    };
    // Album "1" is the video album, because the photo album was added first as album 0.
    const testsupport::ToolRun run = lvdev("1");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The first line of lvdev's output is the path of the encoded file.
    const std::string strMpg = run.output.substr(0, run.output.find('\n'));
    // rfind with position 0 returns 0 only when the path begins with the out folder.
    EXPECT_EQ(strMpg.rfind((m_folder / "out").string() + "/", 0), 0u) << strMpg;
    // 480 wide is the SVCD frame that --svcd asks for.
    EXPECT_EQ(Ffprobe(strMpg, "stream=width").at("width").at(0), "480");
    // Album 0 is the photo album, which lvdev refuses as no video album, exiting 1.
    const testsupport::ToolRun photos = lvdev("0");
    EXPECT_EQ(photos.exitCode, 1);
    EXPECT_EQ(photos.errors, "lvdev: the project has no video album 0\n");
}

// A video album with nothing to play (its clips cut to no segment, or no clip at all) is named and
// refused by every job of the developer tool before anything is encoded.
TEST_F(VideoAlbumJob, LvdevRefusesVideoAlbumsWithNothingToPlayBeforeEncoding)
{
    // Clearing every clip's segments leaves the album with clips but nothing to play.
    for (_DV_LIST_ITEM_DATA* pClip : m_pVideos->Get_VideoItemPtrList())
        pClip->segments.clear();
    m_pVideos->Set_strAlbumName("Cut");
    // A second video album with no clips at all.
    CDVDAlbumMovie* pNoClips = m_project.AllocMovieAlbum();
    m_project.AddAlbum(pNoClips);
    pNoClips->Set_strAlbumName("Nothing yet");
    const fs::path project = m_folder / "project.lmv";
    ASSERT_EQ(m_project.SaveToFile(project), 1);
    const fs::path out = m_folder / "out";
    // Albums are numbered from one in these messages: the photo album is #01, so the two video
    // albums are #02 and #03.
    const std::string strNamed = "lvdev: the video album (#02) \"Cut\" has nothing to play: no clip with a segment\n";
    const std::string strNamedToo =
        "lvdev: the video album (#03) \"Nothing yet\" has nothing to play: no clip with a segment\n";
    // The whole-project jobs name both empty albums, while videoalbum with "1" names only the
    // album it was asked for.
    const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
        {{"dvd", project.string(), out.string()}, strNamed + strNamedToo},
        {{"vcd", project.string(), (out / "disc").string(), "--svcd"}, strNamed + strNamedToo},
        {{"video", project.string(), out.string()}, strNamed + strNamedToo},
        {{"videoalbum", project.string(), "1", out.string()}, strNamed},
    };
    for (const auto& [args, strErrors] : runs) {
        std::vector<std::string> argv = {(testsupport::BinDir() / "lvdev").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        const testsupport::ToolRun run =
            RunTool(argv, {.environment = {"XDG_CACHE_HOME=" + (m_folder / "cache").string()}});
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_EQ(run.errors, strErrors) << args[0];
    }
    // ec keeps the iterator from throwing if out was never made, as happens when every run refused
    // early.
    std::error_code ec;
    // No .m2v file may be left under out, since each refusal came before any encoding.
    for (const auto& entry : fs::recursive_directory_iterator(out, ec))
        EXPECT_NE(entry.path().extension(), ".m2v") << entry.path();
}

} // namespace
