/*
 * Tests three small controls. The icon button's pure layout function is checked case by case. Its
 * painting is checked on a grabbed image. The page container's placement, one-page-at-a-time
 * showing, message routing and page ownership are checked against a parent window. Page tests add
 * WidgetMessageRecorder pages through a fixture, so each page's received messages can be compared
 * in order.
 */
#include "windowtests/message_recorder.h"
#include "ui/icon_button.h"
#include "ui/icon_button_layout.h"
#include "ui/page_container.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(IconButtonLayout, PlacesIconAndCaption)
{
    struct Case {
        const char* what;
        QSize client;
        QSize icon;
        QSize caption;
        bool bPressed;
        bool bOuterFrame;
        std::optional<QPoint> manualIcon;
        QRect iconAt;
        QRect captionAt;
    } const cases[] = {
        // Caption x: gap + icon + margin + half the free width (100 - 8 - 16 - 4 - 40 = 32).
        {"both", {100, 30}, {16, 16}, {40, 14}, false, false, {}, {4, 7, 16, 16}, {44, 7, 40, 14}},
        {"caption only, centred", {100, 30}, {}, {40, 14}, false, false, {}, {}, {30, 7, 40, 14}},
        {"icon only, centred", {100, 30}, {16, 16}, {}, false, false, {}, {42, 7, 16, 16}, {}},
        {"no free width", {60, 30}, {16, 16}, {40, 14}, false, false, {}, {4, 7, 16, 16}, {28, 7, 40, 14}},
        {"pressed", {100, 30}, {16, 16}, {40, 14}, true, false, {}, {5, 8, 16, 16}, {45, 8, 40, 14}},
        {"outer frame", {100, 30}, {16, 16}, {40, 14}, false, true, {}, {5, 8, 16, 16}, {45, 8, 40, 14}},
        {"manual, x centred", {100, 30}, {16, 16}, {}, false, false, QPoint(ui::kCentre, 2), {42, 2, 16, 16}, {}},
    };
    for (const Case& c : cases) {
        ui::IconButtonItems items;
        items.client = c.client;
        items.icon = c.icon;
        items.caption = c.caption;
        items.bPressed = c.bPressed;
        items.bOuterFrame = c.bOuterFrame;
        items.manualIcon = c.manualIcon;
        const ui::IconButtonLayout layout = ui::LayOutIconButton(items);
        EXPECT_EQ(layout.icon, c.iconAt) << c.what;
        EXPECT_EQ(layout.caption, c.captionAt) << c.what;
    }
}

TEST(IconButtonLayout, CornerMarkAndFocusRectangle)
{
    ui::IconButtonItems items;
    items.client = {100, 30};
    ui::IconButtonLayout layout = ui::LayOutIconButton(items);
    // The corner mark is eight rows shrinking from 8 pixels at (1, 1) to 1 pixel at (1, 8), a
    // triangle.
    ASSERT_EQ(layout.cornerMark.size(), 8u);
    EXPECT_EQ(layout.cornerMark.front(), QRect(1, 1, 8, 1));
    EXPECT_EQ(layout.cornerMark.back(), QRect(1, 8, 1, 1));
    // On a 100 x 30 client the focus rectangle is inset 3 on every side.
    EXPECT_EQ(layout.focus, QRect(3, 3, 94, 24));
    items.client = {40, 10};
    items.bPressed = true;
    layout = ui::LayOutIconButton(items);
    EXPECT_EQ(layout.cornerMark.front(), QRect(2, 2, 8, 1)) << "moves with the press";
    // The short side is 10, and a quarter of it is 2, so the rectangle is inset 2: 40 - 4 = 36 and
    // 10 - 4 = 6.
    EXPECT_EQ(layout.focus, QRect(2, 2, 36, 6)) << "a quarter of a side under 16";
}

TEST(IconButton, PaintsFrameMarkAndIcon)
{
    CIconButton button;
    button.resize(100, 30);
    QPixmap icon(16, 16);
    icon.fill(Qt::magenta);
    // A null icon is refused.
    EXPECT_FALSE(button.SetIcon(QIcon(), 16, 16));
    ASSERT_TRUE(button.SetIcon(QIcon(icon), 16, 16));
    button.m_bOuterFrame = true;
    button.m_bCornerMark = true;
    // A COLORREF holds red in its low byte, so 0x0000FF paints Qt::red.
    button.m_crCornerMark = 0x0000FF;
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black)) << "outer frame";
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red)) << "corner mark, inside the frame";
    EXPECT_NE(image.pixelColor(9, 9), QColor(Qt::red)) << "past the mark's diagonal";
    // The icon is centred at 42, shifted to 43 by the outer frame. Adding 8 samples its middle.
    EXPECT_EQ(image.pixelColor(43 + 8, 8 + 8), QColor(Qt::magenta)) << "the icon alone, centred inside the frame";
}

// A window with the container at (20, 30) of its client area, 100 x 80.
struct PageContainerFixture : testing::Test {
    PageContainerFixture()
    {
        window.resize(300, 200);
        // The container rectangle is in global coordinates, and page positions are read back
        // relative to the window.
        pages.m_rcContainer = QRect(window.mapToGlobal(QPoint(20, 30)), QSize(100, 80));
    }
    QWidget* AddPage(QSize size)
    {
        auto* page = new WidgetMessageRecorder(&window);
        page->resize(size);
        EXPECT_TRUE(pages.AddPage(page));
        return page;
    }
    QWidget window;
    CPageContainer pages;
};

TEST_F(PageContainerFixture, PlacesPagesOnTheContainer)
{
    EXPECT_EQ(AddPage({40, 20})->pos(), QPoint(20, 30));
    pages.m_bCentre = true;
    // Centred: 20 + (100 - 40) / 2 = 50 and 30 + (80 - 20) / 2 = 60.
    EXPECT_EQ(AddPage({40, 20})->pos(), QPoint(50, 60));
    EXPECT_EQ(AddPage({150, 100})->pos(), QPoint(20, 30)) << "never above or left of the container";
    EXPECT_FALSE(pages.AddPage(nullptr));
    EXPECT_EQ(pages.GetPageCount(), 3);
}

TEST_F(PageContainerFixture, ShowsOnePageAtATime)
{
    QWidget* first = AddPage({40, 20});
    QWidget* second = AddPage({40, 20});
    EXPECT_TRUE(pages.ShowPage(1));
    EXPECT_TRUE(first->isHidden());
    EXPECT_FALSE(second->isHidden());
    // -1 hides every page but leaves the current index at 1.
    EXPECT_TRUE(pages.ShowPage(-1));
    EXPECT_TRUE(first->isHidden());
    EXPECT_TRUE(second->isHidden());
    EXPECT_EQ(pages.GetCurrentPage(), 1) << "-1 keeps the current page";
    // Out-of-range indexes, 2 and -2, are refused and change nothing.
    EXPECT_FALSE(pages.ShowPage(2));
    EXPECT_FALSE(pages.ShowPage(-2));
    EXPECT_EQ(pages.GetCurrentPage(), 1);
}

TEST_F(PageContainerFixture, MessagesReachThePagesInOrder)
{
    auto* first = static_cast<WidgetMessageRecorder*>(AddPage({10, 10}));
    auto* second = static_cast<WidgetMessageRecorder*>(AddPage({10, 10}));
    // Pages are indexed from zero, so 1 reaches the second page. Indexes 2 and -1 reach none.
    pages.SendToPage(1, true, 0x8001, 1, 2);
    pages.SendToPage(2, true, 0x8001, 9, 9);
    pages.SendToPage(-1, false, 0x8001, 9, 9);
    pages.SendToAllPages(false, 0x8003, 4, 5);
    EXPECT_EQ(first->Received(), (std::vector<RecordedMessage>{{0x8003, 4, 5}}));
    EXPECT_EQ(second->Received(), (std::vector<RecordedMessage>{{0x8001, 1, 2}, {0x8003, 4, 5}}));
}

TEST(PageContainer, OwnedPagesGoWithTheContainerEvenIfOneWentBefore)
{
    QPointer<QWidget> kept = new QWidget;
    QPointer<QWidget> gone = new QWidget;
    {
        CPageContainer pages;
        pages.m_bOwnsPages = true;
        pages.AddPage(kept);
        pages.AddPage(gone);
        // One page is deleted while still registered. Leaving the scope must still delete the
        // other, as the QPointer check shows.
        delete gone.data();
    }
    EXPECT_TRUE(kept.isNull());
}

} // namespace
