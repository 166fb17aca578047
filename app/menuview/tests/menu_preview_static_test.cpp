/*
 * Tests for the menu preview control. The fixture lays out a seven-album menu and sizes the
 * control to half the frame, so each mouse pixel maps to two frame pixels, then drives the control
 * with Qt mouse events. A drag moves the title by twice the mouse distance and stores the new
 * place in the project's title font; the place survives a reparse and also a save and reopen.
 * Ctrl-clicks toggle texts in the selection, and clicking the button with ID 1 turns the page.
 */
#include "menu_view_fixture.h"

#include "menuview/menu_preview_static.h"

#include "draw/dc.h"
#include "draw/surface.h"
#include "korrin/album_records.h"

#include <algorithm>

namespace {

class MenuPreviewStaticTest : public MenuViewTest {
protected:
    void SetUp() override
    {
        LayOutMenu(7); // six albums on page 0, so that a next button is there
        // Half the frame's size: a mouse pixel is two frame pixels.
        m_preview.resize(CDVDMenu::kFrameWidth / 2, CDVDMenu::kFrameHeight / 2);
    }

    // Clicks the middle of the text's rectangle, mapped into the control's coordinates.
    void Click(const CMenuText* pText, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(&m_preview, Qt::LeftButton, modifiers, CentreIn(m_preview, pText->GetTextRect()));
    }

    CMenuPreviewStatic m_preview;
};

TEST_F(MenuPreviewStaticTest, DragInAHalfSizeControlMovesTextsTwiceTheMouseDistanceAndStoresThePlace)
{
    CMenuTitleText* pTitle = Texts<CMenuTitleText>().at(0);
    const CPoint before = pTitle->GetTextPosition();
    const QPoint start = CentreIn(m_preview, pTitle->GetTextRect());
    // Dirty is cleared first, so the drag is shown to be what marks the project changed.
    m_project.Put_bDirty(0);

    QTest::mousePress(&m_preview, Qt::LeftButton, Qt::NoModifier, start);
    // A move of (10, 5) mouse pixels with the left button held; at half size this becomes (20, 10)
    // in the frame.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(10, 5)), QPointF(start + QPoint(10, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_preview, &move);
    QTest::mouseRelease(&m_preview, Qt::LeftButton, Qt::NoModifier, start + QPoint(10, 5));

    EXPECT_EQ(pTitle->GetTextPosition().x, before.x + 20);
    EXPECT_EQ(pTitle->GetTextPosition().y, before.y + 10);
    // The new place is stored in the title font and flagged as set, and the reparse below builds
    // the title there.
    const _OrbelleFont& font = m_project.GetTitleFont();
    EXPECT_EQ(font.bInitialized, 1);
    EXPECT_EQ(font.x0, before.x + 20);
    EXPECT_EQ(font.y0, before.y + 10);
    EXPECT_TRUE(m_project.Get_bDirty());

    // Building the page anew takes the stored place.
    m_preview.OnReparse();
    // Reparsing builds new text objects, so the selection, which pointed at the old ones, is
    // emptied.
    EXPECT_TRUE(m_preview.GetSelection().empty());
    CMenuTitleText* pRebuilt = Texts<CMenuTitleText>().at(0);
    EXPECT_EQ(pRebuilt->GetTextPosition().x, before.x + 20);
    EXPECT_EQ(pRebuilt->GetTextPosition().y, before.y + 10);
}

TEST_F(MenuPreviewStaticTest, CtrlClickAddsAndRemovesAPlainClickOnNothingClears)
{
    const std::vector<CMenuAlbumText*> albums = Texts<CMenuAlbumText>();
    ASSERT_GE(albums.size(), 2u);
    // A plain click replaces the selection. A Ctrl-click adds an unselected text or removes a
    // selected one, and the selection keeps click order.
    Click(albums[0]);
    Click(albums[1], Qt::ControlModifier);
    EXPECT_EQ(m_preview.GetSelection(), (std::vector<CMenuText*>{albums[0], albums[1]}));
    Click(albums[0], Qt::ControlModifier);
    EXPECT_EQ(m_preview.GetSelection(), (std::vector<CMenuText*>{albums[1]}));
    Click(albums[0]);
    EXPECT_EQ(m_preview.GetSelection(), (std::vector<CMenuText*>{albums[0]}));
    // (2, 2) is taken to lie on no text, so this plain click clears the selection.
    QTest::mouseClick(&m_preview, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(m_preview.GetSelection().empty());
}

TEST_F(MenuPreviewStaticTest, TheNextButtonTurnsToTheNextPage)
{
    const CMenuButton* pNext = nullptr;
    // Finds the menu button whose ID is 1; if several match, the last one in the list is kept.
    for (const auto& pObject : g_DVDMenu.GetObjectPtrList())
        if (auto* pButton = dynamic_cast<const CMenuButton*>(pObject.get()); pButton && pButton->GetButtonID() == 1)
            pNext = pButton;
    ASSERT_NE(pNext, nullptr);
    QTest::mouseClick(&m_preview, Qt::LeftButton, Qt::NoModifier, CentreIn(m_preview, pNext->GetRect()));
    EXPECT_EQ(g_DVDMenu.GetCurrentPage(), 1);
}

} // namespace

namespace {

// How many pixels of the drawn page inside the rectangle are the fixture title's red.
int RedPixels(const CDrawSurface& page, const CxRect& rect)
{
    int nRed = 0;
    // Both ranges are clamped to the surface, so a rectangle that reaches past an edge counts only
    // pixels that exist.
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, page.Height()); ++y) {
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, page.Width()); ++x) {
            const uint8_t* p = page.Data() + y * page.Stride() + x * 4; // blue, green, red
            // Strongly red with little green or blue; the bool adds 0 or 1.
            nRed += p[2] > 200 && p[1] < 80 && p[0] < 80;
        }
    }
    return nRed;
}

TEST_F(MenuPreviewStaticTest, ADraggedTitleIsDrawnAtItsNewPlaceFromTheSavedProject)
{
    const CxRect before = Texts<CMenuTitleText>().at(0)->GetTextRect();
    const QPoint start = CentreIn(m_preview, before);
    QTest::mousePress(&m_preview, Qt::LeftButton, Qt::NoModifier, start);
    // 60 mouse pixels down at half size is 120 frame pixels, the offset used for after below.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, 60)), QPointF(start + QPoint(0, 60)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_preview, &move);
    QTest::mouseRelease(&m_preview, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 60));

    const std::string file = (m_scratch / "dragged.lmv").string();
    ASSERT_EQ(m_project.SaveToFile(file), 1);
    // A fresh project and a fresh CDVDMenu show that the place comes from the saved file, not from
    // g_DVDMenu's state.
    CDVDProject reopened;
    std::vector<std::string> missing;
    ASSERT_EQ(reopened.OpenFromFile(file, missing, false), 1);
    CDVDMenu menu;
    menu.SetProject(&reopened);
    menu.SetBasePath((m_scratch / "menu").string());
    menu.ChangeTemplate((m_scratch / "menu" / "menu.xml").string());
    CDrawSurface page(CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight);
    CDrawDC dc(page);
    menu.Draw(&dc, true);

    const CxRect after{before.left, before.top + 120, before.right, before.bottom + 120};
    EXPECT_GT(RedPixels(page, after), 50);
    // Finding no red at the old place requires the title to be less than 120 pixels tall, so that
    // the old and new rectangles do not overlap.
    EXPECT_EQ(RedPixels(page, before), 0);
}

} // namespace
