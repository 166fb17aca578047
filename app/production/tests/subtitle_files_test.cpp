#include "production/subtitle_files.h"

#include "korrin/album_image.h"
#include "korrin/album_theme.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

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
    CDVDProject m_project;
    CDVDAlbumImage* m_album = nullptr;
};

} // namespace

TEST_F(SubtitleFiles, SrtNumbersEntriesByPhotoPositionAndKeepsTheTextAsItIs)
{
    AddPhotos(3);
    Photo(1).Set_strSubtitle("Tom & Jerry <at home>");
    ASSERT_EQ(WriteSubtitleSrt(*m_album), 1);
    EXPECT_EQ(Srt(), "2\r\n00:00:07,100 --> 00:00:14,100\r\nTom & Jerry <at home>\r\n\r\n");
}

TEST_F(SubtitleFiles, SrtTimesStartAfterTheTitle)
{
    AddPhotos(1);
    Photo(0).Set_strSubtitle("First");
    const std::string strMovie = m_folder.Write("title.swf", "movie").string();
    _ALBUM_THEME theme;
    theme.strName = "test";
    m_album->SetAlbumTheme(&theme);
    _ALBUM_THEME_TEXT title;
    title.bEnabled = 1;
    title.strEffectFile = strMovie;
    title.nDuration = 5;
    m_album->GetAlbumEffect().SetThemeTitle(&title);
    ASSERT_EQ(m_album->Get_nTitleDuration(), 5);
    ASSERT_EQ(WriteSubtitleSrt(*m_album), 1);
    EXPECT_EQ(Srt(), "1\r\n00:00:05,100 --> 00:00:12,100\r\nFirst\r\n\r\n");
    m_album->SetAlbumTheme(nullptr);
}

TEST_F(SubtitleFiles, SrtFailsWhenTheFileCannotBeCreated)
{
    AddPhotos(1);
    std::filesystem::create_directories(m_album->Get_strEncodeFileAllName() + "_.srt");
    EXPECT_EQ(WriteSubtitleSrt(*m_album), 0);
}

TEST_F(SubtitleFiles, ControlFileEscapesItsValuesAndFollowsTheTvStandard)
{
    AddPhotos(1);
    for (const int bPAL : {1, 0}) {
        m_project.Set_bPAL(bPAL);
        ASSERT_EQ(WriteSubtitleControlFile(*m_album), 1);
        const std::string strBase = m_album->Get_strEncodeFileAllName();
        const std::string strXml = ReadText(strBase + "_.xml");
        EXPECT_EQ(strXml.rfind(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<subpictures format=\"") +
                                   (bPAL ? "PAL" : "NTSC") + "\">\r\n\t<stream>\r\n",
                               0),
                  0u);
        EXPECT_NE(strXml.find("filename=\"" + EscapeXmlText(strBase + "_.srt") + "\" characterset=\"iso-8859-1\""),
                  std::string::npos);
        const std::string strFont =
            std::filesystem::path(m_album->GetDVDSubtitleFont().Get_strFontFileName()).filename();
        EXPECT_NE(strXml.find("fontsize=\"32\" font=\"" + strFont + "\" "), std::string::npos) << strXml;
        const std::string strMovie = bPAL ? "movie-fps=\"25\" movie-width=\"720\" movie-height=\"576\"  \r\n"
                                          : "movie-fps=\"29.97\" movie-width=\"720\" movie-height=\"480\"  \r\n";
        EXPECT_NE(strXml.find(strMovie), std::string::npos) << strXml;
    }
    EXPECT_EQ(EscapeXmlText("a\"b&c'd<e>f"), "a&quot;b&amp;c&apos;d&lt;e&gt;f");
}
