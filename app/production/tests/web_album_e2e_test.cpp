// Every web album style shipped beside the program, made by `lvdev webalbum` from an album of 13
// generated photos whose names hold spaces, "%", "&", letters beyond ASCII and markup, and checked with
// tools nobody here wrote: tidy, linkchecker, xmllint, identify and a headless browser.
#include "web_album_fixture.h"

#include "production/web_album_text.h"

#include "korrin/dvd_project.h"
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;
using namespace webtest;

namespace {

// Enough for every paged style to fill a first index page and start a second.
constexpr int kPhotos = 13;
// The album's title. Its markup must show as escaped text in the pages, and it also becomes the
// album folder's name checked below.
const char* const kAlbumName = "<script>alert('album')</script> Été & 100%";

// What each shipped style must produce: its slide and thumbnail boxes, whether it is the player
// style (which writes no per-photo HTML pages), and its count of index pages.
struct StyleCase {
    int nIndex; // flat index among the styles beside the program
    const char* szName;
    CSize szSlide, szThumbnail;
    bool bPlayer;
    size_t nIndexPages; // of kPhotos photos, the frameset page counted
};
// The flat indexes must follow the order in which the program lists its styles, since each one is
// passed to lvdev as --style.
const StyleCase kStyles[] = {
    {0, "Column", {960, 720}, {200, 150}, false, 2},    {1, "Frames", {720, 540}, {100, 75}, false, 3},
    {2, "Grid-Dark", {800, 600}, {160, 120}, false, 2}, {3, "Grid-Light", {800, 600}, {160, 120}, false, 2},
    {4, "Player", {960, 720}, {96, 72}, true, 1},
};

std::vector<std::string> PhotoNames()
{
    // Patterns are cycled by i % 5, so 13 photos use each pattern two or three times; the number
    // keeps every name unique, and the fifth pattern takes it unpadded.
    const char* const patterns[] = {"beach day %02d.png", "50%% off %02d.png", "Tom & Jerry %02d.png",
                                    "Ærø café %02d.png", "<script>alert(%d)<.png"};
    std::vector<std::string> names;
    for (int i = 0; i < kPhotos; ++i) {
        char szName[64];
        std::snprintf(szName, sizeof szName, patterns[i % 5], i);
        names.push_back(szName);
    }
    return names;
}

// A file's URL, each part of its path encoded.
std::string FileUrl(const fs::path& path)
{
    std::string strUrl = "file://";
    for (const fs::path& part : path.relative_path())
        strUrl += "/" + EncodeUrlSegment(part.string());
    return strUrl;
}

// The album of every style, made once for all the tests.
class WebAlbumStyles : public ::testing::Test {
protected:
    // Builds one project of kPhotos photos at 400 x 300 and runs lvdev once per style, each into a
    // folder of its own; every test then reads this same output.
    static void SetUpTestSuite()
    {
        const fs::path root = testsupport::SharedScratchFolder().Path() / "webalbum";
        // linkchecker run by root reads as "nobody": the albums must be readable by all.
        fs::permissions(testsupport::SharedScratchFolder().Path(),
                        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
        CDVDProject project;
        AddPhotoAlbum(project, kAlbumName, root / "photos", PhotoNames(), 400, 300);
        ASSERT_TRUE(project.SaveToFile((root / "album.lmv").string()));
        for (const StyleCase& style : kStyles) {
            // Cache and configuration are pointed at folders inside the scratch area, not the
            // user's own.
            const ToolRun run =
                RunTool({(testsupport::BinDir() / "lvdev").string(), "webalbum", (root / "album.lmv").string(),
                         (root / style.szName).string(), "--style", std::to_string(style.nIndex)},
                        {.errorsIntoOutput = true,
                         .environment = {"XDG_CACHE_HOME=" + (root / "cache").string(),
                                         "XDG_CONFIG_HOME=" + (root / "config").string()}});
            // A failing style ends the setup at that style, with the tool's combined output in the
            // message.
            ASSERT_EQ(run.exitCode, 0) << style.szName << ": " << run.output;
        }
    }
    // Takes the first entry under WebAlbum, so it relies on that folder holding a single album
    // folder.
    static fs::path AlbumFolder(const StyleCase& style)
    {
        const fs::path folder = testsupport::SharedScratchFolder().Path() / "webalbum" / style.szName / "WebAlbum";
        return fs::directory_iterator(folder)->path();
    }
    // Walks subfolders too, so slide pages under slides/ are counted with the index pages.
    static std::vector<fs::path> Pages(const fs::path& folder)
    {
        std::vector<fs::path> pages;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".html")
                pages.push_back(entry.path());
        return pages;
    }
};

TEST_F(WebAlbumStyles, PagesAreValidTheirLinksWorkAndMarkupInNamesStaysText)
{
    for (const StyleCase& style : kStyles) {
        SCOPED_TRACE(style.szName);
        const fs::path folder = AlbumFolder(style);
        // Each "<", ">" and "/" of the title becomes "_", so "</" turns into "__"; spaces, "&",
        // "%" and letters beyond ASCII stay.
        EXPECT_EQ(folder.filename(), "_script_alert('album')__script_ Été & 100%");
        const std::vector<fs::path> pages = Pages(folder);
        // For 13 photos, Column expects 2 + 13 = 15 pages; the player has no slide pages, so only
        // its index pages count.
        EXPECT_EQ(pages.size(), style.nIndexPages + (style.bPlayer ? 0 : size_t(kPhotos)));
        for (const fs::path& page : pages) {
            // tidy exits 2 on errors (1 on warnings only).
            const ToolRun tidy = RunTool({"tidy", "-q", "-e", page.string()}, {.errorsIntoOutput = true});
            EXPECT_LT(tidy.exitCode, 2) << page << "\n" << tidy.output;
            const std::string strPage = ReadFile(page);
            // The raw markup of the title and of the fifth photo name must appear on no page.
            EXPECT_EQ(strPage.find("<script>alert"), std::string::npos) << page;
        }
        EXPECT_NE(ReadFile(folder / "index.html").find("&lt;script&gt;alert('album')&lt;/script&gt; Été &amp; 100%"),
                  std::string::npos);
        // Starts from index.html inside the album folder; --check-extern makes links that leave
        // the album count as well.
        const ToolRun links =
            RunTool({"linkchecker", "--no-status", "--no-warnings", "--check-extern", (folder / "index.html").string()},
                    {.errorsIntoOutput = true, .workingDir = folder});
        EXPECT_EQ(links.exitCode, 0) << links.output;
    }
}

TEST_F(WebAlbumStyles, SlidesAndThumbnailsFitTheirBoxes)
{
    for (const StyleCase& style : kStyles) {
        SCOPED_TRACE(style.szName);
        const fs::path folder = AlbumFolder(style);
        for (const auto& [szSub, box] : {std::pair{"slides", style.szSlide}, std::pair{"thumbs", style.szThumbnail}}) {
            // One run for all the pictures of the folder: "W H" a line.
            std::vector<std::string> args{"identify", "-format", "%w %h\n"};
            for (const auto& entry : fs::directory_iterator(folder / szSub))
                if (entry.path().extension() == ".jpg")
                    args.push_back(entry.path().string());
            const ToolRun identify = RunTool(args);
            ASSERT_EQ(identify.exitCode, 0) << identify.errors;
            std::istringstream sizes(identify.output);
            int nPictures = 0;
            // Reads "W H" pairs until the stream fails; nPictures counts the pairs, and each pair
            // must be positive and within the box.
            for (int w = 0, h = 0; sizes >> w >> h; ++nPictures)
                EXPECT_TRUE(w > 0 && h > 0 && w <= box.cx && h <= box.cy) << szSub << " " << w << "x" << h;
            // Exactly one JPEG per photo in each of the two folders.
            EXPECT_EQ(nPictures, kPhotos);
        }
    }
}

TEST_F(WebAlbumStyles, ThePlayerShowsTheAlbumFromDiskAndOverHttp)
{
    const StyleCase& player = kStyles[4];
    const fs::path folder = AlbumFolder(player);
    const ToolRun xmllint =
        RunTool({"xmllint", "--noout", (folder / "slides.xml").string()}, {.errorsIntoOutput = true});
    EXPECT_EQ(xmllint.exitCode, 0) << xmllint.output;
    const std::string strXml = ReadFile(folder / "slides.xml");
    // The scratch folder's path must not appear in slides.xml, so the list does not expose where
    // the album was made.
    EXPECT_EQ(strXml.find(testsupport::SharedScratchFolder().Path().string()), std::string::npos)
        << "the user's folders show in the slide list";

    const fs::path profile = testsupport::SharedScratchFolder().Path() / "webalbum" / "chromium";
    const ToolRun dom =
        RunTool({"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + profile.string(),
                 "--dump-dom", "--virtual-time-budget=5000", FileUrl(folder / "index.html")});
    ASSERT_EQ(dom.exitCode, 0) << dom.errors;
    // Counting starts at the thumbs container, so images before it are not counted.
    const std::string strThumbs = dom.output.substr(dom.output.find("id=\"thumbs\""));
    int nThumbs = 0;
    for (size_t nPos = strThumbs.find("<img "); nPos != std::string::npos; nPos = strThumbs.find("<img ", nPos + 1))
        ++nThumbs;
    EXPECT_EQ(nThumbs, kPhotos);
    // The first photo, "beach day 00.png", is shown first, as a JPEG with its spaces encoded.
    EXPECT_NE(dom.output.find("<img id=\"slide\" src=\"slides/beach%20day%2000.jpg\""), std::string::npos)
        << dom.output;

    // The Debian package of the driver serves the system Python.
    const ToolRun browser = RunTool(
        {"/usr/bin/python3", (testsupport::SourceDir() / "app/production/tests/web_album_player_check.py").string(),
         folder.string(), std::to_string(kPhotos)},
        {.errorsIntoOutput = true, .timeout = std::chrono::seconds(120)});
    EXPECT_EQ(browser.exitCode, 0) << browser.output;
}

TEST_F(WebAlbumStyles, ScreenshotsForAPersonToLookAt)
{
    // The pictures are written outside the scratch folder, next to the build's bin folder.
    const fs::path shots = testsupport::BinDir().parent_path() / "tests" / "webalbum-screenshots";
    fs::create_directories(shots);
    const fs::path profile = testsupport::SharedScratchFolder().Path() / "webalbum" / "chromium";
    for (const StyleCase& style : kStyles) {
        const fs::path shot = shots / (std::string(style.szName) + ".png");
        // A fixed 1024 x 768 window and hidden scrollbars keep the shots of all styles the same
        // size.
        const ToolRun run =
            RunTool({"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                     "--user-data-dir=" + profile.string(), "--window-size=1024,768", "--virtual-time-budget=5000",
                     "--screenshot=" + shot.string(), FileUrl(AlbumFolder(style) / "index.html")},
                    {.errorsIntoOutput = true});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(fs::exists(shot)) << shot;
    }
}

// Every file of the album is made under the user's umask: with 077 nobody else may read any of them.
TEST_F(WebAlbumStyles, EveryFileHonoursTheUmask)
{
    const fs::path root = testsupport::SharedScratchFolder().Path() / "webalbum";
    // umask is process-wide and is inherited by the child. It is restored right after the run,
    // before any assertion can end the test, so later tests see the old mask.
    const mode_t old = umask(077);
    const ToolRun run = RunTool({(testsupport::BinDir() / "lvdev").string(), "webalbum", (root / "album.lmv").string(),
                                 (root / "private").string(), "--style", "2"},
                                {.errorsIntoOutput = true,
                                 .environment = {"XDG_CACHE_HOME=" + (root / "cache").string(),
                                                 "XDG_CONFIG_HOME=" + (root / "config").string()}});
    umask(old);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t nFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "private")) {
        // All group and others bits must be clear, on folders as well as files.
        const fs::perms others = fs::perms::group_all | fs::perms::others_all;
        EXPECT_EQ(entry.status().permissions() & others, fs::perms::none) << entry.path();
        nFiles += entry.is_regular_file();
    }
    // A count above 13 shows that the walk reached more than one folder's worth of pictures.
    EXPECT_GT(nFiles, size_t(kPhotos)) << "pages, pictures and the style's files were all looked at";
}

} // namespace
