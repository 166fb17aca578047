/*
 * Tests the clip-art page: reading its style catalogue, sizing pictures, and placing them on the
 * edited photo either by call or by dragging from the picture list. Placement is checked through
 * the photo's sprite array. Its positions and sizes are in reference units, so canvas distances
 * are divided by the canvas factor before they are compared. The drag test sends the page its own
 * mouse events and keeps the list item's grab offset so it can aim the drop.
 */
#include "photo_editor_fixture.h"

#include "editing/clipart_page.h"
#include "editing/photo_edit_canvas.h"

#include "testsupport/pictures.h"
#include "ui/emf_list_box.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <fstream>

namespace {

TEST_F(PhotoEditorTest, TheCatalogueListsOnlyStylesWithANameAndAPath)
{
    const std::filesystem::path ini = m_folder / "artclip.ini";
    // StyleCount says 5, but only three sections exist and Style2 has an empty Path, so two styles
    // survive.
    std::ofstream(ini) << "[Base]\nStyleCount=5\n[Style1]\nName=Shapes\nPath=Shapes\n[Style2]\nName=NoPath\nPath=\n"
                          "[Style3]\nName=Frames\nPath=Frames\n";
    const auto styles = CPhotoEditOperClipArtPage::ReadCatalogue(ini);
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[0].strName, "Shapes");
    EXPECT_EQ(styles[1].strPath, "Frames");
    EXPECT_TRUE(CPhotoEditOperClipArtPage::ReadCatalogue(m_folder / "missing.ini").empty());
}

TEST_F(PhotoEditorTest, ATallPictureIsFittedInto120AndRepeatedPlacementsStepDiagonally)
{
    const std::string tall = (m_folder / "tall.png").string();
    ASSERT_TRUE(testsupport::SolidPicture(50, 200, {200, 30, 30}).Save(tall.c_str(), CXIMAGE_FORMAT_PNG));
    // A 50 × 200 picture scales by 120 / 200 = 0.6 to fit the 120 box, giving 30 × 120. A text
    // file gives an empty size.
    EXPECT_EQ(CPhotoEditOperClipArtPage::PictureBox(tall).size(), QSize(30, 120));
    EXPECT_TRUE(CPhotoEditOperClipArtPage::PictureBox((m_folder / "notes.txt").string()).isEmpty());

    auto dlg = OpenEditor(1);
    CPhotoEditOperClipArtPage* page = dlg->GetClipArtPage();
    ASSERT_TRUE(page->PlacePicture(tall));
    // The first placement, at (40, 40), moves the next drop point to (60, 60), so the second
    // picture lands 20 canvas pixels right and down.
    EXPECT_EQ(page->GetNextDropPosition(), QPoint(60, 60));
    ASSERT_TRUE(page->PlacePicture(tall));
    ASSERT_EQ(Photo(0)->Get_nSprintCount(), 2);
    const CDVDImageSpriteArray& sprites = Photo(0)->GetDVDImageSpriteArray();
    const float factor = dlg->GetCanvas()->GetFactor();
    // 20 canvas pixels become 20 / factor reference units, allowed to be off by one from rounding.
    EXPECT_NEAR(sprites[1]->Get_ptOrgPosition().x - sprites[0]->Get_ptOrgPosition().x, 20 / factor, 1);
    EXPECT_NEAR(sprites[0]->Get_szOrgSize().cy, 120 / factor, 1);
}

TEST_F(PhotoEditorTest, APictureDraggedOntoTheCanvasLandsWhereItWasLetGoAndOffItNowhere)
{
    const std::string tall = (m_folder / "tall.png").string();
    ASSERT_TRUE(testsupport::SolidPicture(50, 200, {200, 30, 30}).Save(tall.c_str(), CXIMAGE_FORMAT_PNG));
    auto dlg = OpenEditor(1);
    dlg->ShowTab(CPhotoConfigDlg::kClipArtTab);
    CPhotoEditOperClipArtPage* page = dlg->GetClipArtPage();
    CPhotoEditCanvas* canvas = dlg->GetCanvas();
    CEmfListBox* list = page->GetPictureList();
    list->clear();
    list->AddFile(QString::fromStdString(tall));
    ASSERT_TRUE(page->PlacePicture(tall)); // at (40, 40): where the canvas puts what it is given
    const QRect item = list->visualItemRect(list->item(0));
    // Where the press lands relative to the item's corner. The item's corner is taken to be the
    // mouse minus this offset.
    const QPoint offset = item.center() - item.topLeft();

    // Presses on the list item, then sends one move and the release to the page with global
    // coordinates over the target widget. The page must report dragging only between press and
    // release.
    auto Drag = [&](QWidget* over, QPoint at) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, item.center());
        EXPECT_TRUE(page->IsDragging());
        const QPoint global = over->mapToGlobal(at);
        for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, page->mapFromGlobal(global), global, Qt::LeftButton,
                              type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(page, &event);
        }
        EXPECT_FALSE(page->IsDragging());
    };
    // The 30 x 120 picture sits 45 pixels into its 120 x 120 box, and the drag holds it by its item.
    Drag(canvas, QPoint(100, 100) + offset - QPoint(45, 0));
    ASSERT_EQ(Photo(0)->Get_nSprintCount(), 2);
    const CDVDImageSpriteArray& sprites = Photo(0)->GetDVDImageSpriteArray();
    const float factor = canvas->GetFactor();
    EXPECT_NEAR(sprites[1]->Get_ptOrgPosition().x - sprites[0]->Get_ptOrgPosition().x, 60 / factor, 1);
    EXPECT_NEAR(sprites[1]->Get_ptOrgPosition().y - sprites[0]->Get_ptOrgPosition().y, 60 / factor, 1);
    EXPECT_EQ(page->GetNextDropPosition(), QPoint(60, 60)) << "a drop leaves the next position alone";

    Drag(list, item.center());
    EXPECT_EQ(Photo(0)->Get_nSprintCount(), 2) << "a drop outside the canvas adds nothing";
}

} // namespace
