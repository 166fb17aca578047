/*
 * Tests the status bar's pane geometry, first as plain functions and then on a QZNStatusBar inside
 * a QMainWindow, where controls added to panes must follow them through window resizes. The
 * fixture gives the bar three panes, the first one stretching. It processes events after showing,
 * so layout has run before each test.
 */
#include "ui/qzn_status_bar.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using ui::SBPS_CONTROL_FILLS;
using ui::SBPS_STRETCH;

TEST(StatusBarLayout, PanesAndTheirControls)
{
    const std::vector<ui::StatusPane> panes{{100, SBPS_STRETCH, 50}, {101, 0, 120}, {102, 0, 80}};
    // The stretching pane takes its own 50 plus those 144, so it is 194 wide. Each next pane
    // starts 2 after the previous one ends, at 196 and 318, and 318 + 80 = 398 leaves 2 at the
    // right edge. Panes are 20 high at y 2 in the 24-high bar.
    const ui::StatusBarBorders borders;
    // 50 + 120 + 80 and three spacings of 2 leave 400 - 256 = 144 for the stretching pane.
    EXPECT_EQ(ui::StatusPaneRects(panes, {400, 24}, borders),
              (std::vector<QRect>{{0, 2, 194, 20}, {196, 2, 120, 20}, {318, 2, 80, 20}}));
    EXPECT_EQ(ui::StatusPaneRects(panes, {200, 24}, borders)[0].width(), 50) << "never below its own width";
    // Without SBPS_CONTROL_FILLS the control is inset by 2 on each side of its pane; with it, the
    // control takes the whole pane.
    EXPECT_EQ(ui::PaneControlRect({196, 2, 120, 20}, 0, borders), QRect(198, 4, 116, 16));
    EXPECT_EQ(ui::PaneControlRect({196, 2, 120, 20}, SBPS_CONTROL_FILLS, borders), QRect(196, 2, 120, 20));
}

struct StatusBarFixture : testing::Test {
    StatusBarFixture()
    {
        bar = new QZNStatusBar;
        // setStatusBar gives the window ownership of the bar, so bar is only a plain pointer that
        // the window deletes.
        window.setStatusBar(bar);
        bar->SetIndicators({100, 101, 102});
        bar->SetPaneInfo(0, 100, SBPS_STRETCH, 50);
        bar->SetPaneInfo(1, 101, 0, 120);
        bar->SetPaneInfo(2, 102, 0, 80);
        window.resize(400, 300);
        window.show();
        QCoreApplication::processEvents();
    }
    QMainWindow window;
    QZNStatusBar* bar;
};

TEST_F(StatusBarFixture, ControlsStayInsideTheirPanesAfterAResize)
{
    auto* progress = new QProgressBar;
    auto* button = new QPushButton("Stop");
    ASSERT_EQ(bar->AddPaneControl(progress, 100, true), 1);
    ASSERT_EQ(bar->AddPaneControl(button, 102, false), 1);
    for (int nWidth : {400, 700, 300}) {
        window.resize(nWidth, 300);
        QCoreApplication::processEvents();
        ASSERT_EQ(bar->width(), nWidth);
        for (const auto& [control, nID] : {std::pair<QWidget*, UINT>{progress, 100}, {button, 102}}) {
            const QRect pane = bar->GetItemRect(bar->CommandToIndex(nID));
            EXPECT_TRUE(pane.adjusted(2, 2, -2, -2).contains(control->geometry()))
                << nWidth << ": " << nID << " at " << control->geometry().x() << "," << control->geometry().width();
            EXPECT_EQ(control->geometry(), ui::PaneControlRect(pane, 0, {}));
        }
        // The last pane ends at nWidth - 3 (397 at 400 wide), and the control's inset of 2 puts
        // its right edge at nWidth - 5.
        EXPECT_EQ(button->geometry().right(), nWidth - 5) << "the last pane keeps to the right edge";
    }
    // At 300 wide the stretching pane is 300 - 256 + 50 = 94, less the control's inset of 4.
    EXPECT_EQ(progress->width(), 300 - 256 + 50 - 4) << "the stretching pane carries its control along";
}

TEST_F(StatusBarFixture, RefusesASecondControlAndUnknownPanes)
{
    auto* first = new QPushButton(bar);
    auto* second = new QPushButton(bar);
    ASSERT_EQ(bar->AddPaneControl(first, 101, true), 1);
    const QRect placed = first->geometry();
    // A pane that already has a control, an unknown pane ID and a null control each return 0, and
    // none of these calls moves the control already placed.
    EXPECT_EQ(bar->AddPaneControl(second, 101, true), 0);
    EXPECT_EQ(bar->AddPaneControl(second, 999, true), 0);
    EXPECT_EQ(bar->AddPaneControl(nullptr, 102, true), 0);
    EXPECT_EQ(first->geometry(), placed);
}

} // namespace
