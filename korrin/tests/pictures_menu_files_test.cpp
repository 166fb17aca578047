// The steps of the disc menu's JPEG pictures one by one: backgrounds redrawn only on a change, the
// order in which photos are chosen, which source each slot gets, and how a slot is drawn.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "../src/pictures/menu_picture_files.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "pictures_fixture.h"
#include "testsupport/pictures.h"

namespace {

namespace fs = std::filesystem;

// A progress callback that ignores the reported fraction.
const MenuPictureProgress kNoProgress = [](float) {};

// Returns the file's modification time in nanoseconds, or -1 when stat fails, so a test can tell
// whether a file was written again.
int64_t ChangeTime(const std::string& strPath)
{
    struct stat st {};
    return ::stat(strPath.c_str(), &st) == 0 ? int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : -1;
}

// Writes a 64 x 48 solid JPEG into the folder and returns its path.
std::string WriteSolid(PictureFolder& folder, const std::string& strName, testsupport::Rgb colour)
{
    const std::string strPath = folder.Path(strName);
    testsupport::SolidPicture(64, 48, colour).Save(strPath.c_str(), CXIMAGE_FORMAT_JPG);
    return strPath;
}

TEST(MenuBackgrounds, AreRedrawnWhenMissingOrChangedAndDeletedWithoutAList)
{
    PictureFolder folder;
    // Backgrounds are written directly under this folder, numbered from bg_01.jpg, so it is passed
    // with a trailing slash.
    const std::string strFolder = folder.Path("") + "/";
    const std::vector<std::string> red = {WriteSolid(folder, "red.jpg", {255, 0, 0})};
    const std::vector<std::string> blue = {WriteSolid(folder, "blue.jpg", {0, 0, 255})};
    const std::string strFirst = strFolder + "bg_01.jpg";
    auto colour = [&] { return Rgb(CxImage(strFirst.c_str(), CXIMAGE_FORMAT_JPG), 100, 100); };

    CMenuPictureSources sources;
    // One source gives one 768 x 576 background and no second file.
    sources.UpdateBackgrounds(strFolder, &red, kNoProgress);
    const CxImage drawn(strFirst.c_str(), CXIMAGE_FORMAT_JPG);
    EXPECT_EQ(drawn.GetWidth(), 768u);
    EXPECT_EQ(drawn.GetHeight(), 576u);
    EXPECT_TRUE(Near(colour(), 0xFF0000));
    EXPECT_FALSE(fs::exists(strFolder + "bg_02.jpg"));

    const int64_t tDrawn = ChangeTime(strFirst);
    // With the same list again, the file's time must not move, so an unchanged background is
    // skipped.
    sources.UpdateBackgrounds(strFolder, &red, kNoProgress);
    EXPECT_EQ(ChangeTime(strFirst), tDrawn) << "an unchanged background is drawn again";

    // A different list redraws the existing file, and a deleted file is drawn again from the same
    // list.
    sources.UpdateBackgrounds(strFolder, &blue, kNoProgress);
    EXPECT_TRUE(Near(colour(), 0x0000FF)) << "a changed background is not drawn again";

    fs::remove(strFirst);
    sources.UpdateBackgrounds(strFolder, &blue, kNoProgress);
    EXPECT_TRUE(Near(colour(), 0x0000FF)) << "a missing background is not drawn again";

    // A null list removes the drawn backgrounds.
    sources.UpdateBackgrounds(strFolder, nullptr, kNoProgress);
    EXPECT_FALSE(fs::exists(strFirst));
}

// Album A: picture Ac, photos A1 and A2. Album B: picture Bc, photo B1 whose file is missing, and
// photo B2 showing A1's file as A1 shows it.
class MenuThumbnailChoiceTest : public testing::Test {
protected:
    // Album A is added before B, so A's cover and photos come before B's in every round.
    void SetUp() override
    {
        auto* pA = AddAlbum();
        auto* pB = m_pSecond = AddAlbum();
        SetCover(pA, "Ac");
        SetCover(pB, "Bc");
        AddPhoto(pA, "A1");
        AddPhoto(pA, "A2");
        AddPhoto(pB, "B1", false);
        AddPhoto(pB, "A1");
    }
    // Covers reach their albums only through Set_pAlbumImage, so the fixture keeps and deletes
    // them itself.
    void TearDown() override
    {
        for (CDVDImage* pCover : m_covers)
            delete pCover;
    }
    CDVDAlbumImage* AddAlbum()
    {
        auto* pAlbum = new CDVDAlbumImage(&m_project);
        m_project.AddAlbum(pAlbum);
        return pAlbum;
    }
    // Without a file the photo still gets a path in the folder, one that is never written.
    CDVDImage* MakePhoto(CDVDAlbumImage* pAlbum, const std::string& strName, bool bWithFile)
    {
        auto* pPhoto = new CDVDImage(pAlbum);
        pPhoto->Put_strPathName(bWithFile ? WriteSolid(m_folder, strName + ".jpg", {9, 9, 9})
                                          : m_folder.Path(strName + ".jpg"));
        return pPhoto;
    }
    void SetCover(CDVDAlbumImage* pAlbum, const std::string& strName)
    {
        m_covers.push_back(MakePhoto(pAlbum, strName, true));
        pAlbum->Set_pAlbumImage(m_covers.back());
    }
    void AddPhoto(CDVDAlbumImage* pAlbum, const std::string& strName, bool bWithFile = true)
    {
        pAlbum->AddDVDImage(MakePhoto(pAlbum, strName, bWithFile));
    }
    // "Ac Bc A1" for the keys chosen: the file names, without their folder and extension.
    static std::string Names(const MenuThumbnailChoice& choice)
    {
        std::string strNames;
        for (const std::string& strKey : choice.keys) {
            // A key may carry a '?' suffix after the path, so the name is taken from the path part
            // only.
            const std::string strPath = strKey.substr(0, strKey.find('?'));
            strNames += (strNames.empty() ? "" : " ") + fs::path(strPath).stem().string();
        }
        return strNames;
    }

    PictureFolder m_folder;
    CDVDProject m_project;
    std::vector<CDVDImage*> m_covers;
    CDVDAlbumImage* m_pSecond = nullptr;
};

// At count 4 the covers Ac and Bc come first. Round one takes A1 and skips B1, whose file is
// missing. Round two takes A2 and drops B2, which shows A1's file the same way. Larger counts
// repeat from the start, so count 7 gives Ac Bc A1 A2 Ac Bc A1.
TEST_F(MenuThumbnailChoiceTest, AlbumPicturesComeFirstThenPhotosRoundByRoundRepeatedToTheCount)
{
    const struct {
        int nCount;
        const char* expected; // keys are lower case
    } cases[] = {
        {1, "ac"},
        {3, "ac bc a1"},
        {4, "ac bc a1 a2"},
        {7, "ac bc a1 a2 ac bc a1"},
    };
    for (const auto& c : cases) {
        const MenuThumbnailChoice choice = ChooseMenuThumbnailSources(m_project.GetDVDAlbumArray(), c.nCount);
        EXPECT_EQ(Names(choice), c.expected) << c.nCount;
        // Each key maps back to its photo, and the key's path part is that photo's path in lower
        // case.
        for (const std::string& strKey : choice.keys) {
            const auto photo = choice.photoOfKey.find(strKey);
            ASSERT_NE(photo, choice.photoOfKey.end()) << strKey;
            std::string strPath = photo->second->Get_strPathName();
            std::transform(strPath.begin(), strPath.end(), strPath.begin(),
                           [](unsigned char ch) { return char(std::tolower(ch)); });
            EXPECT_EQ(strKey.substr(0, strKey.find('?')), strPath);
        }
    }
    // The same file turned is another source.
    m_pSecond->GetDVDImageArray()[1]->Put_nRotateAngle(90);
    // Once turned, B2 no longer matches A1, so at count 5 it follows A2 as a fifth distinct
    // source.
    EXPECT_EQ(Names(ChooseMenuThumbnailSources(m_project.GetDVDAlbumArray(), 5)), "ac bc a1 a2 a1");
}

TEST_F(MenuThumbnailChoiceTest, AVideoAlbumsPictureIsItsThumbnailFileAmongTheAlbumPictures)
{
    auto* pVideos = new CDVDAlbumMovie(&m_project);
    m_project.AddAlbum(pVideos);
    pVideos->Set_strAlbumImageFileName(WriteSolid(m_folder, "Vt.jpg", {9, 9, 9}));
    // The video album comes after the two image albums, so its picture follows their covers and
    // precedes every photo.
    EXPECT_EQ(Names(ChooseMenuThumbnailSources(m_project.GetDVDAlbumArray(), 4)), "ac bc Vt a1");
    pVideos->Set_strAlbumImageFileName(m_folder.Path("gone.jpg")); // a missing file is no picture
    EXPECT_EQ(Names(ChooseMenuThumbnailSources(m_project.GetDVDAlbumArray(), 3)), "ac bc a1");
}

TEST(MenuThumbnailChoiceEmpty, AProjectWithoutPicturesChoosesNothing)
{
    CDVDProject project;
    EXPECT_TRUE(ChooseMenuThumbnailSources(project.GetDVDAlbumArray(), 3).keys.empty());
}

// Sources that once filled slots 1 to 3 with "k1", "k2", "k3"; the keys name no photo and no file,
// so the slots are drawn black.
class MenuThumbnailSlots : public testing::Test {
protected:
    // Drawing slots 1 to 3 once records k1, k2 and k3 as their sources, which later assignments
    // compare against.
    void SetUp() override { m_sources.DrawThumbnails(m_strFolder, {{"k1"}, {"k2"}, {"k3"}}, {}, 8, 6, kNoProgress); }
    static std::string Slots(const std::vector<MenuThumbnailSlot>& slots)
    {
        std::string strSlots;
        for (const MenuThumbnailSlot& slot : slots)
            strSlots +=
                (strSlots.empty() ? "" : " ") + (slot.strKey.empty() ? "-" : slot.strKey) + (slot.bKept ? "*" : "");
        return strSlots;
    }

    PictureFolder m_folder;
    const std::string m_strFolder = m_folder.Path("") + "/";
    CMenuPictureSources m_sources;
};

TEST_F(MenuThumbnailSlots, KeepTheirSourceWhileChosenAndTheOthersTakeWhatIsLeft)
{
    const struct {
        std::vector<std::string> chosen;
        int nCount;
        const char* expected; // "*" marks a kept slot, "-" an empty one
    } cases[] = {
        {{"k1", "k2", "k3"}, 3, "k1* k2* k3*"},
        {{"k3", "k1", "x"}, 3, "k1* x k3*"},
        {{"k1", "k2", "k3", "x", "y"}, 5, "k1* k2* k3* x y"},
        {{"x", "y"}, 3, "x y -"},
        {{"k2"}, 3, "k2 k2* k2"},
        {{"k3", "x"}, 4, "x k3 k3* k3"},
        {{"k1", "k3"}, 4, "k1* k1 k3* k1"},
        {{}, 2, "- -"},
    };
    // A slot whose earlier key is still chosen keeps it and gets a star. For example, k3, k1, x
    // keeps k1 in slot 1 and k3 in slot 3, leaving slot 2 for x.
    for (const auto& c : cases)
        EXPECT_EQ(Slots(m_sources.AssignThumbnailSlots(c.chosen, c.nCount)), c.expected) << c.expected;
    // Fresh sources remember no slots, so nothing is kept and the keys go in their given order.
    EXPECT_EQ(Slots(CMenuPictureSources().AssignThumbnailSlots({"k1", "k2"}, 2)), "k1 k2");
}

TEST_F(MenuThumbnailSlots, AreDrawnFromTheirPhotoOrFileAndKeptSlotsOnlyWhenMissing)
{
    const std::string strGreen = WriteSolid(m_folder, "green.jpg", {0, 255, 0});
    CDVDProject project;
    auto* pAlbum = new CDVDAlbumImage(&project);
    project.AddAlbum(pAlbum);
    auto* pPhoto = new CDVDImage(pAlbum);
    pPhoto->Put_strPathName(WriteSolid(m_folder, "red.jpg", {255, 0, 0}));
    pAlbum->AddDVDImage(pPhoto);
    MenuThumbnailChoice choice;
    choice.photoOfKey["photo"] = pPhoto;
    auto slotFile = [&](int nSlot) { return m_strFolder + MenuThumbnailSlotName(nSlot); };
    // Slot 2's time is taken before drawing. Slot 3's file is removed, so its kept flag cannot
    // spare it from being drawn.
    const int64_t tKept = ChangeTime(slotFile(2));
    fs::remove(slotFile(3));

    // Slot 1's key names the red photo, and slots 2 and 3 are marked kept. Slot 4's key is the
    // green file's path with a '?' suffix, and slot 5's key is empty. Slots 3 and 5 come out black
    // because their keys match no photo or file.
    m_sources.DrawThumbnails(m_strFolder, {{"photo"}, {"k2", true}, {"k3", true}, {strGreen + "?0090"}, {""}}, choice,
                             40, 30, kNoProgress);
    const struct {
        int nSlot;
        uint32_t colour;
    } drawn[] = {{1, 0xFF0000}, {3, 0x000000}, {4, 0x00FF00}, {5, 0x000000}};
    for (const auto& d : drawn) {
        const CxImage image(slotFile(d.nSlot).c_str(), CXIMAGE_FORMAT_JPG);
        ASSERT_TRUE(image.IsValid()) << d.nSlot;
        // Every drawn slot is written at the requested 40 x 30 size.
        EXPECT_EQ(image.GetWidth(), 40u) << d.nSlot;
        EXPECT_EQ(image.GetHeight(), 30u) << d.nSlot;
        EXPECT_TRUE(Near(Rgb(image, 20, 15), d.colour)) << d.nSlot << " " << std::hex << Rgb(image, 20, 15);
    }
    EXPECT_EQ(ChangeTime(slotFile(2)), tKept) << "a kept slot whose file is there is drawn again";
    // What was drawn is remembered: the slots keep their sources next time.
    EXPECT_EQ(Slots(m_sources.AssignThumbnailSlots({"photo", "k3"}, 3)), "photo* photo k3*");
}

} // namespace
