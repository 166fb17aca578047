// The movie renderer behind the menu effects: the menu engine's frames (top row first) go through our
// movie player and come back the right way up, and a movie in the JPEG format shows the thumbnails
// the menu prepared for it.
#include "testsupport/menu_fixture.h"

#include "orbelle/dvd_menu.h"
#include "orbelle/menu_background.h"
#include "orbelle/menu_effect.h"

#include "testsupport/file_bytes.h"
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "xml/xml_parse.h"

#include <gtest/gtest.h>

#include <array>

using namespace menutest;

namespace {

// Installs our movie renderer for one test and takes it away after.
class MovieEffects : public ::testing::Test {
protected:
    void SetUp() override { InstallMovieMenuEffects(); }
    void TearDown() override { SetMenuEffectRendererFactory(nullptr); }

    testsupport::ScratchFolder m_folder;
};

using Bgr = std::array<int, 3>;

Bgr At(const uint8_t* pFrame, int nWidth, int x, int y)
{
    const uint8_t* p = pFrame + (size_t(y) * size_t(nWidth) + size_t(x)) * 4;
    return {p[0], p[1], p[2]};
}

TEST_F(MovieEffects, TheRendererTakesAndGivesFramesTopRowFirst)
{
    // White over the stage's top quarter; the background shows below it.
    const std::string strMovie =
        m_folder
            .Write("quarter.xml", "<movie width=\"64\" height=\"48\" fps=\"25\" duration=\"1\">"
                                  "<rect x=\"0\" y=\"0\" width=\"64\" height=\"12\" color=\"#ffffff\"/></movie>")
            .string();
    const std::unique_ptr<CMenuEffectRenderer> pRenderer = CreateMenuEffectRenderer();
    ASSERT_TRUE(pRenderer);
    ASSERT_TRUE(pRenderer->Init(0, 10, {0, 0, 16, 12}, strMovie, 32, 25));
    ASSERT_TRUE(pRenderer->StartEffect());
    // A background whose rows are told apart by their red: row y has red 10 y.
    std::vector<uint8_t> background(16 * 12 * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &background[(size_t(y) * 16 + size_t(x)) * 4];
            p[0] = 40, p[1] = 0, p[2] = uint8_t(10 * y), p[3] = 255;
        }
    pRenderer->WriteImageData(background.data(), background.size());
    const uint8_t* pFrame = pRenderer->GetOneFrameBuffer();
    ASSERT_NE(pFrame, nullptr);
    for (int y : {0, 2})
        EXPECT_EQ(At(pFrame, 16, 7, y), (Bgr{255, 255, 255})) << "row " << y;
    for (int y : {3, 6, 11})
        EXPECT_EQ(At(pFrame, 16, 7, y), (Bgr{40, 0, 10 * y})) << "row " << y;
    pRenderer->StopEffect();
    EXPECT_EQ(pRenderer->GetOneFrameBuffer(), nullptr);
}

TEST_F(MovieEffects, AMovieInTheJpegFormatShowsTheThumbnailsPreparedForIt)
{
    // One album of four photos, each of its own colour, and a template whose background is the shipped
    // movie that slides the prepared thumbnails along the bottom of the menu.
    const fs::path root = m_folder / "template";
    CDVDProject project;
    project.Put_strTempFilePathBase((m_folder / "work").string());
    auto* pAlbum = new CDVDAlbumImage(&project);
    project.AddAlbum(pAlbum);
    const COLORREF colours[] = {0x000000E0, 0x0000E000, 0x00E00000, 0x0000E0E0};
    for (int i = 0; i < 4; ++i) {
        const fs::path photo = m_folder / ("photo" + std::to_string(i) + ".png");
        WritePicture(photo, 160, 112, colours[i]);
        auto* pPhoto = new CDVDImage(pAlbum);
        pPhoto->Put_strPathName(photo.string());
        pAlbum->AddDVDImage(pPhoto);
    }
    CDVDMenu menu;
    menu.SetProject(&project);

    TemplateOptions options;
    options.strStyle = "image_with_effect";
    const fs::path path = WriteTemplate(root, options);
    std::string strXml = testsupport::ReadText(path);
    strXml.replace(strXml.find("<music_src>"), 0,
                   "<total_frame>50</total_frame><image_effect format=\"jpg\"><format_jpg thumbnail_width=\"160\" "
                   "thumbnail_height=\"112\" thumbnail_count=\"4\" thumbnail_folder=\"strip\"/>photos.xml"
                   "</image_effect>");
    testsupport::WriteText(path, strXml);
    fs::create_directories(m_folder / "effect");
    fs::copy_file(testsupport::SourceDir() / "data/movies/effect/photos.xml", m_folder / "effect/photos.xml");
    CXMLParse xml;
    xml.InitXMLParse(path.string());

    CMenuBackgroundWithEffect background(&menu);
    background.SetXMLParse(&xml);
    background.SetBasePath(root.string());
    ASSERT_EQ(background.Init(), 1);
    ASSERT_EQ(background.GetPreparedFolder(), (m_folder / "work/menu_effect/strip").string());
    CxImage* pFrame = background.GetFrame(0);
    ASSERT_NE(pFrame, nullptr);
    // At the first frame the second, third and fourth thumbnails stand at 76, 364 and 652 of the
    // 768-wide stage, 456 to 568 down; each shows the middle of its prepared picture.
    int nPhotos = 0;
    for (int nSlot : {2, 3, 4}) {
        const CxImage thumbnail(
            (m_folder / "work/menu_effect/strip" / ("A01_0" + std::to_string(nSlot) + ".JPG")).string().c_str(),
            CXIMAGE_FORMAT_JPG);
        ASSERT_TRUE(thumbnail.IsValid()) << "slot " << nSlot;
        const RGBQUAD prepared = thumbnail.GetPixelColor(80, 56);
        const int x = (76 + 288 * (nSlot - 2) + 80) * pFrame->GetWidth() / 768;
        const RGBQUAD shown = pFrame->GetPixelColor(x, 512 * int(pFrame->GetHeight()) / 576);
        EXPECT_NEAR(shown.rgbRed, prepared.rgbRed, 6) << "slot " << nSlot;
        EXPECT_NEAR(shown.rgbGreen, prepared.rgbGreen, 6) << "slot " << nSlot;
        EXPECT_NEAR(shown.rgbBlue, prepared.rgbBlue, 6) << "slot " << nSlot;
        for (const COLORREF clr : colours)
            nPhotos += std::abs(prepared.rgbRed - int(clr & 0xFF)) +
                           std::abs(prepared.rgbGreen - int((clr >> 8) & 0xFF)) +
                           std::abs(prepared.rgbBlue - int((clr >> 16) & 0xFF)) <
                       30;
    }
    // The thumbnails are the album's photos, not empty ones.
    EXPECT_EQ(nPhotos, 3);
    background.StopFlashEffect();
}

} // namespace
