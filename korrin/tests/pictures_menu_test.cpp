// The disc menu's thumbnails and backgrounds: which picture goes to which slot, JPEG sizes checked by
// identify, files redrawn only when their source changed; and the reuse of the last encoded menu.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "pictures_fixture.h"
#include "testsupport/pictures.h"

namespace {

namespace fs = std::filesystem;

// Gives the file's modification time in nanoseconds from st_mtim, or -1 when stat fails. Comparing
// it before and after a menu build shows whether that build rewrote the file.
int64_t ChangeTime(const std::string& strPath)
{
    struct stat st {};
    return ::stat(strPath.c_str(), &st) == 0 ? int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : -1;
}

class MenuThumbnails : public testing::Test {
protected:
    // Two albums, each with an album picture and two photos; every picture a different colour.
    void SetUp() override
    {
        // Picture n uses colour n. Album 0 gets red as its album picture and green and blue as
        // photos. Album 1 gets yellow as its album picture and cyan and magenta as photos.
        const uint8_t colours[6][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                       {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
        for (int a = 0, n = 0; a < 2; ++a) {
            auto* pAlbum = new CDVDAlbumImage(&m_project);
            m_project.AddAlbum(pAlbum);
            // The first picture of each round (p == 0) becomes the album picture and is also kept
            // in m_covers. The other two are added as the album's photos.
            for (int p = 0; p < 3; ++p, ++n) {
                const std::string strPath = m_folder.Path("p" + std::to_string(n) + ".jpg");
                testsupport::SolidPicture(64, 48, {colours[n][0], colours[n][1], colours[n][2]})
                    .Save(strPath.c_str(), CXIMAGE_FORMAT_JPG);
                auto* pPhoto = new CDVDImage(pAlbum);
                pPhoto->Put_strPathName(strPath);
                if (p == 0) {
                    pAlbum->Set_pAlbumImage(pPhoto);
                    m_covers.push_back(pPhoto);
                } else {
                    pAlbum->AddDVDImage(pPhoto);
                }
            }
        }
        m_strReference = m_folder.Path("menu/reference.xml");
    }
    void TearDown() override
    {
        // Deletes the album pictures collected in m_covers, which were never passed to
        // AddDVDImage.
        for (CDVDImage* pCover : m_covers)
            delete pCover;
    }
    // Reads slot nSlot's thumbnail, menu/thumbs/A01_0<nSlot>.JPG, and samples pixel (40, 30). It
    // returns 0xDEAD when the file cannot be read, so a missing slot fails the colour check
    // instead of matching.
    uint32_t SlotColour(int nSlot) const
    {
        const CxImage image(m_folder.Path("menu/thumbs/A01_0" + std::to_string(nSlot) + ".JPG").c_str(),
                            CXIMAGE_FORMAT_JPG);
        return image.IsValid() ? Rgb(image, 40, 30) : 0xDEAD;
    }

    PictureFolder m_folder;
    CDVDProject m_project;
    std::vector<CDVDImage*> m_covers; // album pictures that are not photos of their album
    std::string m_strReference;
};

TEST_F(MenuThumbnails, SlotsTakeAlbumPicturesThenPhotosRoundByRoundAndRedrawOnlyChanges)
{
    const std::vector<std::string> backgrounds = {m_folder.Path("p0.jpg")};
    // Asks for five 96 x 72 slots and one background under menu/thumbs, beside the reference file.
    // A successful build returns 1.
    ASSERT_EQ(m_project.CreateDVDMenuThumbnailFileForJPGFormatEffect(m_strReference.c_str(), "thumbs", 5, 96, 72,
                                                                     &backgrounds, false),
              1);
    // Album pictures come first (red, yellow), then each album's first photo (green, cyan), then
    // album 0's second photo (blue). Magenta would be the sixth picture, so it gets no slot.
    const uint32_t expected[5] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF};
    for (int s = 1; s <= 5; ++s)
        EXPECT_TRUE(Near(SlotColour(s), expected[s - 1])) << s << " " << std::hex << SlotColour(s);

    std::string strSizes;
    for (const char* pszName : {"A01_01.JPG", "A01_05.JPG", "bg_01.jpg"}) {
        const CxImage image(m_folder.Path(std::string("menu/thumbs/") + pszName).c_str(), CXIMAGE_FORMAT_UNKNOWN);
        strSizes += std::to_string(image.GetType()) + ":" + std::to_string(image.GetWidth()) + "x" +
                    std::to_string(image.GetHeight()) + " ";
    }
    // Thumbnails come out at the requested 96 x 72, while the background is drawn at 768 x 576.
    // Only one background path was given, so no bg_02.jpg may appear.
    EXPECT_EQ(strSizes, "3:96x72 3:96x72 3:768x576 ");
    EXPECT_FALSE(fs::exists(m_folder.Path("menu/thumbs/bg_02.jpg")));

    std::vector<int64_t> times;
    for (int s = 1; s <= 5; ++s)
        times.push_back(ChangeTime(m_folder.Path("menu/thumbs/A01_0" + std::to_string(s) + ".JPG")));
    const int64_t tBackground = ChangeTime(m_folder.Path("menu/thumbs/bg_01.jpg"));
    // A second build with unchanged inputs must leave the background's time as it was.
    m_project.CreateDVDMenuThumbnailFileForJPGFormatEffect(m_strReference.c_str(), "thumbs", 5, 96, 72, &backgrounds,
                                                           false);
    EXPECT_EQ(ChangeTime(m_folder.Path("menu/thumbs/bg_01.jpg")), tBackground);
    // Turning this album picture changes only slot 2's source. Of the five slots, only A01_02.JPG
    // should get a new time on the next build.
    m_covers[1]->Put_nRotateAngle(90); // the second album's picture, in slot 2
    m_project.CreateDVDMenuThumbnailFileForJPGFormatEffect(m_strReference.c_str(), "thumbs", 5, 96, 72, &backgrounds,
                                                           false);
    for (int s = 1; s <= 5; ++s) {
        const bool bRedrawn =
            ChangeTime(m_folder.Path("menu/thumbs/A01_0" + std::to_string(s) + ".JPG")) != times[size_t(s - 1)];
        EXPECT_EQ(bRedrawn, s == 2) << s;
    }

    // Building without a background list removes the bg_01.jpg left by the earlier builds.
    m_project.CreateDVDMenuThumbnailFileForJPGFormatEffect(m_strReference.c_str(), "thumbs", 5, 96, 72, nullptr, false);
    EXPECT_FALSE(fs::exists(m_folder.Path("menu/thumbs/bg_01.jpg")));
    // A null reference path makes the build return 0. So does a slot count of 0 with an empty
    // folder name.
    EXPECT_EQ(m_project.CreateDVDMenuThumbnailFileForJPGFormatEffect(nullptr, "thumbs", 5, 96, 72, nullptr, false), 0);
    EXPECT_EQ(
        m_project.CreateDVDMenuThumbnailFileForJPGFormatEffect(m_strReference.c_str(), "", 0, 96, 72, nullptr, false),
        0);
}

TEST(MenuThumbnailsEmpty, AProjectWithoutPicturesGetsBlackThumbnails)
{
    PictureFolder folder;
    CDVDProject project;
    const std::string strReference = folder.Path("ref.xml");
    // With a null folder name, the thumbnails are written straight beside ref.xml, which is why
    // A01_02.JPG is read from the folder itself. With no pictures at all, each slot is filled
    // black.
    ASSERT_EQ(
        project.CreateDVDMenuThumbnailFileForJPGFormatEffect(strReference.c_str(), nullptr, 2, 80, 60, nullptr, false),
        1);
    const CxImage image(folder.Path("A01_02.JPG").c_str(), CXIMAGE_FORMAT_JPG);
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), 80u);
    EXPECT_TRUE(Near(Rgb(image, 40, 30), 0x000000, 4));
}

TEST(MenuEncodeReuse, TheLastRunsFilesServeOnlyWhileNothingChanged)
{
    PictureFolder folder;
    CDVDProject project;
    project.Put_strTempFilePathBase(folder.Path("temp"));
    const std::string strTemp = project.Get_strTempFilePath();
    // Writes nBytes of 'm' into the project's temp folder under the given name, standing in for an
    // encoded menu file.
    auto writeMenu = [&](const std::string& strName, size_t nBytes) {
        std::ofstream(strTemp + "/" + strName, std::ios::binary) << std::string(nBytes, 'm');
    };
    writeMenu("menu_out_01.mpg", 20000);
    writeMenu("menu_out_02.mpg", 20000);
    EXPECT_EQ(project.IsMenuEncodeDirty(2), 1); // a new project starts dirty
    // Records a menu count of 2 and clears the dirty flag. A check for 2 menus is then clean,
    // while a check for 3 is dirty because the count differs.
    project.Put_nMenuCount_MenuEncodeFile(2);
    project.Put_bMenuEncodeDirty(0);
    EXPECT_EQ(project.IsMenuEncodeDirty(2), 0);
    EXPECT_EQ(project.IsMenuEncodeDirty(3), 1);
    // Recording the same count again leaves the cleared flag at 0.
    project.Put_nMenuCount_MenuEncodeFile(2);
    EXPECT_EQ(project.Get_bMenuEncodeDirty(), 0);

    // A missing menu file makes the check dirty even though the flag is clear.
    fs::remove(strTemp + "/menu_out_02.mpg");
    EXPECT_EQ(project.IsMenuEncodeDirty(2), 1);
    writeMenu("menu_out_02.mpg", 20000);
    // Both files exist again and the flag is cleared, but a 10000-byte first menu still counts as
    // dirty. The 20000-byte files passed the earlier check.
    writeMenu("menu_out_01.mpg", 10000);
    project.Put_bMenuEncodeDirty(0); // the snapshot matches, but the file is too small to be a menu
    EXPECT_EQ(project.IsMenuEncodeDirty(2), 1);
}

} // namespace
