// The photo page's drag image in thumbnail view: each selected row drawn as selected in the focused
// list with its thumbnail, its mask colour letting the drag image's green through.
#include "organizer_fixture.h"

#include "ui/drag_source.h"
#include "ui/skin_misc_bitmaps.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

// Gives the editor a known photo-frame strip so that drag images draw a frame colour the test can
// check; m_bitmaps must outlive the editor's use of it, since the editor is handed its address.
class PhotoDragImageTest : public OrganizerTest {
protected:
    PhotoDragImageTest()
    {
        // Frames 0, 1 and 2 in three colours; frame 1 has a patch of the row image's mask colour.
        QImage frames(3 * 112, 86, QImage::Format_RGB32);
        // Frame i fills the 112x86 cell that starts at x = i * 112, so frame 1 covers x 112 to
        // 223.
        for (int i = 0; i < 3; ++i)
            for (int y = 0; y < 86; ++y)
                for (int x = 0; x < 112; ++x)
                    frames.setPixel(i * 112 + x, y, kFrameColours[i]);
        // The patch covers x 50 to 59 and y 0 to 3 of frame 1, so pixel (55, 2) of a row drawn
        // with that frame falls inside it.
        for (int y = 0; y < 4; ++y)
            for (int x = 50; x < 60; ++x)
                frames.setPixel(112 + x, y, qRgb(10, 2, 12));
        // Create sets the 112x86 cell size before the 336-pixel-wide strip is added.
        m_bitmaps.m_photoFrames.Create({112, 86});
        m_bitmaps.m_photoFrames.Add(frames);
        m_editor->SetMiscBitmaps(&m_bitmaps);
    }

    static constexpr QRgb kFrameColours[3] = {qRgb(200, 0, 0), qRgb(0, 0, 200), qRgb(200, 200, 0)};
    CSkinMiscBitmaps m_bitmaps{nullptr};
};

// Compares each channel within 11, because the thumbnail comes from a JPEG whose decoded colours
// need not match the colour it was made with exactly.
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 &&
           std::abs(qBlue(a) - qBlue(b)) < 12;
}

TEST_F(PhotoDragImageTest, SelectedRowsAreDrawnWithTheirThumbnailsOnTheKeyedGreen)
{
    m_editor->AddDroppedFiles({Photo("Page", "a.jpg"), Photo("Page", "b.jpg"), Photo("Page", "c.jpg")});
    m_editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_editor.get()));
    CAlbumPhotoDlg& page = *PhotoPage();
    ASSERT_TRUE(page.IsThumbnailView());
    // Waits at most 500 times 10 ms for the thumbnail loader, so the thumbnail is loaded before
    // rows are drawn; the test goes on even if it is still running.
    for (int i = 0; i < 500 && page.IsThumbnailLoaderRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    QApplication::processEvents();
    // Forces the view to place its cells now, so that the visualRect calls below return the
    // current rectangles.
    page.GetVisibleView()->doItemsLayout();

    const QImage item = page.CreateItemDragImage(0).toImage();
    // 112 wide as the frame, and 102 high: the 86-pixel frame plus a 16-pixel band below it, where
    // y 100 lies.
    ASSERT_EQ(item.size(), QSize(112, 102));
    EXPECT_EQ(item.pixel(1, 1), kFrameColours[1]);
    EXPECT_TRUE(Near(item.pixel(56, 43), qRgb(200, 100, 50))) << "the thumbnail in its cell";
    EXPECT_EQ(item.pixel(0, 100), qRgb(255, 255, 255)) << "the text band";
    // (55, 2) lies in frame 1's mask-coloured patch, so that pixel comes out fully transparent.
    EXPECT_EQ(qAlpha(item.pixel(55, 2)), 0) << "the mask colour is left out";
    // Only rows 0 to 2 exist, so row 3 gives a null pixmap.
    EXPECT_TRUE(page.CreateItemDragImage(3).isNull());

    SelectRows({0, 2});
    const QAbstractItemView* pView = page.GetVisibleView();
    const QRect row0 = pView->visualRect(pView->model()->index(0, 0));
    const QRect row2 = pView->visualRect(pView->model()->index(2, 0));
    DragSourceInfo info;
    info.nKind = DragSourceInfo::ListCtrl;
    info.pSourceCtrl = page.GetThumbnailView();
    QPoint topLeft;
    // topLeft receives where the image sits in the view's coordinates.
    const QImage image = page.CreateSelectionDragImage(info, topLeft).toImage();
    const QRect united = row0 | row2;
    EXPECT_EQ(QRect(topLeft, image.size()), united);
    // Pixels of a row are found by subtracting the union's top-left from the row's own position.
    const QPoint at0 = row0.topLeft() - united.topLeft();
    EXPECT_EQ(image.pixel(at0 + QPoint(1, 1)), kFrameColours[1]);
    EXPECT_EQ(image.pixel(at0 + QPoint(55, 2)), qRgb(0, 255, 0)) << "the green shows through the row's mask";
    EXPECT_EQ(image.pixel(row2.topLeft() - united.topLeft() + QPoint(1, 1)), kFrameColours[1]);
    const QRect row1 = pView->visualRect(pView->model()->index(1, 0));
    // Row 1 is checked only when the layout puts its centre inside the union, as a grid that wraps
    // can do.
    if (united.contains(row1.center())) {
        EXPECT_EQ(image.pixel(row1.center() - united.topLeft()), qRgb(0, 255, 0)) << "a row not selected";
    }
}

} // namespace
