// The photo operations the photo page hands to the album editor: removing, blank slides, rotating and
// reordering, and what the album's thumbnail and active photo become.
#include "organizer_fixture.h"

#include "organizer/organizer_ids.h"

#include "ui/message_event.h"

#include <optional>

namespace {

// Fixture for the album editor's photo operations; AlbumFileNames reads the album's own order,
// which may differ from the rows the page shows.
class PhotoOperationsTest : public OrganizerTest {
protected:
    // One album of five photos shown on the photo page.
    CDVDAlbumImage* FivePhotoAlbum()
    {
        MakeAlbums("A");
        CDVDAlbumImage* pAlbum = m_editor->GetSelectedImageAlbum();
        // Five photos named p0.jpg to p4.jpg, added in that order.
        for (int i = 0; i < 5; ++i)
            m_editor->AddPhotoFile(pAlbum, Photo("Five", "p" + std::to_string(i) + ".jpg"), nullptr, nullptr);
        m_editor->ShowSelectedAlbumInPhotoPage(1);
        m_editor->show();
        return pAlbum;
    }
    std::vector<std::string> AlbumFileNames(const CDVDAlbumImage& album) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < album.GetDVDImageCount(); ++i)
            names.push_back(std::filesystem::path(album.GetDVDImageArray().GetAt(i)->Get_strPathName()).filename());
        return names;
    }
};

TEST_F(PhotoOperationsTest, RemovingRenumbersSelectsTheNextRowAndMovesThumbnailAndActivePhoto)
{
    CDVDAlbumImage* pAlbum = FivePhotoAlbum();
    ASSERT_EQ(pAlbum->Get_pAlbumImage(), pAlbum->GetDVDImageArray().GetAt(0));
    SelectRows({0, 1, 2});
    // Selecting rows 0 to 2 made row 2, the last one selected, the active photo.
    ASSERT_EQ(pAlbum->Get_pActiveDVDImage(), pAlbum->GetDVDImageArray().GetAt(2));
    m_editor->RemoveSelectedPhotos();
    // Removing rows 0 to 2 of five leaves p3 and p4, in that order.
    EXPECT_EQ(AlbumFileNames(*pAlbum), (std::vector<std::string>{"p3.jpg", "p4.jpg"}));
    EXPECT_EQ(pAlbum->Get_pAlbumImage(), pAlbum->GetDVDImageArray().GetAt(0)); // the first remaining one
    // The active photo never points at a freed one (ASan sees any read of it).
    const CDVDImage* pActive = pAlbum->Get_pActiveDVDImage();
    // IndexOf is 0 or more only for a photo still in the album, so this accepts a cleared pointer
    // or one that was moved to a remaining photo.
    EXPECT_TRUE(pActive == nullptr || pAlbum->IndexOf(pActive) >= 0);
    EXPECT_EQ(Column(CAlbumPhotoDlg::kNumber), (std::vector<std::string>{"01", "02"}));
    // The first row after the removed block, formerly row 3, is now row 0 and is selected.
    EXPECT_EQ(PhotoPage()->SelectedRows(), std::vector<int>{0});

    SelectRows({1});
    // With rows p3 and p4, removing row 1 leaves only row 0, which takes the selection.
    m_editor->RemoveSelectedPhotos(); // the last row: the new last row is selected
    EXPECT_EQ(PhotoPage()->SelectedRows(), std::vector<int>{0});
    SelectRows({});
    // With nothing selected, nothing is removed and the message box text is recorded in m_boxes.
    m_editor->RemoveSelectedPhotos();
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Please select photos at first!"});
    SelectRows({0});
    m_editor->RemoveSelectedPhotos();
    // Removing the last photo leaves no thumbnail and no active photo to point at.
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 0);
    EXPECT_EQ(pAlbum->Get_pAlbumImage(), nullptr);
    EXPECT_EQ(pAlbum->Get_pActiveDVDImage(), nullptr);
}

TEST_F(PhotoOperationsTest, RemovingTheSecondAndThirdOfFiveSelectsTheFormerFourthAndNumbersFromOne)
{
    CDVDAlbumImage* pAlbum = FivePhotoAlbum();
    SelectRows({1, 2});
    m_editor->RemoveSelectedPhotos();
    EXPECT_EQ(AlbumFileNames(*pAlbum), (std::vector<std::string>{"p0.jpg", "p3.jpg", "p4.jpg"}));
    // p3 moves from index 3 to index 1 and is selected: the first row after the removed rows 1 and
    // 2.
    EXPECT_EQ(PhotoPage()->SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(Column(CAlbumPhotoDlg::kNumber), (std::vector<std::string>{"01", "02", "03"}));
}

TEST_F(PhotoOperationsTest, ABlankSlideLandsBeforeTheSelectedRowOrAtTheEnd)
{
    CDVDAlbumImage* pAlbum = FivePhotoAlbum();
    SelectRows({2});
    // Returns 1 for the one slide added; with row 2 selected the slide goes in at index 2, ahead
    // of p2, which moves to index 3.
    ASSERT_EQ(m_editor->AddBlankSlide(nullptr, 0x0000FF), 1);
    ASSERT_EQ(pAlbum->GetDVDImageCount(), 6);
    const CDVDImage* pSlide = pAlbum->GetDVDImageArray().GetAt(2);
    // Type 1 is the colour slide; the picture slide below is type 2.
    EXPECT_EQ(pSlide->Get_nImageType(), 1);
    EXPECT_EQ(pSlide->Get_clrBackground(), 0x0000FFu);
    EXPECT_TRUE(std::filesystem::exists(pSlide->Get_strPathName())); // the shared blank picture
    // The selection moves to the new slide at row 2, not to p2, which is now at row 3.
    EXPECT_EQ(PhotoPage()->SelectedRows(), std::vector<int>{2});

    SelectRows({});
    const std::string strPicture = Photo("Blank", "frame.png");
    // With no selection the picture slide is appended, at index 6 of seven, and keeps the
    // picture's own path.
    ASSERT_EQ(m_editor->AddBlankSlide(strPicture.c_str(), 0), 1);
    const CDVDImage* pLast = pAlbum->GetDVDImageArray().GetAt(6);
    EXPECT_EQ(pLast->Get_nImageType(), 2);
    EXPECT_EQ(pLast->Get_strPathName(), strPicture);
}

TEST_F(PhotoOperationsTest, BlankImageCommandsInsertAColourAChosenColourOrAPicture)
{
    CDVDAlbumImage* pAlbum = FivePhotoAlbum();
    const std::string strPicture = Photo("Blank", "Frame.PNG");
    // Each case queues the dialog answers its command needs, then checks the remembered colour and
    // what was inserted at row 1.
    struct Case {
        unsigned nCommand;
        std::optional<COLORREF> colour; // the colour dialog's answer
        std::vector<std::string> files; // the file dialog's answer
        int nType;                      // of the slide inserted; 0: none
        COLORREF clrRemembered;
    };
    // A cancelled colour dialog or a refused .gif inserts nothing and keeps the previous colour; a
    // .PNG in upper case is accepted as a picture.
    const Case cases[] = {
        {CAlbumPhotoDlg::kCmdBlankColourFirst + 2, {}, {}, 1, 0x000080},
        {CAlbumPhotoDlg::kCmdBlankMoreColours, 0x123456, {}, 1, 0x123456},
        {CAlbumPhotoDlg::kCmdBlankMoreColours, std::nullopt, {}, 0, 0x123456},
        {CAlbumPhotoDlg::kCmdBlankPicture, {}, {strPicture}, 2, 0x123456},
        {CAlbumPhotoDlg::kCmdBlankPicture, {}, {Photo("Blank", "frame.gif")}, 0, 0x123456},
        {CAlbumPhotoDlg::kCmdBlankColourFirst + 15, {}, {}, 1, 0xFFFF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCommand);
        // Answers are queued only for the commands that open a dialog, so each dialog takes
        // exactly one answer in case order.
        if (c.nCommand == CAlbumPhotoDlg::kCmdBlankMoreColours)
            m_answers.colours.push_back(c.colour);
        if (c.nCommand == CAlbumPhotoDlg::kCmdBlankPicture)
            m_answers.files.push_back(c.files);
        // Row 1 is selected again each time, so every inserted slide lands at index 1.
        SelectRows({1});
        const int nBefore = pAlbum->GetDVDImageCount();
        ui::SendMessage(PhotoPage(), ui::WM_COMMAND, c.nCommand, 0);
        // Checked for the cases that insert nothing too: the remembered colour then stays as the
        // last case left it.
        EXPECT_EQ(m_editor->m_clrLastBlank, c.clrRemembered);
        if (c.nType == 0) {
            EXPECT_EQ(pAlbum->GetDVDImageCount(), nBefore);
            continue;
        }
        ASSERT_EQ(pAlbum->GetDVDImageCount(), nBefore + 1);
        const CDVDImage* pSlide = pAlbum->GetDVDImageArray().GetAt(1);
        EXPECT_EQ(pSlide->Get_nImageType(), c.nType);
        if (c.nType == 1) {
            EXPECT_EQ(pSlide->Get_clrBackground(), c.clrRemembered);
        } else {
            EXPECT_EQ(pSlide->Get_strPathName(), strPicture);
        }
    }
    // The picture dialog starts in the program's blank pictures.
    EXPECT_EQ(m_answers.fileFolders.front(),
              (std::filesystem::path(CDVDProject::GetExeFilePath()) / "blank_images").string());
}

TEST_F(PhotoOperationsTest, RotatingAddsToEachSelectedPhotoAndReorderingIsOfferedFromThreeRows)
{
    CDVDAlbumImage* pAlbum = FivePhotoAlbum();
    SelectRows({0, 3});
    m_editor->RotatePhotos(90);
    m_editor->RotatePhotos(270);
    m_editor->RotatePhotos(270);
    // 90 + 270 + 270 = 630, and 630 % 360 = 270: each call adds to the angle, and the stored sum
    // need not be reduced.
    EXPECT_EQ(pAlbum->GetDVDImageArray().GetAt(0)->Get_nRotateAngle() % 360, 270);
    // Row 1 was not selected, so its angle stays 0.
    EXPECT_EQ(pAlbum->GetDVDImageArray().GetAt(1)->Get_nRotateAngle(), 0);

    struct Case {
        int nRows;
        bool bEnabled;
    };
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        // A fresh project for each case, so the page shows only the new album's rows.
        OnNewProjectWithAlbums("B");
        CDVDAlbumImage* pNew = m_editor->GetSelectedImageAlbum();
        for (int i = 0; i < c.nRows; ++i)
            m_editor->AddPhotoFile(pNew, Photo("Few", "f" + std::to_string(i) + ".jpg"), nullptr, nullptr);
        m_editor->ShowSelectedAlbumInPhotoPage(1);
        // Two rows leave randomizing disabled, three enable it.
        EXPECT_EQ(PhotoPage()->IsCommandEnabled(kCmdRandomizeSlideOrder), c.bEnabled) << c.nRows;
    }
}

TEST_F(PhotoOperationsTest, RearrangingTakesTheRowsOrder)
{
    CDVDAlbumImage* pAlbum = FivePhotoAlbum();
    // Sorting changes only the list's rows, by name descending; RearrangeToViewingOrder then
    // copies that row order into the album.
    PhotoList()->sortItems(CAlbumPhotoDlg::kName, Qt::DescendingOrder);
    m_editor->RearrangeToViewingOrder();
    EXPECT_EQ(AlbumFileNames(*pAlbum), (std::vector<std::string>{"p4.jpg", "p3.jpg", "p2.jpg", "p1.jpg", "p0.jpg"}));
    // The number column is filled again in the album's new order, so the first row reads 0001.
    EXPECT_EQ(Column(CAlbumPhotoDlg::kNumber)[0], "0001"); // the page shows the new order
}

} // namespace
