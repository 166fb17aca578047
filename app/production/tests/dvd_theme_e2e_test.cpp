// The DVD job on a themed album: the title before the slides and the credit after them lengthen the
// title on the disc, its frames and its sound alike; the menu of a template whose background is a
// movie in the JPEG format moves and shows the thumbnails prepared for it.
#include "job_test_support.h"
#include "production/album_frame_renderer.h"
#include "production/dvd_job.h"
#include "production/job_control.h"

#include "core/log.h"
#include "core/messages.h"
#include "korrin/album_image.h"
#include "korrin/data_folder.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"
#include "orbelle/menu_effect.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/menu_fixture.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/text_fields.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace fs = std::filesystem;
using testsupport::RunTool;

namespace {

TEST(DVDJobTheme, TitleAndCreditLengthenTheDiscTitleAndTheMenuMoves)
{
    const testsupport::ScratchFolder folder;
    // The log goes to the scratch folder so that a failed job can print its text next to the
    // failure payload.
    TheLog().Open(folder / "jyx.log");
    InstallMovieMenuEffects();
    std::string strFailure;
    // Only the payload of WM_DVD_JOB_FAILED is kept, to explain a non-zero result from the job
    // thread. Every message is answered with 0.
    const HWND hWnd = CreateMessageWindow(0, [&](CMessage& message) {
        if (message.nMessage == WM_DVD_JOB_FAILED)
            strFailure = message.payload;
        return LRESULT{0};
    });

    const std::string strProgram = testsupport::BinDir().string();
    CDVDProject project;
    // Themes come from the binary folder. At least four must load, and the "Frame" theme is looked
    // up by name below.
    ASSERT_GE(LoadAlbumThemes(project, strProgram), 4);
    // PAL runs at 25 frames per second, which is where every expected frame count of nSeconds * 25
    // comes from.
    project.Set_bPAL(1);
    project.Put_strTempFilePathBase((folder / "work").string());
    // One tone file serves as both the album's background music and the menu's own music.
    const std::string strMusic = testsupport::MakeTone(folder / "music.wav", 20, 44100, 2, 330).string();
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    pAlbum->Set_strAlbumName("Summer");
    pAlbum->Set_bAutoPanZoom(0);
    for (int i = 0; i < 2; ++i) {
        const fs::path photo = folder / ("photo" + std::to_string(i) + ".png");
        menutest::WritePicture(photo, 400, 300, i ? 0x00503040 : 0x00203040, 0x00E0E0E0);
        auto* pPhoto = new CDVDImage(nullptr);
        pPhoto->Put_strPathName(photo.string());
        pAlbum->AddDVDImage(pPhoto);
        pAlbum->Set_nOneDuration(i, 1);
        pAlbum->Set_nTwoDuration(i, 1);
    }
    pAlbum->RemoveAllBackgroundMusic();
    pAlbum->AddBackgroundMusic(strMusic);
    pAlbum->SetAlbumTheme(project.GetThemeByName("Frame"));
    // Title and credit are each enabled for 5 seconds, and these are the ten seconds added to the
    // slideshow's length below.
    for (_ALBUM_THEME_TEXT* pText : {&pAlbum->GetThemeTitle(), &pAlbum->GetThemeCredit()}) {
        pText->bEnabled = 1;
        pText->nDuration = 5;
    }
    // The two slides must give a slideshow length of 4 here. With title and credit that makes 14
    // s, so the renderer must plan 14 * 25 = 350 frames.
    const int nSeconds = pAlbum->Get_nSlideshowLen(-1) + 10;
    ASSERT_EQ(nSeconds, 14);
    ASSERT_EQ(CAlbumFrameRenderer::GetAlbumFrameCount(*pAlbum), uint64_t(nSeconds) * 25);

    _PROJECT_OPTIONS_DATA& options = *project.GetOptionsData();
    // The menu's length is fixed by bFixedDuration and dwDVDMenuDuration, and its music is the
    // project's list rather than the template's.
    project.GetOrbelleBackgroundMusic().push_back(strMusic); // the menu's own music, not the template's
    options.optDiskMenuData.bFixedDuration = 1;
    options.optDiskMenuData.dwDVDMenuDuration = 3;
    CDVDMenu menu;
    menu.SetProject(&project);
    // The base path and the template both come from the program folder. The filmstrip template is
    // the one whose moving background and thumbnails are checked at the end.
    menu.SetBasePath(strProgram + "/template");
    menu.ChangeTemplate(strProgram + "/template/22filmstrip.xml");

    // Job control begins with the message window, so the job's messages reach the callback above.
    TheJobControl().Begin(hWnd);
    jobtest::RecordingPrompter prompter;
    DVDJobSettings settings;
    settings.strProjectPath = (folder / "project.lmv").string();
    settings.pMenu = &menu;
    settings.strProgramFolder = strProgram;
    settings.strIsoPath = (folder / "disc.iso").string();
    CDVDJob job(project, TheJobControl(), prompter, std::move(settings));
    // The job runs on this thread and must return 0. Otherwise the kept failure payload and the
    // whole log are printed.
    ASSERT_EQ(job.DVDJobThread(), 0) << strFailure << "\n" << testsupport::ReadText(folder / "jyx.log");
    PumpMessages();
    DestroyMessageWindow(hWnd);
    TheLog().Close();

    // The disc's title is the slideshow and ten seconds more; its video and sound hold as much.
    const std::string strTitles = RunTool({"lsdvd", "-v", job.GetDVDFolder()}).output;
    // With -v, lsdvd reports each title as "Title: 01, Length: hh:mm:ss...". Exactly one title is
    // expected, and its first eight characters must read 00:00:14.
    const std::vector<std::string> lengths = testsupport::WordsAfter(strTitles, "Title: 01, Length: ");
    ASSERT_EQ(lengths.size(), 1u) << strTitles;
    EXPECT_EQ(lengths[0].substr(0, 8), "00:00:14") << strTitles;
    const std::string strMpg = pAlbum->Get_strEncodeFileAllName() + ".mpg";
    const auto video = testsupport::Ffprobe(strMpg, "stream=codec_name,nb_read_frames,duration");
    ASSERT_FALSE(video.empty()) << strMpg;
    const auto& codecs = video.at("codec_name");
    // Ffprobe gives each field as one entry per stream. The position of "ac3" in codec_name picks
    // the sound stream's duration, which must be within 0.1 s of 14.
    const auto ac3 = std::find(codecs.begin(), codecs.end(), "ac3");
    ASSERT_NE(ac3, codecs.end());
    EXPECT_NEAR(std::stod(video.at("duration")[size_t(ac3 - codecs.begin())]), nSeconds, 0.1);
    // -count_frames makes ffprobe decode the first video stream and count its frames. csv=p=0
    // leaves just the number, which strtoull reads and the check compares with 350.
    const std::string strFrames = RunTool({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                           "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", strMpg})
                                      .output;
    EXPECT_EQ(std::strtoull(strFrames.c_str(), nullptr, 10), uint64_t(nSeconds) * 25);

    // The menu's background moves: its frames differ.
    const fs::path menuMpg = fs::path(project.Get_strTempFilePath()) / "menu_out_01.mpg";
    // framemd5 prints one line per video frame with the frame's hash last. Header lines start with
    // '#'.
    const std::string strMd5 =
        RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", menuMpg.string(), "-map", "0:v", "-f", "framemd5", "-"})
            .output;
    std::set<std::string> hashes;
    std::istringstream lines(strMd5);
    // The hash is the text after the last comma. More than ten distinct hashes show that the
    // menu's frames change instead of repeating one picture.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#')
            hashes.insert(line.substr(line.rfind(',') + 1));
    EXPECT_GT(hashes.size(), 10u) << strMd5;
    // The thumbnails in the JPEG format were prepared in the project's temporary folder.
    EXPECT_TRUE(fs::is_regular_file(fs::path(project.Get_strTempFilePathBase()) / "menu_effect/filmstrip/A01_01.JPG"));
}

} // namespace
