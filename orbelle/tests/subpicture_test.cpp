/*
 * Checks CDVDMenu's subpicture output for templates generated in a scratch folder: the palette
 * taken from a template, the control XML listing a page's buttons, button rectangles under
 * cropping and name alignment, the palette PNG of the pictures, and the button masks. The fixture
 * sets up a PAL project at 720 by 576 before loading the template. Each test then runs one loader
 * or writer and reads back what it produced.
 */
#include "testsupport/menu_fixture.h"

#include "orbelle/dvd_menu.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace menutest;
using testsupport::ReadText;

namespace {

// Keeps, in order, the lines of a control file that hold a button element; as the one-album test's
// expected text shows, each button sits on a line of its own, so one line stands for one button.
std::vector<std::string> ButtonLines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string strLine; std::getline(in, strLine);)
        if (strLine.find("<button ") != std::string::npos)
            lines.push_back(strLine);
    return lines;
}

class SubpictureTest : public ::testing::Test {
protected:
    // Adds the albums, PAL and the 720 by 576 screen first, so the generated template is loaded
    // with the project and screen already in place.
    void Open(int nAlbums, const TemplateOptions& options = {})
    {
        AddAlbums(m_project, nAlbums);
        m_project.GetOptionsData()->optTVData.bPAL = 1;
        m_menu.SetProject(&m_project);
        m_menu.SetTVScreenSize(720, 576, 1);
        m_menu.SetBasePath(m_root.string());
        m_menu.ChangeTemplate(WriteTemplate(m_root, options).string());
    }

    testsupport::ScratchFolder m_folder;
    // Built from m_folder, so it must stay declared after it: members are initialised in
    // declaration order.
    const fs::path m_root = m_folder.Path();
    CDVDProject m_project;
    CDVDMenu m_menu;
};

TEST_F(SubpictureTest, PaletteTakesAtMostFourTemplateColours)
{
    TemplateOptions options;
    // Six colours are announced, but only ids 0 to 4 appear, and id 2 has no value.
    options.strPalette = R"(<palette count="6"><color id="0" value="0x000000"/><color id="1" value="0000ff"/>
        <color id="2"/><color id="3" value="ff0000"/><color id="4" value="00ff00"/></palette>)";
    Open(1, options);
    m_menu.LoadPalette();
    ASSERT_EQ(m_menu.GetPaletteCount(), 4);
    EXPECT_EQ(CxImage::RGBQUADtoRGB(m_menu.GetPalette()[1]), 0x0000FFu);
    EXPECT_EQ(CxImage::RGBQUADtoRGB(m_menu.GetPalette()[2]), 0x0000FFu) << "a missing value repeats the one before";
    EXPECT_EQ(CxImage::RGBQUADtoRGB(m_menu.GetPalette()[3]), 0xFF0000u);
    // The template gives id 4 a colour, yet with the count capped at four this entry is expected
    // to stay zero.
    EXPECT_EQ(CxImage::RGBQUADtoRGB(m_menu.GetPalette()[4]), 0u);
}

TEST_F(SubpictureTest, ControlFileOfOneAlbumWithoutPageButtons)
{
    Open(1);
    // The ampersand in the folder name checks that paths written into the control file are escaped
    // as XML.
    const fs::path folder = m_root / "a & b";
    fs::create_directories(folder);
    // With one album, the single button's up, down, left and right links all point back to itself.
    ASSERT_EQ(m_menu.CreateSubpictureXML(folder.string(), 1, 0), 1);
    const std::string strText = ReadText(folder / "temp_menu_01.xml");
    const std::string strEscaped = m_root.string() + "/a &amp; b";
    const std::string strExpected = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<subpictures>\n\t<stream>\n\t\t<spu\n"
                                    "\t\t\timage=\"" +
                                    strEscaped +
                                    "/temp_normal_01.png\"\n"
                                    "\t\t\tselect=\"" +
                                    strEscaped +
                                    "/temp_selected_01.png\"\n"
                                    "\t\t\thighlight=\"" +
                                    strEscaped +
                                    "/temp_highlight_01.png\"\n"
                                    "\t\t\tstart=\"00:00:00.00\" force=\"yes\">\n"
                                    "\t\t\t<button name=\"1\" x0=\"73\" y0=\"118\" x1=\"198\" y1=\"222\" up=\"1\" "
                                    "down=\"1\" left=\"1\" right=\"1\"/>\n"
                                    "\t\t</spu>\n\t</stream>\n</subpictures>\n";
    EXPECT_EQ(strText, strExpected);
}

TEST_F(SubpictureTest, CroppingShrinksButtonsOnlyWhileEncoding)
{
    Open(8);
    m_project.GetOptionsData()->optTVData.bCropEnable = 1;
    m_project.GetOptionsData()->optTVData.nCropPercent = 10;
    struct Case {
        int nStatus;
        const char* pszFirst;
    } cases[] = {
        {0,
         "<button name=\"1\" x0=\"73\" y0=\"118\" x1=\"198\" y1=\"222\" up=\"1\" down=\"2\" left=\"1\" right=\"2\"/>"},
        // 36 + trunc(80 x 648 / 768) - 2 = 101; 29 + trunc(120 x 518 / 576) - 2 = 134, even.
        {1,
         "<button name=\"1\" x0=\"101\" y0=\"134\" x1=\"214\" y1=\"226\" up=\"1\" down=\"2\" left=\"1\" right=\"2\"/>"},
    };
    for (const Case& c : cases) {
        // Status 0 keeps the uncropped rectangles and status 1 applies the 10 percent crop; each
        // pass overwrites the same temp_menu_01.xml.
        m_menu.SetStatus(c.nStatus);
        ASSERT_EQ(m_menu.CreateSubpictureXML(m_root.string(), 6, 0), 1);
        const auto lines = ButtonLines(ReadText(m_root / "temp_menu_01.xml"));
        ASSERT_EQ(lines.size(), 7u) << "six albums and the next button";
        EXPECT_NE(lines[0].find(c.pszFirst), std::string::npos) << lines[0];
        EXPECT_NE(lines[6].find("name=\"7\""), std::string::npos);
        EXPECT_NE(lines[6].find("up=\"6\" down=\"7\""), std::string::npos) << lines[6];
    }
}

TEST_F(SubpictureTest, AlbumButtonsFollowTheirNamesWhenAligned)
{
    TemplateOptions options;
    options.strAutoAlign = "Album_Title";
    Open(2, options);
    _OrbelleFont font;
    // Marked initialised and placed at (300, 200), 100 by 20, so the second album's button is
    // expected to move to its name.
    font.bInitialized = 1;
    font.x0 = 300;
    font.y0 = 200;
    font.nWidth = 100;
    font.nHeight = 20;
    m_project.GetDVDAlbumArray().GetAt(1)->SetAlbumMenuFont(font);
    ASSERT_EQ(m_menu.CreateSubpictureXML(m_root.string(), 2, 0), 1);
    const auto lines = ButtonLines(ReadText(m_root / "temp_menu_01.xml"));
    ASSERT_EQ(lines.size(), 2u);
    // 720 / 768 of 260 - 2 and 576 / 576 of 198.
    EXPECT_NE(lines[1].find("x0=\"241\" y0=\"198\" x1=\"338\" y1=\"222\""), std::string::npos) << lines[1];
}

// The colours a picture uses, as Windows colour values.
std::set<COLORREF> ColoursOf(const CxImage& image)
{
    std::set<COLORREF> colours;
    for (uint32_t y = 0; y < image.GetHeight(); ++y)
        for (uint32_t x = 0; x < image.GetWidth(); ++x)
            colours.insert(CxImage::RGBQUADtoRGB(image.GetPixelColor(int(x), int(y))));
    return colours;
}

TEST_F(SubpictureTest, PicturesUseOnlyThePaletteWithItsFirstColourTransparent)
{
    Open(3);
    m_menu.LoadPalette();
    const fs::path png = m_root / "selected.png";
    ASSERT_EQ(m_menu.CreateSubpictureImage(png.string(), "img_selected", 3), 1);

    // A palette PNG (colour type 3) of 4 bits whose first palette entry is fully transparent.
    const std::string strFile = ReadText(png);
    // After the 8-byte signature come the IHDR chunk's 4-byte length and 4-byte type; width and
    // height then fill bytes 16 to 23, bit depth is byte 24 and colour type byte 25, and with the
    // rest of its 13 data bytes and its CRC the chunk ends within the first 33 bytes.
    ASSERT_GT(strFile.size(), 33u);
    EXPECT_EQ(uint8_t(strFile[24]), 4) << "bit depth";
    EXPECT_EQ(uint8_t(strFile[25]), 3) << "colour type";
    const size_t nTrns = strFile.find("tRNS");
    ASSERT_NE(nTrns, std::string::npos);
    // The tRNS data begins right after its type name, with one alpha byte per palette entry, so
    // this byte is entry 0's alpha.
    EXPECT_EQ(uint8_t(strFile[nTrns + 4]), 0);

    CxImage picture;
    ASSERT_TRUE(picture.Load(png.string().c_str()));
    EXPECT_EQ(picture.GetWidth(), 720u);
    EXPECT_EQ(picture.GetHeight(), 576u);
    // The near-red picture became the palette's red; nothing else but the clear colour is there.
    EXPECT_EQ(ColoursOf(picture), (std::set<COLORREF>{0x000000, 0x0000FF}));
    // Slot 0's picture at template (60, 262) lands at (56, 262) in the 720-wide frame.
    EXPECT_EQ(CxImage::RGBQUADtoRGB(picture.GetPixelColor(60, 265)), 0x0000FFu);
    // Left of the scaled picture, at x 50, only the clear colour remains.
    EXPECT_EQ(CxImage::RGBQUADtoRGB(picture.GetPixelColor(50, 265)), 0u);
}

TEST_F(SubpictureTest, AlbumPicturesDependOnTheThumbnailFlag)
{
    // By these cases, the template's flag is read without regard to case, with empty or other text
    // meaning not true. The picture is drawn when that flag agrees with the project option.
    struct Case {
        const char* pszVisible;
        int bOption;
        bool bDrawn;
    } cases[] = {{"TRUE", 1, true}, {"true", 0, false}, {"False", 0, true}, {"", 1, false}, {"no", 1, false}};
    for (const Case& c : cases) {
        TemplateOptions options;
        options.strThumbnailVisible = c.pszVisible;
        // Made afresh in each pass instead of through Open, whose fixture project would keep the
        // albums of earlier passes.
        CDVDProject project;
        AddAlbums(project, 1);
        project.GetOptionsData()->optDiskMenuData.bVisibleAlbumThumbnail = c.bOption;
        CDVDMenu menu;
        menu.SetProject(&project);
        menu.SetTVScreenSize(720, 576, 1);
        menu.SetBasePath(m_root.string());
        menu.ChangeTemplate(WriteTemplate(m_root, options).string());
        const CxImage* pMask = menu.GetButtonMaskImage(0);
        ASSERT_NE(pMask, nullptr);
        // A nonzero mask index at slot 0's picture means the thumbnail was drawn into the mask.
        EXPECT_EQ(pMask->GetPixelIndex(60, 265) != 0, c.bDrawn)
            << "visible=" << c.pszVisible << " option " << c.bOption;
        // The previous and next masks are made whether or not the page has those buttons.
        ASSERT_NE(menu.GetButtonMaskImage(2), nullptr);
        EXPECT_NE(menu.GetButtonMaskImage(2)->GetPixelIndex(650, 525), 0);
    }
}

} // namespace
