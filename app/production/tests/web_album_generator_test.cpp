// The web album generator and its style list, on small styles written by the tests.
#include "web_album_fixture.h"

#include "production/web_album_style_list.h"
#include "production/web_album_template.h"

#include "core/event.h"
#include "korrin/image_text.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace fs = std::filesystem;
using namespace webtest;

namespace {

// The index template: the page placeholders, then a row iterator holding a column iterator, with
// one cell per photo that links its slide page and shows its thumbnail.
const char* const kGridIndex = "<p>page $CurrentIndexID of $TotalIndexNum rows=$PageRowNum photos=$PageImageNum "
                               "prev=$PreviousIndex next=$NextIndex first=$FirstIndex last=$LastIndex</p>\n"
                               "<ca:rowiterator><tr><ca:coliterator><a href=\"$CloseupPath\"><img "
                               "src=\"$ThumbnailPath\" width=\"$ThumbnailWidth\"></a></ca:coliterator></tr>"
                               "</ca:rowiterator>";
// The slide template: every navigation value and the escaped label, so the tests can find them as
// plain text.
const char* const kGridSlide = "<p>$ImageID $CurrentSlide prev=$PreviousSlide next=$NextSlide "
                               "index=$SlideIndexPage img=$ImagePath label=$ImageFullLabel</p>";

class WebAlbumGenerator : public ::testing::Test {
protected:
    // A generation of the album in a style of the given files, with a 4 x 3 grid.
    int Generate(CDVDAlbumImage* pAlbum, const std::map<std::string, std::string>& files)
    {
        // Each call rewrites the style folder and the settings, so each index page holds 12
        // photos. Errors reach m_prompter, and the result is GenerateAlbum's.
        m_generator.m_strStyleFolder = WriteStyle(m_folder / "style", files).string();
        m_generator.m_strOutputFolder = (m_folder / "out").string();
        m_generator.m_pAlbum = pAlbum;
        m_generator.m_nRows = 4;
        m_generator.m_nColumns = 3;
        m_generator.m_pPrompter = &m_prompter;
        return m_generator.GenerateAlbum();
    }
    // Reads a generated file by its path under out, which may include slides/.
    std::string Page(const std::string& strName) const { return ReadFile(m_folder / "out" / strName); }

    testsupport::ScratchFolder m_folder;
    CDVDProject m_project;
    CWebAlbumGenerator m_generator;
    RecordingPrompter m_prompter;
};

// One index layout: the number of photos, whether the style has a frameset, and the index page
// names in order.
struct PageCountCase {
    int nPhotos;
    bool bFrameset;
    std::vector<std::string> indexPages;
    std::string strLastPage; // what the last index page says of itself
};

TEST_F(WebAlbumGenerator, IndexPagesHoldTheGridAndAreNamedInOrder)
{
    // With 12 photos a page, 25 photos need 3 pages, the last holding 1 photo in 1 row. 24 photos
    // fill exactly 2 pages, the last full at 4 rows and 12 photos. 13 photos with a frameset get
    // index-frame pages, because index.html becomes the frameset.
    const PageCountCase cases[] = {
        {25, false, {"index.html", "index2.html", "index3.html"}, "page 3 of 3 rows=1 photos=1 prev=index2.html next="},
        {24, false, {"index.html", "index2.html"}, "page 2 of 2 rows=4 photos=12 prev=index.html next="},
        {13,
         true,
         {"index-frame.html", "index-frame2.html"},
         "page 2 of 2 rows=1 photos=1 prev=index-frame.html next= first=index-frame.html last=index-frame2.html"},
    };
    for (const PageCountCase& c : cases) {
        SCOPED_TRACE(c.nPhotos);
        // Each case starts from empty output and style folders, so files left by an earlier case
        // cannot satisfy this one.
        fs::remove_all(m_folder / "out");
        fs::remove_all(m_folder / "style");
        std::map<std::string, std::string> files{{"index.htt", kGridIndex}, {"slide.htt", kGridSlide}};
        if (c.bFrameset)
            files["frameset.htt"] = "<frameset><frame src=\"$FirstIndex\"></frameset>";
        // The photo folder is shared between cases; AddPhotoAlbum writes only the photos not there
        // yet.
        CDVDAlbumImage* pAlbum = AddPhotoAlbum(m_project, "a", m_folder / "photos", Numbered(c.nPhotos));
        ASSERT_EQ(Generate(pAlbum, files), 0);
        EXPECT_TRUE(m_prompter.errors.empty());

        std::set<std::string> pages;
        for (const auto& entry : fs::directory_iterator(m_folder / "out"))
            if (entry.path().extension() == ".html")
                pages.insert(entry.path().filename().string());
        std::set<std::string> expected(c.indexPages.begin(), c.indexPages.end());
        // index.html is always expected, either as the first grid page or as the frameset page.
        expected.insert("index.html");
        EXPECT_EQ(pages, expected);
        EXPECT_NE(Page(c.indexPages.back()).find(c.strLastPage), std::string::npos) << Page(c.indexPages.back());
        if (c.bFrameset) {
            // $FirstIndex in the frameset resolves to the first grid page.
            EXPECT_EQ(Page("index.html"), "<frameset><frame src=\"index-frame.html\"></frameset>");
        }

        // Every photo is on exactly one index page, in order, and has its slide page.
        std::string strAll;
        // Joins all index pages so that each link can be found wherever the paging placed it.
        for (const std::string& strPage : c.indexPages)
            strAll += Page(strPage);
        for (int i = 0; i < c.nPhotos; ++i) {
            const std::string strLink = "slides/p" + std::to_string(100 + i) + ".html";
            EXPECT_NE(strAll.find(strLink), std::string::npos) << strLink;
            EXPECT_TRUE(fs::exists(m_folder / "out" / strLink));
        }
        // p112 is the 13th photo, ImageID 13, and sits on the second index page in every case; it
        // has a next slide only when there are more than 13 photos.
        EXPECT_NE(Page("slides/p112.html")
                      .find("13 p112.html prev=p111.html next=" + std::string(c.nPhotos > 13 ? "p113.html" : "") +
                            " index=" + (c.bFrameset ? "index-frame2.html" : "index2.html")),
                  std::string::npos)
            << Page("slides/p112.html");
        // Each case adds its own album, so the album is removed again at the end.
        m_project.DeleteAlbum(pAlbum);
    }
}

TEST_F(WebAlbumGenerator, NamesAreLinkedSafelyAndEveryPhotoKeepsItsOwnFiles)
{
    // Two photos of one title in different folders, a title with "%", spaces, "&" and letters beyond
    // ASCII, a label that is markup, and a file that is no picture.
    CDVDAlbumImage* pAlbum = AddPhotoAlbum(m_project, "<script>alert(1)</script> & co", m_folder / "one",
                                           {"same.png", "50% & more é.png", "<b>bold.png"});
    // Not an image: it must get no slide, no slide page and no link.
    WriteFile(m_folder / "one" / "broken.jpg", "not a picture");
    auto* pBroken = new CDVDImage(nullptr);
    pBroken->Put_strPathName((m_folder / "one" / "broken.jpg").string());
    pAlbum->AddDVDImage(pBroken);
    fs::create_directories(m_folder / "two");
    // This photo has the same file name as the first one but lies in another folder, so its slide,
    // thumbnail and page get the _0001 suffix.
    menutest::WritePicture(m_folder / "two" / "same.png", 40, 30, 0x000000FF);
    auto* pSecond = new CDVDImage(nullptr);
    pSecond->Put_strPathName((m_folder / "two" / "same.png").string());
    pAlbum->AddDVDImage(pSecond);

    // The title is handed over unescaped; the page must escape it.
    m_generator.m_strTitle = pAlbum->Get_strAlbumName();
    ASSERT_EQ(Generate(pAlbum, {{"index.htt", std::string("<title>$AlbumTitle</title>") + kGridIndex},
                                {"slide.htt", kGridSlide}}),
              0);
    EXPECT_TRUE(fs::exists(m_folder / "out/slides/same.jpg"));
    EXPECT_TRUE(fs::exists(m_folder / "out/slides/same_0001.jpg"));
    EXPECT_TRUE(fs::exists(m_folder / "out/thumbs/same_0001.jpg"));
    EXPECT_TRUE(fs::exists(m_folder / "out/slides/50% & more é.jpg"));
    // On disk the slide page keeps the raw name; only the links are encoded.
    EXPECT_TRUE(fs::exists(m_folder / "out/slides/<b>bold.html"));
    EXPECT_FALSE(fs::exists(m_folder / "out/slides/broken.jpg"));
    EXPECT_FALSE(fs::exists(m_folder / "out/slides/broken.html"));

    const std::string strIndex = Page("index.html");
    EXPECT_NE(strIndex.find("<title>&lt;script&gt;alert(1)&lt;/script&gt; &amp; co</title>"), std::string::npos);
    EXPECT_EQ(strIndex.find("<script>"), std::string::npos);
    // Links are encoded byte by byte on UTF-8: "%" becomes %25, a space %20, "&" %26, and "é"
    // becomes its two bytes %C3%A9.
    EXPECT_NE(strIndex.find("href=\"slides/50%25%20%26%20more%20%C3%A9.html\""), std::string::npos) << strIndex;
    EXPECT_NE(strIndex.find("href=\"slides/same_0001.html\""), std::string::npos);
    EXPECT_EQ(strIndex.find("broken"), std::string::npos);
    // Five pictures were added; the unreadable one drops out, leaving 4.
    EXPECT_NE(strIndex.find("photos=4 "), std::string::npos);
    EXPECT_NE(strIndex.find("href=\"slides/%3Cb%3Ebold.html\""), std::string::npos);
    EXPECT_NE(Page("slides/<b>bold.html").find("label=&lt;b&gt;bold<"), std::string::npos);
    // The slide after same.html is the second photo, and its link is encoded the same way as on
    // the index.
    EXPECT_NE(Page("slides/same.html").find("next=50%25%20%26%20more%20%C3%A9.html"), std::string::npos);
}

// A photo the decoders cannot read gets no slide (never their black stand-in) and is named, as the jobs
// that make video name it; one that merely starts like a picture is no exception.
TEST_F(WebAlbumGenerator, PhotosItCannotReadAreLeftOutAndNamed)
{
    CDVDAlbumImage* pAlbum = AddPhotoAlbum(m_project, "Trip", m_folder / "in", {"good.png"});
    const fs::path broken = m_folder / "in" / "broken.jpg";
    // Four fixed leading bytes followed by text; the generator must still find the file
    // unreadable.
    WriteFile(broken, std::string("\xFF\xD8\xFF\xE0", 4) + "and no picture follows");
    auto* pBroken = new CDVDImage(nullptr);
    pBroken->Put_strPathName(broken.string());
    pAlbum->AddDVDImage(pBroken);

    ASSERT_EQ(Generate(pAlbum, {{"index.htt", kGridIndex}, {"slide.htt", kGridSlide}}), 0);
    EXPECT_TRUE(fs::exists(m_folder / "out/slides/good.jpg"));
    EXPECT_FALSE(fs::exists(m_folder / "out/slides/broken.jpg"));
    EXPECT_FALSE(fs::exists(m_folder / "out/slides/broken.html"));
    EXPECT_NE(Page("index.html").find("photos=1 "), std::string::npos) << Page("index.html");
    // Exactly one warning, carrying the photo's full path.
    EXPECT_EQ(m_generator.GetWarnings(), std::vector<std::string>{"The photo " + broken.string() +
                                                                  " cannot be read; the web album goes without it."});
}

TEST_F(WebAlbumGenerator, SlidesAndThumbnailsShowThePhotoWithoutBars)
{
    // A wide photo larger than the slide box, and one smaller than it, which keeps its size.
    CDVDAlbumImage* pAlbum = AddPhotoAlbum(m_project, "a", m_folder / "wide", {"wide.png"}, 200, 100);
    menutest::WritePicture(m_folder / "small.png", 30, 40, 0x00808080);
    auto* pSmall = new CDVDImage(nullptr);
    pSmall->Put_strPathName((m_folder / "small.png").string());
    pAlbum->AddDVDImage(pSmall);
    // The wide 200 x 100 photo in the 120 x 90 box scales by 0.6 to 120 x 60, and into the 40 x 30
    // thumbnail box to 40 x 20. The small 30 x 40 photo fits the slide box and keeps its size; its
    // thumbnail scales by 30 / 40 to 22.5 x 30, written as 22 x 30.
    m_generator.m_szSlide = {120, 90};
    m_generator.m_szThumbnail = {40, 30};
    ASSERT_EQ(Generate(pAlbum, {{"index.htt", "<ca:fileiterator>$ImageWidth x $ImageHeight, $ThumbnailWidth x "
                                              "$ThumbnailHeight; </ca:fileiterator>"},
                                {"slide.htt", ""}}),
              0);
    EXPECT_EQ(Page("index.html"), "120 x 60, 40 x 20; 30 x 40, 22 x 30; ");
    CxImage slide((m_folder / "out/slides/wide.jpg").string().c_str(), CXIMAGE_FORMAT_JPG);
    ASSERT_TRUE(slide.IsValid());
    EXPECT_EQ(std::make_pair(slide.GetWidth(), slide.GetHeight()), std::make_pair(120u, 60u));
    // No black bar: the top row is the photo's colour.
    const RGBQUAD top = slide.GetPixelColor(60, 59);
    EXPECT_GT(int(top.rgbRed) + top.rgbGreen + top.rgbBlue, 60);

    // A caption that starts over the bar above the photo (which lies at 15 to 75 of the box) is shown
    // whole: the slide keeps the rows it drew on, and still leaves out the bar below.
    CDVDImage& wide = *pAlbum->GetDVDImageArray()[0];
    auto* pCaption = new CDVDImageText(&wide);
    _DVDImageTextFont font = pCaption->GetDVDImageTextFont();
    font.nSize = 48;
    pCaption->SetDVDImageTextFont(font);
    pCaption->Set_strText("TOP");
    pCaption->Set_ptPosition({320, 64}); // y 10 of the box
    wide.AddImageSprite(pCaption, false);
    ASSERT_EQ(Generate(pAlbum, {{"index.htt", "<ca:fileiterator>$ImageHeight </ca:fileiterator>"}, {"slide.htt", ""}}),
              0);
    CxImage captioned((m_folder / "out/slides/wide.jpg").string().c_str(), CXIMAGE_FORMAT_JPG);
    ASSERT_TRUE(captioned.IsValid());
    const int nHeight = int(captioned.GetHeight());
    // The rows from the caption's top down to the photo's bottom at 75 are kept, which is more
    // than the photo's 60 rows and less than the box's 75 from its top.
    EXPECT_GT(nHeight, 60);
    EXPECT_LT(nHeight, 75);
    // The second number is the small photo's height, 40, which the wide photo's caption leaves
    // unchanged.
    EXPECT_EQ(Page("index.html"), std::to_string(nHeight) + " 40 ");
    // Only the rows added above the photo, the first nHeight - 60, are searched. The photo itself
    // sums to about 96, so a sum above 300 shows the caption was drawn there.
    int nBrightest = 0; // above the photo
    for (int y = 0; y < nHeight - 60; ++y)
        for (int x = 0; x < 120; ++x) {
            const RGBQUAD pixel = captioned.GetPixelColor(x, y);
            nBrightest = std::max(nBrightest, int(pixel.rgbRed) + pixel.rgbGreen + pixel.rgbBlue);
        }
    EXPECT_GT(nBrightest, 300);
}

TEST_F(WebAlbumGenerator, TemplateAndStyleErrorsAreToldAndNamed)
{
    const struct {
        const char* szName;
        std::map<std::string, std::string> files;
        int nRows;
        std::string strError;
    } cases[] = {
        {"no index", {{"slide.htt", kGridSlide}}, 4, "Cannot find index.htt."},
        {"no slide", {{"index.htt", kGridIndex}}, 4, "Cannot find slide.htt."},
        {"no grid", {{"index.htt", kGridIndex}, {"slide.htt", kGridSlide}}, 0, "The style has no thumbnail grid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szName);
        fs::remove_all(m_folder / "style");
        // Cleared for each case, so the check below sees only this case's message.
        m_prompter.errors.clear();
        CDVDAlbumImage* pAlbum = AddPhotoAlbum(m_project, "a", m_folder / "photos", Numbered(2));
        m_generator.m_strStyleFolder = WriteStyle(m_folder / "style", c.files).string();
        m_generator.m_strOutputFolder = (m_folder / "out").string();
        m_generator.m_pAlbum = pAlbum;
        // The third case uses 0 rows, which the generator reports as a style with no thumbnail
        // grid.
        m_generator.m_nRows = c.nRows;
        m_generator.m_nColumns = 3;
        m_generator.m_pPrompter = &m_prompter;
        // An error returns 0, the same as a finished album, so only the error text tells the two
        // apart.
        EXPECT_EQ(m_generator.GenerateAlbum(), 0);
        EXPECT_EQ(m_generator.GetError(), c.strError);
        // The prompter is shown each error exactly once, with the same text that GetError keeps.
        EXPECT_EQ(m_prompter.errors, std::vector<std::string>{c.strError});
    }
}

TEST_F(WebAlbumGenerator, ACancelledAlbumEndsBeforeItsPhotos)
{
    CEvent cancel;
    // Set before the run, so the generator is already cancelled when it reaches the photos.
    cancel.Set();
    std::vector<std::pair<UINT, WPARAM>> messages;
    // Records each message the window receives, together with its wParam.
    const HWND hWnd = CreateMessageWindow(0, [&](CMessage& message) {
        messages.emplace_back(message.nMessage, message.wParam);
        return LRESULT{0};
    });
    m_generator.m_hNotifyWnd = hWnd;
    m_generator.m_pCancelEvent = &cancel;
    CDVDAlbumImage* pAlbum = AddPhotoAlbum(m_project, "a", m_folder / "photos", Numbered(3));
    // A cancelled run returns 1, unlike the 0 returned by success or by an error.
    EXPECT_EQ(Generate(pAlbum, {{"index.htt", kGridIndex}, {"slide.htt", kGridSlide}}), 1);
    // Delivers the queued notifications to the window before they are compared.
    PumpMessages();
    DestroyMessageWindow(hWnd);
    // Exactly a progress message with 0 and then the end message with 0, with no progress for any
    // photo.
    EXPECT_EQ(messages, (std::vector<std::pair<UINT, WPARAM>>{{WM_WEBALBUM_PROGRESS, 0}, {WM_WEBALBUM_ENDED, 0}}));
    EXPECT_TRUE(m_generator.GetError().empty());
    // Cancelling sets no error and leaves no index page.
    EXPECT_FALSE(fs::exists(m_folder / "out/index.html"));
}

TEST(WebAlbumStyleList, FlatIndexesNamesPreviewsAndSettings)
{
    testsupport::ScratchFolder folder;
    // Grid has two style sheets under styles/, so it appears as two entries, Dark then Light;
    // .hidden is skipped, which gives 3 entries.
    WriteStyle(folder / "Grid", {{"index.htt", ""},
                                 {"styles/Dark.css", ""},
                                 {"styles/Light.css", ""},
                                 {"default.ini", "[default]\nSize=4x3\nThumb=100x75\nSlide=800x600\n"}});
    // Player's ini uses a capitalised section, spaces around "=" and CRLF line ends, and all of
    // them must still be read.
    WriteStyle(folder / "Player", {{"index.htt", ""}, {"default.ini", "[Default]\r\nFlash = 1\r\n"}});
    WriteStyle(folder / ".hidden", {{"index.htt", ""}});
    CWebAlbumStyleList styles;
    styles.SetTemplateFolder(folder.Path().string());
    ASSERT_EQ(styles.Load(), 1);
    ASSERT_EQ(styles.GetCount(), 3);
    const std::string strGrid = (folder / "Grid").string();
    const std::string strPlayer = (folder / "Player").string();
    EXPECT_EQ(styles.GetDisplayName(0), "Grid (Dark)");
    EXPECT_EQ(styles.GetDisplayName(1), "Grid (Light)");
    EXPECT_EQ(styles.GetDisplayName(2), "Player");
    // An index past the end gives an empty name, just as index -1 gives an empty preview path.
    EXPECT_EQ(styles.GetDisplayName(3), "");
    // An entry made from a sheet previews as preview-<sheet>.jpg in the style folder; a style
    // without sheets uses preview.jpg.
    EXPECT_EQ(styles.GetPreviewPath(1), strGrid + "/preview-Light.jpg");
    EXPECT_EQ(styles.GetPreviewPath(2), strPlayer + "/preview.jpg");
    EXPECT_EQ(styles.GetPreviewPath(-1), "");

    CWebAlbumGenerator settings;
    ASSERT_EQ(styles.Select(1), 1);
    styles.FillSettings(settings);
    EXPECT_EQ(settings.m_strStyleFolder, strGrid);
    EXPECT_EQ(settings.m_strStyleSheet, "Light.css");
    // Size=4x3 reads as 4 rows and 3 columns.
    EXPECT_EQ(std::make_pair(settings.m_nRows, settings.m_nColumns), std::make_pair(4, 3));
    EXPECT_EQ(settings.m_szThumbnail, (CSize{100, 75}));
    EXPECT_EQ(settings.m_szSlide, (CSize{800, 600}));
    EXPECT_EQ(settings.m_bFlash, 0);

    // The same generator is filled again: values missing from Player's ini are reset, the sheet to
    // empty and the slide to 640 x 480, rather than kept from Grid.
    ASSERT_EQ(styles.Select(2), 1);
    styles.FillSettings(settings);
    EXPECT_EQ(settings.m_strStyleSheet, "");
    EXPECT_EQ(settings.m_bFlash, 1);
    EXPECT_EQ(settings.m_szSlide, (CSize{640, 480}));

    // An out-of-range Select returns 0, and GetSelected then reads 0, not the 2 chosen before.
    EXPECT_EQ(styles.Select(7), 0);
    EXPECT_EQ(styles.GetSelected(), 0);
}

} // namespace
