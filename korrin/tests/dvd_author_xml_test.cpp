/*
 * Checks the dvdauthor XML that CDVDAuthorXML writes for a project of photo albums: the project is
 * built in memory, the file is written, and CXMLParse reads it back so elements can be looked up
 * by path. SetUp binds the writer to the fixture's project, so albums and menu options set
 * afterwards are what Write uses. Each Write reparses the same file, so lookups see only the
 * latest output. The checks follow the menu pages, each holding up to four album buttons plus a
 * page button, and the registers the pages and titles share: g1 for the page, g2 for the button to
 * highlight and g3 for the page's replay count.
 */
#include "korrin/dvd_author_xml.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include "xml/xml_parse.h"

#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A project of `nAlbums` photo albums in a folder of its own; album n holds n + 1 photos of a
// 1-second transition and 2 seconds on screen, unless photo counts are given.
class DVDAuthorXML : public ::testing::Test {
protected:
    void SetUp() override
    {
        // MenuFile reads the derived temporary path back from the project instead of rebuilding
        // it, so the expected menu names follow whatever the project makes of this base.
        m_project.Put_strTempFilePathBase(m_folder.Path().string());
        // The writer keeps only this pointer; m_project is declared before m_writer, so it is
        // destroyed after it.
        m_writer.Put_pDVDProject(&m_project);
    }

    void AddAlbums(const std::vector<int>& photoCounts)
    {
        for (const int nPhotos : photoCounts) {
            CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
            m_project.AddAlbum(pAlbum);
            for (int i = 0; i < nPhotos; ++i) {
                pAlbum->AddDVDImage(new CDVDImage(nullptr));
                // These run after AddDVDImage, so index i names the photo just added. One second
                // plus two seconds puts photo k at 3 k seconds, which the chapter test relies on.
                pAlbum->Set_nOneDuration(i, 1);
                pAlbum->Set_nTwoDuration(i, 2);
            }
        }
    }
    _DISKMENU_OPTIONS_DATA& Menu() { return m_project.GetOptionsData()->optDiskMenuData; }

    // Writes the file and reads it back.
    void Write()
    {
        // A failing ASSERT here only returns from Write, so the test goes on and its later lookups
        // fail as well.
        ASSERT_EQ(m_writer.WriteDVDAuthorXMLFile(m_xml.string(), 0), 1);
        m_reader.InitXMLParse(m_xml.string());
        ASSERT_TRUE(m_reader.IsDocumentParsed()) << m_reader.GetParseError();
    }
    std::string Text(const std::string& strPath)
    {
        std::string strText;
        EXPECT_EQ(m_reader.GetElementText(strPath, strText), 0) << strPath;
        return strText;
    }
    std::string Attribute(const std::string& strPath, const char* pszName)
    {
        std::string strValue;
        EXPECT_EQ(m_reader.GetElementAttribute(strPath, pszName, strValue), 0) << strPath << "@" << pszName;
        return strValue;
    }
    bool Exists(const std::string& strPath)
    {
        std::string strText;
        return m_reader.GetElementText(strPath, strText) == 0;
    }
    std::string MenuFile(int nPage) const
    {
        // Pages count from 1 in two digits: page 1 gives "/menu_out_01.mpg", the file of the first
        // page pgc, kPages[2].
        char name[32];
        std::snprintf(name, sizeof name, "/menu_out_%02d.mpg", nPage);
        return const_cast<CDVDProject&>(m_project).Get_strTempFilePath() + name;
    }

    testsupport::ScratchFolder m_folder;
    fs::path m_xml = m_folder / "dvd.xml";
    CDVDProject m_project;
    CDVDAuthorXML m_writer;
    CXMLParse m_reader;
};

constexpr const char* kPages = "/dvdauthor/titleset/menus/pgc";

} // namespace

TEST_F(DVDAuthorXML, FiveAlbumsFillOnePageAndStartAnother)
{
    AddAlbums({1, 1, 1, 1, 1});
    Write();
    const std::string page1 = std::string(kPages) + "[2]", page2 = std::string(kPages) + "[3]";
    // The entry pgc resets g3 to 1 and jumps to menu g1 + 1, so with g1 = 1 the first page,
    // pgc[2], plays.
    EXPECT_EQ(Text(std::string(kPages) + "[1]/post"),
              "{\n                    g3=1;\n"
              "                    if( g1 eq 1) {jump menu 2; }\n"
              "                    if( g1 eq 2) {jump menu 3; }\n                }");
    // The button register holds the button number times 1024, so g2 = 1 highlights the first
    // button.
    EXPECT_EQ(Text(page1 + "/pre"), "button = g2 * 1024;");
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(Text(page1 + "/button[" + std::to_string(j) + "]"),
                  "{jump title " + std::to_string(j) + " chapter 1;}");
    // The fifth button leads on: it sets page 2, the first button and a fresh count, then jumps to
    // menu 3, which is the second page.
    EXPECT_EQ(Text(page1 + "/button[5]"), "{g1=2; g2=1; g3=1; jump menu 3;}");
    EXPECT_FALSE(Exists(page1 + "/button[6]"));
    EXPECT_EQ(Attribute(page1 + "/vob", "file"), MenuFile(1));
    // g3 arrives as 1 from the entry pgc, so "g3 lt 1" is false and the page plays once before the
    // next one.
    EXPECT_EQ(Text(page1 + "/post"), "{\n                    if( g3 lt 1) {g3=g3+1;jump menu 2;}\n"
                                     "                    else {g3=1;jump menu 3;}\n                }");

    EXPECT_EQ(Text(page2 + "/button[1]"), "jump title 5 chapter 1;");
    EXPECT_EQ(Text(page2 + "/button[2]"), "{g1=1; g2=1; jump menu 2;}");
    EXPECT_EQ(Attribute(page2 + "/vob", "file"), MenuFile(2));
    EXPECT_NE(Text(page2 + "/post").find("else {g3=1;jump title 1 chapter 1;}"), std::string::npos);

    // Titles: the page and button to come back to, the album's stream, then the default play mode 2.
    EXPECT_EQ(Text("/dvdauthor/titleset/titles/pgc[5]/pre"), "{g1=2; g2=1;}");
    EXPECT_EQ(Attribute("/dvdauthor/titleset/titles/pgc[1]/vob", "file"),
              m_project.GetDVDAlbumArray()[0]->Get_strEncodeFileAllName() + ".mpg");
    // With play mode 2, each title jumps to the next one and the fifth title wraps back to title
    // 1.
    EXPECT_EQ(Text("/dvdauthor/titleset/titles/pgc[1]/post"), "jump title 2;");
    EXPECT_EQ(Text("/dvdauthor/titleset/titles/pgc[5]/post"), "jump title 1;");
    EXPECT_EQ(Text("/dvdauthor/vmgm/menus/pgc/post"), "{g1=1; g2=1; g3=1; jump titleset 1 menu;}");
}

TEST_F(DVDAuthorXML, PageLayoutsByAlbumCount)
{
    // Eight albums: two full pages, each loop ends in the first title.
    AddAlbums({1, 1, 1, 1, 1, 1, 1, 1});
    Write();
    // With eight albums, button 5 on page 1 goes forward to menu 3, while on page 2 it wraps back
    // to menu 2, the first page.
    EXPECT_EQ(Text(std::string(kPages) + "[2]/button[5]"), "{g1=2; g2=1; g3=1; jump menu 3;}");
    EXPECT_EQ(Text(std::string(kPages) + "[3]/button[5]"), "{g1=1; g2=1; g3=1; jump menu 2;}");
    EXPECT_FALSE(Exists(std::string(kPages) + "[3]/button[6]"));
    for (const char* pszPage : {"[2]", "[3]"})
        EXPECT_NE(Text(std::string(kPages) + pszPage + "/post").find("else {g3=1;jump title 1 chapter 1;}"),
                  std::string::npos);
    EXPECT_FALSE(Exists(std::string(kPages) + "[4]"));
}

TEST_F(DVDAuthorXML, ThreeAlbumsMakeOnePartialPage)
{
    AddAlbums({1, 1, 1});
    // With this option off, the page's post no longer leads into a title.
    Menu().bPlaySlideshowAfterPlayingMenu = 0;
    Write();
    const std::string page = std::string(kPages) + "[2]";
    EXPECT_EQ(Text(page + "/button[3]"), "jump title 3 chapter 1;");
    EXPECT_FALSE(Exists(page + "/button[4]"));
    EXPECT_EQ(Attribute(page + "/vob", "file"), MenuFile(1));
    EXPECT_EQ(Text(page + "/post"), "{jump menu 2;}"); // the menu repeats until a button is pressed
}

TEST_F(DVDAuthorXML, PlayModesDecideWhatFollowsATitle)
{
    AddAlbums({1, 1});
    struct Case {
        int nPlayMode;
        const char *pszFirst, *pszLast;
    };
    // Modes 0 and -3 send each title back to the menu. Mode 1 plays through and ends in the menu
    // at page 1, button 1. Mode 6 loops like mode 2, and mode 3 repeats each title.
    const Case cases[] = {
        {0, "call menu;", "call menu;"},
        {-3, "call menu;", "call menu;"},
        {1, "jump title 2;", "g1=1; g2=1; call menu;"},
        {6, "jump title 2;", "jump title 1;"},
        {3, "jump title 1;", "jump title 2;"},
    };
    for (const Case& c : cases) {
        Menu().nPlayMode = c.nPlayMode;
        // Each case rewrites and rereads the same file, so each check sees only that case's
        // output.
        Write();
        EXPECT_EQ(Text("/dvdauthor/titleset/titles/pgc[1]/post"), c.pszFirst) << c.nPlayMode;
        EXPECT_EQ(Text("/dvdauthor/titleset/titles/pgc[2]/post"), c.pszLast) << c.nPlayMode;
    }
}

TEST_F(DVDAuthorXML, WithoutMenusTheTitlesPlayInTurn)
{
    AddAlbums({1, 1});
    Menu().bUseDVDMenu = 0;
    m_project.Set_bPAL(1);
    Write();
    EXPECT_EQ(Text("/dvdauthor/vmgm/menus/pgc/post"), "{jump titleset 1 menu;}");
    EXPECT_EQ(Text("/dvdauthor/titleset/menus/pgc/post"), "jump title 1;");
    EXPECT_FALSE(Exists("/dvdauthor/titleset/titles/pgc[1]/pre"));
    EXPECT_EQ(Text("/dvdauthor/titleset/titles/pgc[2]/post"), "jump title 1;");
    EXPECT_EQ(fs::path(Attribute("/dvdauthor/vmgm/menus/pgc/vob", "file")).filename(), "backup-pal.mpg");

    CDVDAuthorXML ntsc;
    ntsc.Put_pDVDProject(&m_project);
    m_project.Set_bPAL(0);
    ASSERT_EQ(ntsc.WriteDVDAuthorXMLFile(m_xml.string(), 0), 1);
    EXPECT_EQ(fs::path(ntsc.Get_strBackupMPEGFile()).filename(), "backup-ntsc.mpg");
}

TEST_F(DVDAuthorXML, ChapterPointsByPhotoCount)
{
    // Photo k starts at 3 k seconds.
    struct Case {
        int nPhotos;
        const char* pszChapters;
    };
    // Worked at 3 s a photo: 25 photos give 75 s, with points at 36 s and 72 s, the starts of
    // photos 12 and 24. 5 photos give 15 s, and half of that is cut to 7 s.
    const Case cases[] = {
        {5, "0:00:00,0:00:07"}, // one chapter: the start and half the album
        {15, "0:00:00,0:00:30"},
        {20, "0:00:00,0:00:30"},
        {25, "0:00:00,0:00:36,0:01:12"},
    };
    for (const Case& c : cases)
        AddAlbums({c.nPhotos});
    AddAlbums({301});
    Write();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Attribute("/dvdauthor/titleset/titles/pgc[" + std::to_string(i + 1) + "]/vob", "chapters"),
                  cases[i].pszChapters)
            << cases[i].nPhotos;
    const std::string strMany = Attribute("/dvdauthor/titleset/titles/pgc[5]/vob", "chapters");
    EXPECT_EQ(std::count(strMany.begin(), strMany.end(), ','), 29);
    EXPECT_EQ(strMany.substr(strMany.rfind(',') + 1), "0:14:30"); // photo 290
}

TEST_F(DVDAuthorXML, RefusesAProjectWithoutAlbumsAndRemovesTheOldFile)
{
    std::ofstream(m_xml) << "<dvdauthor/>";
    // With no albums nothing is written, and an earlier file at the path is deleted.
    EXPECT_EQ(m_writer.WriteDVDAuthorXMLFile(m_xml.string(), 0), 0);
    EXPECT_FALSE(fs::exists(m_xml));
    CDVDAuthorXML unbound;
    EXPECT_EQ(unbound.WriteDVDAuthorXMLFile(m_xml.string(), 0), 0);
}
