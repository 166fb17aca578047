// Whole menu encodes with the real tools: the streams are checked with ffprobe, the DVD pages with
// dvdauthor and dvdunauthor.
#include "testsupport/menu_fixture.h"

#include "orbelle/dvd_menu.h"

#include "core/messages.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <regex>

using namespace menutest;
using namespace testsupport;

namespace {

// "codec,width,height,rate" of every stream of the file.
std::vector<std::string> Streams(const fs::path& file)
{
    // ffprobe prints one csv line per stream with the requested fields and no section prefix; a
    // field a stream lacks comes out empty, which is why trailing commas are trimmed below,
    // leaving an audio line as "ac3,48000".
    const ToolRun run = RunTool({"ffprobe", "-v", "error", "-show_entries",
                                 "stream=codec_name,width,height,sample_rate", "-of", "csv=p=0", file.string()});
    std::vector<std::string> streams;
    std::istringstream in(run.output);
    for (std::string strLine; std::getline(in, strLine);) {
        // Only trailing commas go; an "N/A" value such as the subtitle's width stays in the line.
        while (!strLine.empty() && strLine.back() == ',')
            strLine.pop_back();
        if (!strLine.empty())
            streams.push_back(strLine);
    }
    // Sorting makes whole-list comparisons, as in the VCD and SVCD cases, independent of the order
    // of the streams in the file.
    std::sort(streams.begin(), streams.end());
    return streams;
}

// Fixture: a project of five albums sharing one photo, a ten-second fixed menu, twelve seconds of
// stereo sine music and a three-per-page template, with encoder notifications captured through a
// message window.
class MenuEncode : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path photo = m_root / "photo.png";
        WritePicture(photo, 320, 240, 0x00206080, 0x00F0F0F0);
        AddAlbums(m_project, 5, photo);
        // Work folder under the scratch root; Get_strTempFilePath is read later to find the
        // encoded pages and temp pictures.
        m_project.Put_strTempFilePathBase((m_root / "work").string());
        _PROJECT_OPTIONS_DATA& options = *m_project.GetOptionsData();
        options.optDiskMenuData.bFixedDuration = 1;
        options.optDiskMenuData.dwDVDMenuDuration = 10;
        // Left at 0 because the tests read the temp_ pictures and menu files from the work folder
        // after the run.
        options.optDiskMenuData.bDeleteTemplateFile = 0;
        const fs::path music = m_root / "tune.wav";
        // The tune lasts 12 s, longer than the 10 s menu duration set above.
        Ffmpeg(music, {"-f", "lavfi", "-i", "sine=frequency=440:duration=12", "-ac", "2"});
        m_project.GetOrbelleBackgroundMusic().push_back(music.string());

        // Each progress message's wParam is recorded in arrival order and a multiplex failure as
        // -1, so a failed page shows up as a -1 in the list.
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            if (message.nMessage == WM_DVDMENU_ENCODE_PROGRESS || message.nMessage == WM_DVDMENU_MULTIPLEX_FAILED)
                m_progress.push_back(int(message.nMessage == WM_DVDMENU_ENCODE_PROGRESS ? message.wParam : -1));
            return LRESULT{0};
        });
        // Three per page with five albums gives the two pages, menu_out_01 and menu_out_02, that
        // the DVD test checks.
        TemplateOptions options3;
        options3.strCount = "3";
        m_menu.SetProject(&m_project);
        m_menu.SetBasePath(m_root.string());
        m_menu.ChangeTemplate(WriteTemplate(m_root, options3).string());
        m_menu.SetNotifyWnd(m_hWnd);
        // The run watches this event for cancellation; the cancel test sets it from another
        // thread.
        m_menu.SetEventHandle(&m_cancel);
    }
    void TearDown() override { DestroyMessageWindow(m_hWnd); }

    // m_folder is declared before m_root because members initialise in declaration order and
    // m_root is taken from m_folder.Path().
    testsupport::ScratchFolder m_folder;
    const fs::path m_root = m_folder.Path();
    CDVDProject m_project;
    CDVDMenu m_menu;
    CEvent m_cancel;
    HWND m_hWnd = 0;
    std::vector<int> m_progress;
};

TEST_F(MenuEncode, DVDPagesAuthorWithTheirButtons)
{
    m_project.GetOptionsData()->optTVData.bPAL = 1;
    m_menu.SetTVScreenSize(720, 576, 1);
    ASSERT_EQ(m_menu.EncodeAllPages(), 1);
    // Delivers the queued notifications to the callback before m_progress is compared.
    PumpMessages();
    // A successful run ends its sequence with 2 and records no -1.
    EXPECT_EQ(m_progress, (std::vector<int>{0, 1, 3, 4, 2}));

    const fs::path folder = m_project.Get_strTempFilePath();
    for (const char* pszPage : {"menu_out_01.mpg", "menu_out_02.mpg"}) {
        const auto streams = Streams(folder / pszPage);
        // Each page must carry AC-3 audio at 48 kHz, a DVD subpicture stream and 720x576 MPEG-2
        // video.
        for (const char* pszStream : {"ac3,48000", "dvd_subtitle,N/A,N/A", "mpeg2video,720,576"})
            EXPECT_NE(std::find(streams.begin(), streams.end(), pszStream), streams.end())
                << pszPage << " " << pszStream;
    }
    // In a PNG the IHDR chunk puts bit depth at byte 24 and colour type at byte 25; these button
    // pictures must be 4-bit palette images.
    for (const char* pszPicture : {"temp_normal_01.png", "temp_selected_02.png", "temp_highlight_02.png"}) {
        std::ifstream png(folder / pszPicture, std::ios::binary);
        char header[26] = {};
        png.read(header, sizeof header);
        EXPECT_EQ(header[24], 4) << pszPicture << ": bit depth";
        EXPECT_EQ(header[25], 3) << pszPicture << ": palette colour type";
    }

    // A disc whose menu pages jump to one title each way.
    const fs::path dvd = m_root / "dvd";
    const std::string strPage1 = (folder / "menu_out_01.mpg").string();
    const std::string strPage2 = (folder / "menu_out_02.mpg").string();
    // Page 1 holds three album buttons plus button 4 to page 2, page 2 two album buttons plus
    // button 3 back to page 1, seven in all; every album button jumps to the one title made of
    // temp_menu_01.mpg.
    std::ofstream(m_root / "dvd.xml")
        << "<dvdauthor dest=\"" << dvd.string() << "\"><vmgm/><titleset><menus><pgc>"
        << "<vob file=\"" << strPage1 << "\" pause=\"inf\"/>"
        << "<button name=\"1\">jump title 1;</button><button name=\"2\">jump title 1;</button>"
        << "<button name=\"3\">jump title 1;</button><button name=\"4\">jump menu 2;</button></pgc><pgc>"
        << "<vob file=\"" << strPage2 << "\" pause=\"inf\"/>"
        << "<button name=\"1\">jump title 1;</button><button name=\"2\">jump title 1;</button>"
        << "<button name=\"3\">jump menu 1;</button></pgc></menus>"
        << "<titles><pgc><vob file=\"" << (folder / "temp_menu_01.mpg").string()
        << "\"/></pgc></titles></titleset></dvdauthor>";
    ToolOptions palOptions;
    // dvdauthor reads the TV system from the VIDEO_FORMAT variable.
    palOptions.environment = {"VIDEO_FORMAT=PAL"};
    const ToolRun author = RunTool({"dvdauthor", "-x", (m_root / "dvd.xml").string()}, palOptions);
    const std::string authorSaid = author.output + author.errors;
    EXPECT_EQ(author.exitCode, 0) << authorSaid;
    // Both output and error text are searched for "ERR" besides the exit code.
    EXPECT_EQ(authorSaid.find("ERR"), std::string::npos) << authorSaid;

    const fs::path unauthored = m_root / "un";
    fs::create_directories(unauthored);
    // dvdunauthor writes into the current folder.
    ToolOptions unOptions;
    unOptions.workingDir = unauthored;
    const ToolRun un = RunTool({"dvdunauthor", dvd.string()}, unOptions);
    ASSERT_EQ(un.exitCode, 0) << un.errors;
    const std::string strXml = ReadText(unauthored / "dvdauthor.xml");
    const std::regex button("<button name=");
    // All seven buttons, four on page 1 and three on page 2, must come back out of the authored
    // disc.
    EXPECT_EQ(std::distance(std::sregex_iterator(strXml.begin(), strXml.end(), button), std::sregex_iterator()), 7)
        << strXml;
}

TEST_F(MenuEncode, VCDAndSVCDPagesAreStills)
{
    // Each case pairs a disc format with its encoder method, called through the member pointer,
    // and the sorted stream list expected of every page.
    struct Case {
        int nFormat;
        int (CDVDMenu::*encode)();
        std::vector<std::string> streams;
    } cases[] = {
        {1, &CDVDMenu::EncodeAllPages_VCD, {"mpeg1video,352,288", "mpeg1video,704,576"}},
        {2, &CDVDMenu::EncodeAllPages_SVCD, {"mp2,44100", "mpeg2video,704,576"}},
    };
    m_project.GetOptionsData()->optTVData.bPAL = 1;
    for (const Case& c : cases) {
        m_project.SetOutputDiscFormat(c.nFormat);
        m_menu.SetTVScreenSize(704, 576, 1);
        ASSERT_EQ((m_menu.*c.encode)(), 1) << c.nFormat;
        const fs::path folder = m_project.Get_strTempFilePath();
        for (const char* pszPage : {"menu_01.mpg", "menu_02.mpg"})
            EXPECT_EQ(Streams(folder / pszPage), c.streams) << c.nFormat << " " << pszPage;
        // Both cases share the work folder; the music file is removed so the second case starts
        // without it.
        fs::remove(folder / "temp_menu_music.mp2");
    }
}

TEST_F(MenuEncode, CancelEndsTheRunWithEveryEncodeFinished)
{
    m_menu.SetTVScreenSize(720, 576, 1);
    // As the thread's comment says, the run resets the event at its start, so this first Set alone
    // does not cancel it.
    m_cancel.Set();
    std::thread canceller([this] {
        // The run resets the cancel event at its start; cancel again once it is under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // 300 ms is taken as long enough for the run to be under way.
        m_cancel.Set();
    });
    EXPECT_EQ(m_menu.EncodeAllPages(), 0);
    canceller.join();
    // Waiting keeps the fixture's members alive until every background encode has signalled
    // completion.
    m_menu.WaitForDVDMenuFinished(); // returns: every completion event is set
    PumpMessages();
    // The 2 that closes a successful run's sequence must not arrive after a cancel.
    EXPECT_EQ(std::count(m_progress.begin(), m_progress.end(), 2), 0);
}

// An encoder that writes part of a stream and then fails must fail the page, not pass a short menu on
// to the multiplexer.
TEST_F(MenuEncode, AnEncoderThatGivesUpFailsTheRun)
{
    const fs::path tools = m_root / "tools";
    fs::create_directories(tools);
    // Opens its input (-y -f yuv4mpegpipe -i PIPE ...), writes a valid but short stream to the output
    // (the last argument) and exits with an error.
    const fs::path fake =
        m_folder.Write("tools/ffmpeg", "#!/bin/sh\nexec 3< \"$5\"\n"
                                       "for last; do :; done\n"
                                       "/usr/bin/ffmpeg -v error -y -f lavfi -i testsrc=size=720x576:rate=25"
                                       " -frames:v 5 -c:v mpeg2video -f mpeg2video \"$last\"\nexit 2\n");
    // In the script $5 is PIPE of "-y -f yuv4mpegpipe -i PIPE", held open on descriptor 3; the
    // empty for loop leaves the last argument in $last, real ffmpeg writes five MPEG-2 frames
    // there, and the script exits 2. owner_all gives it the execute bit.
    fs::permissions(fake, fs::perms::owner_all);
    // Prepending the tools folder puts the fake ffmpeg ahead of the real one on PATH while the
    // ScopedEnv lives.
    const std::string strPath = tools.string() + ":" + std::getenv("PATH");
    ScopedEnv path("PATH", strPath.c_str());
    m_project.GetOptionsData()->optTVData.bPAL = 1;
    m_menu.SetTVScreenSize(720, 576, 1);
    m_menu.SetM2VParameters_AX(1, 1);
    // The short stream with exit code 2 must make the whole run return 0.
    EXPECT_EQ(m_menu.EncodeAllPages(), 0);
    // Waits for the background encodes before the fixture is torn down.
    m_menu.WaitForDVDMenuFinished();
}

// The developer tool draws and encodes the pages of a saved project on each template we ship.
TEST(LvdevMenus, DrawsAndEncodesEveryPageOfTheShippedTemplates)
{
    const ScratchFolder folder;
    const fs::path& root = folder.Path();
    const fs::path photo = root / "photo.png";
    WritePicture(photo, 320, 240, 0x00206080, 0x00F0F0F0);
    struct Case {
        const char* pszTemplate;
        const char* pszDisc;
        std::vector<std::string> pages;
        const char* pszVideo;
    } cases[] = {
        {"19basic.xml", nullptr, {"menu_out_01.mpg"}, "mpeg2video,720,480"},
        {"20list.xml", "--svcd", {"menu_01.mpg"}, "mpeg2video,704,480"},
    };
    // Each case saves a fresh five-album project naming one shipped template, then passes the
    // file, an output folder and, for the list template, "--svcd" to lvdev.
    for (const Case& c : cases) {
        CDVDProject project;
        AddAlbums(project, 5, photo);
        project.SetMenuTemplateName(c.pszTemplate);
        project.GetOptionsData()->optDiskMenuData.dwDVDMenuDuration = 10;
        const fs::path lmv = root / "project.lmv";
        ASSERT_EQ(project.SaveToFile(lmv.string()), 1);
        const fs::path out = root / c.pszTemplate;
        std::vector<std::string> argv = {(BinDir() / "lvdev").string(), "menus", lmv.string(), out.string()};
        if (c.pszDisc)
            argv.push_back(c.pszDisc);
        const ToolRun run = RunTool(argv);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        // With five albums each template gives just one page, so page_01.png must exist and
        // page_02.png must not.
        EXPECT_TRUE(fs::exists(out / "page_01.png")) << c.pszTemplate;
        EXPECT_FALSE(fs::exists(out / "page_02.png")) << c.pszTemplate;
        // Page names follow the encoders above, menu_out_ for DVD and menu_ for SVCD; the video
        // height is 480 here, where the PAL flag is left as constructed.
        for (const std::string& strPage : c.pages) {
            const auto streams = Streams(out / strPage);
            EXPECT_NE(std::find(streams.begin(), streams.end(), c.pszVideo), streams.end()) << c.pszTemplate;
        }
    }
}

} // namespace
