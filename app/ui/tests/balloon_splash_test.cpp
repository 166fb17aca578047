/*
 * Tests the balloon tip's layout arithmetic and hover behaviour, and the splash window's
 * single-instance and first-click rules. The balloon tests feed synthetic mouse events straight
 * into FilterMouseMessage and use QTRY macros to wait out the delay timer. The splash test clicks
 * the main window through QTest.
 */
#include "ui/balloon_layout.h"
#include "ui/balloon_tip.h"
#include "ui/gdi_geometry.h"
#include "ui/splash_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(BalloonLayout, PaddingIconAndPointer)
{
    // Text 100 × 15 gives a body padded by 12 pixels across and 10 down. A 25-pixel pointer hangs
    // below, its tip at (112, 50).
    const ui::BalloonLayout plain = ui::LayOutBalloon({100, 15}, {});
    EXPECT_EQ(plain.body, QRect(0, 0, 124, 35)) << "exactly the padded text";
    EXPECT_EQ(plain.textOrigin, QPoint(12, 10));
    EXPECT_TRUE(plain.icon.isEmpty());
    EXPECT_EQ(plain.window, QSize(124, 60));
    EXPECT_EQ(plain.pointer, QPolygon({QPoint(112, 25), QPoint(112, 50), QPoint(87, 25)}));
    // The tip lands on the point: 500 − 112 = 388, 400 − 50 = 350.
    EXPECT_EQ(ui::BalloonWindowPos({500, 400}, plain), QPoint(388, 350)) << "the pointer's tip on the point";

    const ui::BalloonLayout withIcon = ui::LayOutBalloon({100, 15}, {32, 32});
    // A 32-pixel icon plus a 5-pixel gap pushes the text 37 pixels right and widens the body from
    // 124 to 161.
    EXPECT_EQ(withIcon.textOrigin.x() - plain.textOrigin.x(), 37);
    EXPECT_EQ(withIcon.icon, QRect(12, 10, 32, 32));
    EXPECT_EQ(withIcon.body, QRect(0, 0, 161, 35));
    // A 48-pixel icon makes the body 48 tall, taller than the padded text.
    EXPECT_EQ(ui::LayOutBalloon({100, 15}, {32, 48}).body.height(), 48) << "at least the icon's height";
}

// A dialog with two registered controls and one without a tip, shown offscreen.
struct BalloonFixture : testing::Test {
    BalloonFixture()
    {
        // With the dialog at (100, 100), tool covers screen x 100–199, other 200–299 and plain
        // 300–399, all at y 100–199.
        dialog.setGeometry(100, 100, 300, 100);
        tool.setGeometry(0, 0, 100, 100);
        other.setGeometry(100, 0, 100, 100);
        plain.setGeometry(200, 0, 100, 100);
        dialog.show();
        balloon.Create(&dialog);
        // A short delay keeps the timed waits quick.
        balloon.m_nDelay = 20;
        QPixmap icon(32, 32);
        icon.fill(Qt::red);
        balloon.AddTool(&tool, "first", {});
        // Re-registering replaces the text and icon, so tool's tip shows the red icon.
        balloon.AddTool(&tool, "Tip", icon); // the last registration counts
        balloon.AddTool(&other, "Tip", {});
    }
    void Move(QPoint global)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        balloon.FilterMouseMessage(move);
    }
    // The leftmost pixel of the text colour on the text's middle row, left of which is only frame.
    int TextLeft()
    {
        const QImage image = balloon.grab().toImage();
        // The text starts at y 10, so its middle row lies half a font height below that.
        const int y = 10 + QFontMetrics(QApplication::font()).height() / 2;
        for (int x = 5; x < image.width(); ++x)
            if (image.pixelColor(x, y) == balloon.palette().color(QPalette::ToolTipText))
                return x;
        return -1;
    }

    QWidget dialog;
    QWidget tool{&dialog};
    QWidget other{&dialog};
    QWidget plain{&dialog};
    CBalloonTip balloon;
};

TEST_F(BalloonFixture, RestingOnAToolShowsItsPointerAtTheCursor)
{
    Move({150, 150});
    EXPECT_FALSE(balloon.isVisible()) << "not before the delay";
    QTRY_VERIFY_WITH_TIMEOUT(balloon.isVisible(), 2000);
    // The window sits so that its pointer tip, 12 pixels from the right and 10 from the bottom, is
    // on the cursor.
    EXPECT_EQ(balloon.pos(), QPoint(150 - balloon.width() + 12, 150 - balloon.height() + 10));
    // Below the 25-pixel pointer, the body is at least the 32-pixel icon's height.
    EXPECT_GE(balloon.height() - 25, 32);
    const int nWithIcon = TextLeft();

    Move({250, 150});
    // The balloon stays up while the cursor crosses to another tool; the position changes only
    // after the new delay.
    EXPECT_TRUE(balloon.isVisible()) << "onto another tool: the delay starts again";
    QTRY_COMPARE_WITH_TIMEOUT(balloon.pos(), QPoint(250 - balloon.width() + 12, 150 - balloon.height() + 10), 2000);
    EXPECT_EQ(nWithIcon - TextLeft(), 37) << "the text starts 37 pixels further right beside a 32 x 32 icon";
}

TEST_F(BalloonFixture, LeavingAToolOrPressingAButtonHidesIt)
{
    Move({150, 150});
    // Moving onto plain, which has no tip, before the delay cancels the pending show.
    Move({350, 150});
    // 60 ms outlasts the 20 ms delay, so a pending show would have happened.
    QTest::qWait(60);
    EXPECT_FALSE(balloon.isVisible()) << "left before the delay";

    Move({151, 150});
    QTRY_VERIFY_WITH_TIMEOUT(balloon.isVisible(), 2000);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(), QPointF(151, 150), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // A press hides the balloon at once, without waiting for a timer.
    balloon.FilterMouseMessage(press);
    EXPECT_FALSE(balloon.isVisible());
}

// Records the presses that reach it.
class PressCounter : public QWidget {
public:
    int n = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++n; }
};

TEST(SplashWindow, OneAtATimeAndTheFirstPressHidesItUnseen)
{
    PressCounter main;
    main.resize(200, 200);
    main.show();
    QPixmap bitmap(64, 48);
    bitmap.fill(Qt::blue);

    // Splashes are disabled, so nothing is created.
    CSplashWindow::ShowSplash(&main, bitmap);
    EXPECT_EQ(CSplashWindow::GetSplash(), nullptr) << "not enabled yet";
    CSplashWindow::EnableSplash(true);
    CSplashWindow::ShowSplash(&main, QPixmap());
    EXPECT_EQ(CSplashWindow::GetSplash(), nullptr) << "no picture, no splash";
    CSplashWindow::ShowSplash(&main, bitmap);
    CSplashWindow* pSplash = CSplashWindow::GetSplash();
    ASSERT_NE(pSplash, nullptr);
    CSplashWindow::ShowSplash(&main, bitmap);
    EXPECT_EQ(CSplashWindow::GetSplash(), pSplash) << "showing twice makes one window";
    EXPECT_EQ(pSplash->size(), QSize(64, 48));
    // The window shows the blue bitmap; in COLORREF byte order blue is 0xFF0000.
    EXPECT_EQ(ui::ToColorRef(pSplash->grab().toImage().pixelColor(10, 10)), 0xFF0000u);

    QTest::mouseClick(&main, Qt::RightButton);
    EXPECT_EQ(CSplashWindow::GetSplash(), nullptr);
    // The click that hides the splash is consumed; the next one reaches the main window.
    EXPECT_EQ(main.n, 0) << "the click that hides the splash reaches no window";
    QTest::mouseClick(&main, Qt::RightButton);
    EXPECT_EQ(main.n, 1);
    // Disables splashes again so later tests start from the disabled state.
    CSplashWindow::EnableSplash(false);
}

} // namespace
