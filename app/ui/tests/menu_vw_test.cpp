/*
 * Tests CMenuVW, a QMenu-based menu whose items carry their own data. AppendItem splits the text
 * at the first tab into label and accelerator, keeps the id in the action's data and stores a
 * value in the item data. MenuItemFlags decides which items get owner drawing, and MeasureItem
 * reports item sizes from the set width and height. Draw style 2 paints an item's numeric text as
 * a framed colour swatch.
 */
#include "ui/menu_vw.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuVW, TextSplitsAtTheFirstTab)
{
    CMenuVW menu;
    // The fifth argument ends up in dwValue, and the id is kept in the QAction's data, as the last
    // check shows.
    menu.AppendItem(0, 100, "Open\tCtrl+O", 0, 7, false);
    menu.AppendItem(0, 101, "Odd\tA\tB", 0, 0, false);
    menu.AppendItem(0, 102, "Plain", 0, 0, false);
    EXPECT_EQ(menu.GetItemData(0).szText, "Open");
    EXPECT_EQ(menu.GetItemData(0).pszAccel, "Ctrl+O");
    EXPECT_EQ(menu.GetItemData(0).dwValue, 7u);
    EXPECT_EQ(menu.GetItemData(1).pszAccel, "A\tB") << "a second tab stays in the accelerator text";
    // Without a tab there is no accelerator, and pszAccel stays null.
    EXPECT_FALSE(menu.GetItemData(2).pszAccel);
    EXPECT_EQ(menu.actions()[0]->data().toInt(), 100);
}

TEST(MenuVW, OwnerDrawnPopupsStayOrdinaryAndSeparatorsAreSixHigh)
{
    struct Case {
        unsigned nFlags;
        bool bOwnerDrawn;
        unsigned nExpected;
    } const cases[] = {
        {0, true, ui::MF_OWNERDRAW},
        {0, false, 0},
        {ui::MF_POPUP, true, ui::MF_POPUP},
        {ui::MF_SEPARATOR, true, ui::MF_SEPARATOR | ui::MF_OWNERDRAW},
    };
    // Owner drawing adds MF_OWNERDRAW to an ordinary item and to a separator, but a popup keeps
    // its flags unchanged; with bOwnerDrawn false an ordinary item's flags pass through as given.
    for (const Case& c : cases)
        EXPECT_EQ(ui::MenuItemFlags(c.nFlags, c.bOwnerDrawn), c.nExpected) << c.nFlags << c.bOwnerDrawn;

    CMenuVW menu;
    menu.SetItemWidth(40);
    menu.SetItemHeight(24);
    menu.AppendItem(0, 200, "255", 0, 0, true);
    menu.AppendItem(ui::MF_SEPARATOR, 0, "", 0, 0, true);
    // A popup item gets a submenu attached to its action.
    QAction* popup = menu.AppendItem(ui::MF_POPUP, 0, "More", 0, 0, true);
    EXPECT_EQ(menu.MeasureItem(0), QSize(40, 24));
    // A separator ignores the set height of 24 and measures 6 high, keeping the common width of
    // 40.
    EXPECT_EQ(menu.MeasureItem(1), QSize(40, 6));
    EXPECT_NE(popup->menu(), nullptr);
}

TEST(MenuVW, SwatchShowsTheColourOfItsTextAcrossTheMenu)
{
    // As the main window builds its blank image menu: 6 pixels reported, a wide text item below.
    CMenuVW menu;
    // Style 2 makes an owner-drawn item show a swatch of the colour its text names as a decimal
    // number, here 255.
    menu.SetDrawStyle(2);
    menu.SetItemWidth(6);
    menu.SetItemHeight(18);
    menu.AppendItem(0, 300, std::to_string(0x0000FF), 0, 0, true); // red as 0x00BBGGRR
    menu.AppendItem(0, 301, "Custom Blank Image ...", 0, 0, false);
    menu.adjustSize();
    const QImage shot = menu.grab().toImage();
    const QRect item = menu.actionGeometry(menu.actions()[0]);
    // The wide text item sets the column width; the assertion makes sure it is clearly wider than
    // the 6 pixels reported before the widths are compared.
    ASSERT_GT(menu.actionGeometry(menu.actions()[1]).width(), 60);
    EXPECT_EQ(item.width(), menu.actionGeometry(menu.actions()[1]).width()) << "the swatch spans its column";
    EXPECT_EQ(shot.pixelColor(item.topLeft() + QPoint(3, 3)), QColor(128, 128, 128)) << "the grey frame";
    EXPECT_EQ(shot.pixelColor(item.topRight() + QPoint(-3, 3)), QColor(128, 128, 128)) << "framed at the right too";
    // Samples left, middle and right inside the frame, showing that the fill covers the whole
    // widened item and not just 6 pixels.
    for (const int x : {item.left() + 4, item.center().x(), item.right() - 4})
        EXPECT_EQ(shot.pixelColor(x, item.center().y()), QColor(255, 0, 0)) << x;
}

} // namespace
