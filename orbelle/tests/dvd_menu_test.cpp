/*
 * Tests CDVDMenu on the fixture template for paging, page object order, album pictures, incomplete
 * templates, the per-page limit, text write-back, font records, template music, menu length,
 * drawing and ellipsis cutting. Each test gets a fresh scratch folder with a 400 by 300 photo.
 * Open adds albums to the project, attaches the project, sets the base path and loads the
 * template, and ParsePage or ParseMenu then rebuilds the object list that the tests inspect.
 */
#include "testsupport/menu_fixture.h"

#include "orbelle/dvd_menu.h"
#include "orbelle/menu_background.h"
#include "orbelle/menu_button.h"
#include "orbelle/menu_text.h"
#include "orbelle/menu_thumbnail.h"

#include "draw/dc.h"
#include "draw/surface.h"
#include "korrin/album_movie.h"
#include "korrin/music_duration.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace menutest;

namespace {

// A new fixture, and with it a new project, menu and folder, is built for every test.
class DVDMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_photo = m_root / "photo.png";
        WritePicture(m_photo, 400, 300, 0x0000C0C0);
    }

    // A menu on the fixture template for a project of nAlbums albums.
    void Open(int nAlbums, const TemplateOptions& options = {})
    {
        AddAlbums(m_project, nAlbums, m_photo);
        m_menu.SetProject(&m_project);
        m_menu.SetBasePath(m_root.string() + "\\");
        m_menu.ChangeTemplate(WriteTemplate(m_root, options).string());
    }

    // The derived text kinds are tested before CMenuText because title and album texts are also
    // CMenuText. A button with a nonzero ID counts as "next".
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const auto& pObject : m_menu.GetObjectPtrList()) {
            if (dynamic_cast<CMenuTitleText*>(pObject.get()))
                kinds.push_back("title");
            else if (dynamic_cast<CMenuAlbumText*>(pObject.get()))
                kinds.push_back("name");
            else if (dynamic_cast<CMenuText*>(pObject.get()))
                kinds.push_back("text");
            else if (dynamic_cast<CMenuThumbnail*>(pObject.get()))
                kinds.push_back("thumb");
            else if (auto* pButton = dynamic_cast<CMenuButton*>(pObject.get()))
                kinds.push_back(pButton->GetButtonID() ? "next" : "previous");
        }
        return kinds;
    }

    // The folder is declared before m_root because members are built in declaration order and
    // m_root reads the folder's path.
    testsupport::ScratchFolder m_folder;
    const fs::path m_root = m_folder.Path();
    fs::path m_photo;
    CDVDProject m_project;
    CDVDMenu m_menu;
};

TEST_F(DVDMenuTest, DividesAlbumsIntoPages)
{
    // 14 albums at 6 per page give pages of 6, 6 and 2.
    Open(14);
    ASSERT_EQ(m_menu.GetPageCount(), 3);
    struct Case {
        int nPage, nAlbums, bPrevious, bNext;
    } cases[] = {{0, 6, 0, 1}, {1, 6, 1, 1}, {2, 2, 1, 0}};
    for (const Case& c : cases) {
        m_menu.ParsePage(c.nPage);
        int nAlbums = 0, bPrevious = 0, bNext = 0;
        m_menu.GetCurrentPageData(nAlbums, bPrevious, bNext);
        EXPECT_EQ(nAlbums, c.nAlbums) << c.nPage;
        EXPECT_EQ(bPrevious, c.bPrevious) << c.nPage;
        EXPECT_EQ(bNext, c.bNext) << c.nPage;
    }
    // The current page, a page past the end and a negative one change nothing.
    for (int nPage : {2, 3, -1}) {
        m_menu.SetCurrentPage(nPage);
        EXPECT_EQ(m_menu.GetCurrentPage(), 2);
    }
}

TEST_F(DVDMenuTest, PageObjectsComeInDrawingOrder)
{
    // With 8 albums, page 1 holds the last 2, and as the last page it has a previous button only.
    Open(8);
    m_menu.ParsePage(1);
    // Index labels are hidden: their "visible" is "yes", not "true".
    const std::vector<std::string> expected = {"title", "text", "thumb", "thumb", "name", "name", "previous"};
    EXPECT_EQ(Kinds(), expected);
    auto* pPage = dynamic_cast<CMenuText*>(m_menu.GetObjectPtrList()[1].get());
    // The page text reads "page/count".
    EXPECT_EQ(pPage->GetText(), "2/2");
    auto* pThumbnail = dynamic_cast<CMenuThumbnail*>(m_menu.GetObjectPtrList()[3].get());
    // Thumbnail indexes count across pages: the second slot on page 1 is album 6 + 1 = 7.
    EXPECT_EQ(pThumbnail->GetIndex(), 7);
    EXPECT_TRUE(pThumbnail->HasPhoto());
    EXPECT_EQ(pThumbnail->GetRect(), (CxRect{300, 120, 410, 200}));
    ASSERT_NE(m_menu.GetBackground(), nullptr);
    EXPECT_NE(dynamic_cast<CMenuBackgroundStaticImage*>(m_menu.GetBackground()), nullptr);
}

// A video album's slot shows the picture of its first clip, as a photo album's shows its cover; one
// whose picture file is gone shows none.
TEST_F(DVDMenuTest, AVideoAlbumsSlotShowsThePictureOfItsFirstClip)
{
    const fs::path picture = m_root / "first-clip.png";
    WritePicture(picture, 240, 180, 0x000000FF);
    // Two video albums come first, one with an existing picture and one whose picture file does
    // not exist; Open then adds one photo album as the third slot.
    for (const fs::path& file : {picture, m_root / "gone.jpg"}) {
        CDVDAlbumMovie* pVideos = m_project.AllocMovieAlbum();
        m_project.AddAlbum(pVideos);
        pVideos->Set_strAlbumImageFileName(file.string());
    }
    Open(1);
    m_menu.ParsePage(0);
    std::vector<bool> pictures;
    for (const auto& pObject : m_menu.GetObjectPtrList())
        if (const auto* pThumbnail = dynamic_cast<const CMenuThumbnail*>(pObject.get()))
            pictures.push_back(pThumbnail->HasPhoto());
    EXPECT_EQ(pictures, (std::vector<bool>{true, false, true}));
}

TEST_F(DVDMenuTest, TemplatesWithoutTheirRequiredValuesBuildNoPage)
{
    Open(2);
    ASSERT_TRUE(m_menu.IsParsed());
    ASSERT_FALSE(m_menu.GetObjectPtrList().empty());
    {
        std::ofstream(m_root / "bare.xml") << "<template><menu count=\"6\"/><background style=\"image\"/></template>";
        // Initialize accepts the bare template, but ParseMenu refuses it and keeps the earlier
        // page's objects.
        ASSERT_EQ(m_menu.Initialize((m_root / "bare.xml").string()), 1);
        const size_t nBefore = m_menu.GetObjectPtrList().size();
        EXPECT_EQ(m_menu.ParseMenu(0), 0);
        EXPECT_EQ(m_menu.GetObjectPtrList().size(), nBefore) << "the old page stays without a folder";
    }
    {
        // A template with a folder but no background style still builds its title, yet gets no
        // background.
        std::ofstream(m_root / "nostyle.xml") << "<template><menu folder=\"files\" count=\"6\"/>"
                                                 "<main_title visible=\"true\"><text/></main_title></template>";
        m_menu.Initialize((m_root / "nostyle.xml").string());
        EXPECT_EQ(m_menu.ParseMenu(0), 0);
        EXPECT_EQ(Kinds(), std::vector<std::string>{"title"});
        EXPECT_EQ(m_menu.GetBackground(), nullptr);
    }
}

TEST_F(DVDMenuTest, AlbumsPerPageAreLimitedToWhatTheMasksHold)
{
    TemplateOptions options;
    // A count of 150 is capped at the limit: 98 per page splits 200 albums into 98, 98 and 4.
    options.strCount = "150";
    Open(200, options);
    EXPECT_EQ(m_menu.GetMaxAlbumCountPerPage(), CDVDMenu::kMaxAlbumsPerPage);
    EXPECT_EQ(m_menu.GetPageCount(), 3);
    int nAlbums = 0, bPrevious = 0, bNext = 0;
    m_menu.GetCurrentPageData(nAlbums, bPrevious, bNext);
    EXPECT_EQ(nAlbums, 98);
    EXPECT_NE(m_menu.GetButtonMaskImage(99), nullptr) << "the next button's mask";
}

TEST_F(DVDMenuTest, TextsWriteBackIntoTheProject)
{
    Open(5);
    for (const auto& pObject : m_menu.GetObjectPtrList()) {
        // Only album 3 is renamed; album 2 keeps its 1-based default name "Album 3".
        if (auto* pName = dynamic_cast<CMenuAlbumText*>(pObject.get()); pName && pName->GetAlbumIndex() == 3)
            pName->SetText("Summer");
        else if (auto* pTitle = dynamic_cast<CMenuTitleText*>(pObject.get()))
            pTitle->SetText("Our trip");
    }
    EXPECT_EQ(m_project.GetDVDAlbumArray().GetAt(3)->Get_strAlbumName(), "Summer");
    EXPECT_EQ(m_project.GetDVDAlbumArray().GetAt(2)->Get_strAlbumName(), "Album 3");
    EXPECT_EQ(m_project.GetProjectTitle(), "Our trip");
}

TEST_F(DVDMenuTest, TheTemplateLookGoesIntoFontsNotSetByTheUser)
{
    Open(2);
    // The title font was not set: it takes the template's look, colour written red first as read.
    const _OrbelleFont& title = m_project.GetTitleFont();
    EXPECT_EQ(title.x0, 100);
    EXPECT_EQ(title.y0, 40);
    EXPECT_EQ(title.nSize, 30);
    EXPECT_EQ(title.clrText, 0x0000FFu);
    EXPECT_TRUE(title.bShadow);
    EXPECT_EQ(title.nShadowSize, 2);
    EXPECT_GT(title.nWidth, 0);

    // A font the user set moves the album's name.
    _OrbelleFont font = m_project.GetDVDAlbumArray().GetAt(1)->GetAlbumMenuFont();
    // Marking the record initialised makes the menu apply it on the next parse instead of
    // overwriting it with the template's look.
    font.bInitialized = 1;
    font.x0 = 333;
    font.y0 = 444;
    m_project.GetDVDAlbumArray().GetAt(1)->SetAlbumMenuFont(font);
    m_menu.ParsePage(0);
    for (const auto& pObject : m_menu.GetObjectPtrList()) {
        auto* pName = dynamic_cast<CMenuAlbumText*>(pObject.get());
        if (pName && pName->GetAlbumIndex() == 1) {
            EXPECT_EQ(pName->GetTextPosition(), (CPoint{333, 444}));
        }
    }
}

TEST_F(DVDMenuTest, TheTemplateMusicJoinsAProjectWithoutMenuMusic)
{
    // The template's root is not the program's template folder: the music is still looked for there.
    Open(1);
    ASSERT_EQ(m_project.GetOrbelleBackgroundMusic().size(), 1u);
    // The music path is built from the program's folder, not from m_root.
    EXPECT_EQ(m_project.GetOrbelleBackgroundMusic()[0], CDVDProject::GetExeFilePath() + "/template/files/tune.mp3");
    EXPECT_EQ(m_menu.GetTemplateMusicPath(), m_project.GetOrbelleBackgroundMusic()[0]);
    m_menu.ParsePage(0);
    // Parsing a page again does not add the music a second time.
    EXPECT_EQ(m_project.GetOrbelleBackgroundMusic().size(), 1u);
}

// The stem gives seconds and the result is milliseconds: "700.mp3" gives 700000.
uint32_t SecondsInName(const std::string& strPath)
{
    return uint32_t(std::stoul(fs::path(strPath).stem().string())) * 1000;
}

TEST_F(DVDMenuTest, MenuLength)
{
    Open(1);
    std::ofstream(m_root / "700.mp3") << "x";
    // Music durations come from the file name for this test, and the default is put back at the
    // end.
    SetMusicDurationProc(SecondsInName);
    struct Case {
        int bPAL, bFixed;
        uint32_t dwStored;
        bool bMusic;
        int nFrames;
        uint32_t dwStoredAfter;
    } cases[] = {
        {0, 1, 5, false, 300, 10},      // raised to 10 s and written back
        {0, 1, 900, false, 18000, 900}, // counted as 600 s, not written back
        {1, 0, 40, true, 15000, 40},    // 700 s of music at most 600 s
        {0, 0, 40, false, 900, 40},     // 30 s
    };
    for (const Case& c : cases) {
        // The options are changed before each GetTotalFrame call, which reads them.
        _PROJECT_OPTIONS_DATA& options = *m_project.GetOptionsData();
        options.optTVData.bPAL = c.bPAL;
        options.optDiskMenuData.bFixedDuration = c.bFixed;
        options.optDiskMenuData.dwDVDMenuDuration = c.dwStored;
        m_project.GetOrbelleBackgroundMusic().clear();
        if (c.bMusic)
            m_project.GetOrbelleBackgroundMusic().push_back((m_root / "700.mp3").string());
        EXPECT_EQ(m_menu.GetTotalFrame(), c.nFrames) << c.dwStored;
        EXPECT_EQ(options.optDiskMenuData.dwDVDMenuDuration, c.dwStoredAfter);
    }
    SetMusicDurationProc(nullptr);
}

TEST_F(DVDMenuTest, DrawingShowsBackgroundButtonsAndTexts)
{
    Open(7);
    CDrawSurface surface(CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight);
    CDrawDC dc(surface);
    // A false second argument draws texts only, so pixels away from texts stay 0 on the new
    // surface.
    m_menu.Draw(&dc, false);
    EXPECT_EQ(surface.GetPixel(5, 5), 0u) << "texts only: no background";
    EXPECT_EQ(surface.GetPixel(700, 535), 0u) << "texts only: no buttons";

    m_menu.Draw(&dc, true);
    // With everything drawn, the corner shows the background colour.
    EXPECT_EQ(surface.GetPixel(5, 5), 0x00804020u);
    // The next button: its white is keyed out, its blue inside is drawn.
    EXPECT_EQ(surface.GetPixel(691, 521), 0x00804020u);
    EXPECT_EQ(surface.GetPixel(710, 535), 0x00FF0000u);
    // A thumbnail slot: the frame's magenta is keyed out over the photo, its green is drawn.
    EXPECT_EQ(surface.GetPixel(145, 170), 0x0000FF00u);
    EXPECT_EQ(surface.GetPixel(82, 122), 0x00804020u);
}

// Album names sit 220 pixels apart in a row; the title starts at 100. A text too long for the room up to
// its neighbour (or the title-safe area's right edge) is cut with an ellipsis; one that fits is drawn whole.
TEST_F(DVDMenuTest, TextsThatDoNotFitTheirBoxEndInAnEllipsis)
{
    Open(3);
    const std::string strLong = "A very long album name that goes on and on";
    // A text of many two-byte UTF-8 letters checks that cuts fall between letters.
    const std::string strDanish = "\xC3\x86r\xC3\xB8sk\xC3\xB8\x62ing \xC3\x86r\xC3\xB8sk\xC3\xB8\x62ing "
                                  "\xC3\x86r\xC3\xB8sk\xC3\xB8\x62ing \xC3\x86r\xC3\xB8sk\xC3\xB8\x62ing";
    m_project.GetDVDAlbumArray().GetAt(0)->Set_strAlbumName(strLong);
    m_project.GetDVDAlbumArray().GetAt(1)->Set_strAlbumName("B");
    m_project.GetDVDAlbumArray().GetAt(2)->Set_strAlbumName(strDanish);
    m_project.SetProjectTitle(strLong + " " + strLong);
    ASSERT_EQ(m_menu.ParseMenu(0), 1);

    std::vector<const CMenuText*> names(3);
    const CMenuText* pTitle = nullptr;
    for (const auto& pObject : m_menu.GetObjectPtrList()) {
        if (auto* pName = dynamic_cast<CMenuAlbumText*>(pObject.get()))
            names.at(size_t(pName->GetAlbumIndex())) = pName;
        else if (auto* pText = dynamic_cast<CMenuTitleText*>(pObject.get()))
            pTitle = pText;
    }
    ASSERT_TRUE(names[0] && names[1] && names[2] && pTitle);
    // The UTF-8 bytes of U+2026, the same ellipsis that GetShownText appends.
    const std::string kEllipsis = "\xE2\x80\xA6";
    struct Case {
        const CMenuText* pText;
        const std::string& strFull;
        int nRight; // where its box ends
    };
    for (const Case& c : {Case{names[0], strLong, 292}, Case{names[2], strDanish, CDVDMenu::kTitleSafeRight},
                          Case{pTitle, m_project.GetProjectTitle(), CDVDMenu::kTitleSafeRight}}) {
        const std::string strShown = c.pText->GetShownText();
        SCOPED_TRACE(strShown);
        // More than five bytes must be kept, so the text is not cut down to almost nothing.
        ASSERT_GT(strShown.size(), kEllipsis.size() + 5);
        ASSERT_EQ(strShown.substr(strShown.size() - kEllipsis.size()), kEllipsis);
        const std::string strKept = strShown.substr(0, strShown.size() - kEllipsis.size());
        // rfind with start 0 returns 0 only when the full text starts with the kept part.
        EXPECT_EQ(c.strFull.rfind(strKept, 0), 0u);
        // The byte after the kept part must not be a continuation byte.
        EXPECT_NE(static_cast<unsigned char>(c.strFull[strKept.size()]) & 0xC0, 0x80) << "cut inside a letter";
        EXPECT_LE(c.pText->GetTextRect().right, c.nRight);
        // The shown text must also use most of its box, ending within 40 pixels of its right edge.
        EXPECT_GT(c.pText->GetTextRect().right, c.nRight - 40) << "cut shorter than its box asks";
    }
    EXPECT_EQ(names[1]->GetShownText(), "B");

    // Drawn on a surface wider than the frame: nothing lands between a name and its neighbour, or, above
    // the navigation buttons at the foot, beyond the title-safe area.
    CDrawSurface surface(CDVDMenu::kFrameWidth + 200, CDVDMenu::kFrameHeight);
    CDrawDC dc(surface);
    m_menu.Draw(&dc, false);
    int nInGap = 0, nOutside = 0;
    for (int y = 0; y < CDVDMenu::kFrameHeight; ++y) {
        // The gap is columns 292 to 299 in rows 250 to 299, between the first album name and its
        // neighbour.
        for (int x = 292; x < 300 && y >= 250 && y < 300; ++x)
            nInGap += surface.GetPixel(x, y) != 0;
        // Rows from 500 down are left out because the navigation buttons sit there.
        for (int x = CDVDMenu::kTitleSafeRight; x < surface.Width() && y < 500; ++x)
            nOutside += surface.GetPixel(x, y) != 0;
    }
    EXPECT_EQ(nInGap, 0);
    EXPECT_EQ(nOutside, 0);
}

} // namespace
