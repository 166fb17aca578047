#include "production/subtitle_files.h"

#include "core/charset.h"
#include "draw/font_files.h"
#include "korrin/album_image.h"
#include "korrin/album_theme.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/subtitle_font.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

using testsupport::ReadText;
using testsupport::ScratchFolder;

namespace {

// A project in its own temporary folder with one photo album of `nPhotos` photos, each shown for a
// 2-second transition and 5 seconds.
class SubtitleFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_project.Put_strTempFilePathBase(m_folder.Path().string());
        m_album = m_project.AllocImageAlbum();
        m_project.AddAlbum(m_album);
    }
    void AddPhotos(int nPhotos)
    {
        for (int i = 0; i < nPhotos; ++i) {
            m_album->AddDVDImage(new CDVDImage(nullptr));
            m_album->Set_nOneDuration(i, 2);
            m_album->Set_nTwoDuration(i, 5);
        }
    }
    CDVDImage& Photo(int i) { return *m_album->GetDVDImageArray()[i]; }
    std::string Srt() { return ReadText(m_album->Get_strEncodeFileAllName() + "_.srt"); }

    ScratchFolder m_folder;
    std::string m_strError;
    std::string m_strWarning;
    CDVDProject m_project;
    CDVDAlbumImage* m_album = nullptr;
};

} // namespace

TEST_F(SubtitleFiles, SrtNumbersEntriesByPhotoPositionAndKeepsTheTextAsItIs)
{
    AddPhotos(3);
    Photo(1).Set_strSubtitle("Tom & Jerry <at home>");
    ASSERT_EQ(WriteSubtitleSrt(*m_album, m_strError, m_strWarning), 1);
    EXPECT_EQ(Srt(), "2\r\n00:00:07,100 --> 00:00:14,100\r\nTom & Jerry <at home>\r\n\r\n");
}

TEST_F(SubtitleFiles, SrtTimesStartAfterTheTitle)
{
    AddPhotos(1);
    Photo(0).Set_strSubtitle("First");
    const std::string strMovie = m_folder.Write("title.xml", "<movie fps=\"25\" duration=\"5\"/>").string();
    _ALBUM_THEME theme;
    theme.strName = "test";
    m_album->SetAlbumTheme(&theme);
    _ALBUM_THEME_TEXT title;
    title.bEnabled = 1;
    title.strEffectFile = strMovie;
    title.nDuration = 5;
    m_album->GetAlbumEffect().SetThemeTitle(&title);
    ASSERT_EQ(m_album->Get_nTitleDuration(), 5);
    ASSERT_EQ(WriteSubtitleSrt(*m_album, m_strError, m_strWarning), 1);
    EXPECT_EQ(Srt(), "1\r\n00:00:05,100 --> 00:00:12,100\r\nFirst\r\n\r\n");
    m_album->SetAlbumTheme(nullptr);
}

TEST_F(SubtitleFiles, SrtFailsWhenTheFileCannotBeCreated)
{
    AddPhotos(1);
    std::filesystem::create_directories(m_album->Get_strEncodeFileAllName() + "_.srt");
    EXPECT_EQ(WriteSubtitleSrt(*m_album, m_strError, m_strWarning), 0);
    EXPECT_NE(m_strError.find("cannot create"), std::string::npos) << m_strError;
}

// The SRT file holds the subtitles in the album's character set; spumux's copy, read in the character
// set the control file names, holds the same letters.
TEST_F(SubtitleFiles, SrtHoldsTheSubtitlesInTheAlbumsCharacterSet)
{
    struct Case {
        const char* charset;
        const char* text;
    };
    const Case cases[] = {
        {"iso-8859-1", "Z\xC3\xBCrich \xC3\x86\x62leskiver"},
        {"iso-8859-2", "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD"},
        {"iso-8859-7", "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1"},
        {"iso-8859-8-i", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
    };
    AddPhotos(1);
    const auto decoded = [](const std::string& strCharset, const std::string& strPath) {
        const testsupport::ToolRun run = testsupport::RunTool({"iconv", "-f", strCharset, "-t", "UTF-8", strPath});
        EXPECT_EQ(run.exitCode, 0) << strCharset << ": " << run.errors;
        return run.output;
    };
    for (const Case& c : cases) {
        m_album->GetDVDSubtitleFont().Set_strCharset(c.charset);
        Photo(0).Set_strSubtitle(c.text);
        ASSERT_EQ(WriteSubtitleSrt(*m_album, m_strError, m_strWarning), 1) << m_strError;
        ASSERT_EQ(WriteSubtitleControlFile(*m_album, m_strWarning), 1);
        const std::string strXml = ReadText(m_album->Get_strEncodeFileAllName() + "_.xml");
        const size_t nAt = strXml.find("characterset=\"") + 14;
        const std::string strDeclared = strXml.substr(nAt, strXml.find('"', nAt) - nAt);
        const std::string strEntry = std::string("1\r\n00:00:00,100 --> 00:00:07,100\r\n") + c.text + "\r\n\r\n";
        EXPECT_EQ(decoded(IconvCharsetName(c.charset), m_album->Get_strEncodeFileAllName() + "_.srt"), strEntry);
        EXPECT_EQ(decoded(strDeclared, SpumuxSubtitlePath(*m_album)), strEntry);
    }
}

// spumux takes "<" to the next ">" for markup: its copy draws them with look-alike letters, while the
// SRT file keeps what was typed. The nearest letters of the album's set are the same in both.
TEST_F(SubtitleFiles, SpumuxCopyShowsAngleBracketsWithLookAlikes)
{
    AddPhotos(2);
    Photo(0).Set_strSubtitle("Photo & <x> with <tags> end");
    Photo(1).Set_strSubtitle("5 > 3 \xE2\x80\x93 \xC3\xBC");
    ASSERT_EQ(WriteSubtitleSrt(*m_album, m_strError, m_strWarning), 1) << m_strError;
    EXPECT_EQ(Srt(), "1\r\n00:00:00,100 --> 00:00:07,100\r\nPhoto & <x> with <tags> end\r\n\r\n"
                     "2\r\n00:00:07,100 --> 00:00:14,100\r\n5 > 3 - \xFC\r\n\r\n");
    EXPECT_EQ(ReadText(SpumuxSubtitlePath(*m_album)),
              "1\r\n00:00:00,100 --> 00:00:07,100\r\nPhoto & \xCB\x82x\xCB\x83 with \xCB\x82tags\xCB\x83 end\r\n\r\n"
              "2\r\n00:00:07,100 --> 00:00:14,100\r\n5 \xCB\x83 3 - \xC3\xBC\r\n\r\n");
}

// A letter the set cannot hold does not stop the disc: the viewer reads the nearest letters the set
// has, and the album's letters are named once.
TEST_F(SubtitleFiles, SrtWritesTheNearestLettersTheSetHasAndNamesThemOnce)
{
    AddPhotos(3);
    m_album->Set_strAlbumName("Trip");
    Photo(0).Set_strSubtitle("Z\xC3\xBCrich \xE2\x80\x93 5 \xE2\x82\xAC\xE2\x80\xA6");
    Photo(2).Set_strSubtitle("\xE2\x98\x83 10 \xE2\x82\xAC");
    ASSERT_EQ(WriteSubtitleSrt(*m_album, m_strError, m_strWarning), 1) << m_strError;
    EXPECT_EQ(Srt(), "1\r\n00:00:00,100 --> 00:00:07,100\r\nZ\xFCrich - 5 EUR...\r\n\r\n"
                     "3\r\n00:00:14,100 --> 00:00:21,100\r\n? 10 EUR\r\n\r\n");
    EXPECT_EQ(m_strWarning,
              "The subtitles of album \"Trip\" hold letters that character set iso-8859-1 does not have "
              "(\"\xE2\x80\x93\" \"\xE2\x82\xAC\" \"\xE2\x80\xA6\" \"\xE2\x98\x83\"); the nearest letters it has "
              "are shown instead.");

    // Letters the set has give no warning.
    Photo(2).Set_strSubtitle("");
    Photo(0).Set_strSubtitle("Z\xC3\xBCrich");
    ASSERT_EQ(WriteSubtitleSrt(*m_album, m_strError, m_strWarning), 1) << m_strError;
    EXPECT_EQ(m_strWarning, "");
}

TEST_F(SubtitleFiles, ControlFileEscapesItsValuesAndFollowsTheTvStandard)
{
    AddPhotos(1);
    for (const int bPAL : {1, 0}) {
        m_project.Set_bPAL(bPAL);
        ASSERT_EQ(WriteSubtitleControlFile(*m_album, m_strWarning), 1);
        const std::string strBase = m_album->Get_strEncodeFileAllName();
        const std::string strXml = ReadText(strBase + "_.xml");
        EXPECT_EQ(strXml.rfind(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<subpictures format=\"") +
                                   (bPAL ? "PAL" : "NTSC") + "\">\r\n\t<stream>\r\n",
                               0),
                  0u);
        EXPECT_NE(strXml.find("filename=\"" + EscapeXmlText(strBase + "_spumux.srt") + "\" characterset=\"UTF-8\""),
                  std::string::npos);
        // The font is the copy made for spumux, by its whole path.
        EXPECT_NE(strXml.find("fontsize=\"32\" font=\"" + EscapeXmlText(strBase + "_font.ttf") + "\" "),
                  std::string::npos)
            << strXml;
        EXPECT_EQ(FontFaceName(strBase + "_font.ttf"), "Liberation Sans Regular");
        EXPECT_EQ(m_strWarning, "");
        const std::string strMovie = bPAL ? "movie-fps=\"25\" movie-width=\"720\" movie-height=\"576\"  \r\n"
                                          : "movie-fps=\"29.97\" movie-width=\"720\" movie-height=\"480\"  \r\n";
        EXPECT_NE(strXml.find(strMovie), std::string::npos) << strXml;
    }
    EXPECT_EQ(EscapeXmlText("a\"b&c'd<e>f"), "a&quot;b&amp;c&apos;d&lt;e&gt;f");
}

// A subtitle font from another machine is named once, with the face drawn in its place: the default
// subtitle font.
TEST_F(SubtitleFiles, ControlFileNamesAMissingFontAndTheFaceUsedInstead)
{
    AddPhotos(1);
    m_album->Set_strAlbumName("Trip");
    m_album->GetDVDSubtitleFont().Set_strFontFileName("C:\\Windows\\Fonts\\arial.ttf");
    ASSERT_EQ(WriteSubtitleControlFile(*m_album, m_strWarning), 1);
    const std::string strDefault = CDVDSubtitleFont(nullptr).Get_strFontFileName();
    EXPECT_EQ(m_strWarning, "The subtitle font C:\\Windows\\Fonts\\arial.ttf of album \"Trip\" cannot be found; "
                            "Liberation Sans Regular (" +
                                strDefault + ") is used instead.");
    const std::string strBase = m_album->Get_strEncodeFileAllName();
    EXPECT_EQ(FontFaceName(strBase + "_font.ttf"), "Liberation Sans Regular");
    EXPECT_NE(ReadText(strBase + "_.xml").find("font=\"" + EscapeXmlText(strBase + "_font.ttf") + "\""),
              std::string::npos);
}

// Only a 16:9 disc asks spumux to narrow the letters; 4:3 and unstretched discs keep the file as it was.
TEST_F(SubtitleFiles, ControlFileNarrowsTheLettersOnlyForSixteenByNine)
{
    AddPhotos(1);
    for (const int nCorrection : {0, 1, 2}) {
        m_project.GetOptionsData()->optTVData.nCorrection = nCorrection;
        ASSERT_EQ(WriteSubtitleControlFile(*m_album, m_strWarning), 1);
        const std::string strXml = ReadText(m_album->Get_strEncodeFileAllName() + "_.xml");
        EXPECT_EQ(strXml.find("aspect=\"16:9\"") != std::string::npos, nCorrection == 2) << strXml;
        EXPECT_EQ(testsupport::RunTool({"xmllint", "--noout", m_album->Get_strEncodeFileAllName() + "_.xml"}).exitCode,
                  0);
    }
}

// A theme writes the album's text below its slide: the subtitles sit above the slide's foot instead of
// on that text; without a theme they keep the frame's margin.
TEST_F(SubtitleFiles, ControlFileKeepsSubtitlesClearOfTheThemesText)
{
    AddPhotos(1);
    _ALBUM_THEME theme;
    theme.strName = "Frame";
    theme.rcAnimation = {120, 96, 648, 480}; // the slide, in the theme's 768 x 576 frame
    struct Case {
        int bPAL;
        bool bTheme;
        const char* pszMargin;
    };
    for (const Case& c : {Case{1, false, "30"}, Case{1, true, "126"}, Case{0, true, "110"}}) {
        m_project.Set_bPAL(c.bPAL);
        m_album->SetAlbumTheme(c.bTheme ? &theme : nullptr);
        ASSERT_EQ(WriteSubtitleControlFile(*m_album, m_strWarning), 1);
        const std::string strXml = ReadText(m_album->Get_strEncodeFileAllName() + "_.xml");
        EXPECT_NE(strXml.find(std::string("bottom-margin=\"") + c.pszMargin + "\""), std::string::npos) << strXml;
    }
    m_album->SetAlbumTheme(nullptr);
}
