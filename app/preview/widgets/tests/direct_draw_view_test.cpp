#include "preview/direct_draw_view.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstdint>

namespace {

// A 2 x 2 bottom-up 24-bit bitmap: the bottom row (first in memory) red, blue; the top row green, white.
struct SmallDib {
    std::array<uint8_t, 16> bits = {0, 0,   255, 255, 0,   0,   0, 0, // bottom row, padded to 8 bytes
                                    0, 255, 0,   255, 255, 255, 0, 0};
    CxBitmap Bitmap() const { return {bits.data(), 2, 2, 8, 24, false}; }
};

// Smooth stretching blends a little of the neighbours in.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 16 && std::abs(a.green() - b.green()) <= 16 &&
           std::abs(a.blue() - b.blue()) <= 16;
}

TEST(DirectDrawView, CreateNeedsAWindowAndTakesItsSizeForZero)
{
    CDirectDrawView view;
    EXPECT_EQ(view.Create(nullptr, 10, 10), E_FAIL);
    EXPECT_FALSE(view.IsReady());
    EXPECT_EQ(view.Present(), E_FAIL) << "nothing to present";

    QWidget window;
    window.resize(64, 48);
    EXPECT_EQ(view.Create(&window, 0, 0), S_OK);
    EXPECT_TRUE(view.IsReady());
    EXPECT_EQ(view.GetOffscreenSize(), QSize(64, 48));
    EXPECT_EQ(view.Create(&window, 20, 0), S_OK);
    EXPECT_EQ(view.GetOffscreenSize(), QSize(20, 48));
    view.Release();
    EXPECT_FALSE(view.IsReady());
    EXPECT_EQ(view.GetOffscreenDC(), nullptr);
}

TEST(DirectDrawView, FramesGoIntoTheOffscreenImageAndArePresentedStretched)
{
    QWidget window;
    window.resize(40, 40);
    CDirectDrawView view;
    ASSERT_EQ(view.Create(&window, 4, 4), S_OK);
    const SmallDib dib;
    QImage painted(40, 40, QImage::Format_RGB32);
    QPainter none(&painted);
    EXPECT_FALSE(view.PaintPrimary(none)) << "nothing presented yet";
    none.end();

    // 1:1 at (2, 2), then stretched over the left half; the top row of the picture is its last in memory.
    view.DrawFrame({2, 2, 4, 4}, {0, 0, 2, 2}, dib.Bitmap());
    view.DrawFrame({0, 0, 2, 4}, {0, 0, 1, 2}, dib.Bitmap());
    ASSERT_EQ(view.Present(), S_OK);
    const QImage shown = view.GetPrimary();
    ASSERT_EQ(shown.size(), QSize(4, 4));
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(3, 2), QColor(255, 255, 255));
    EXPECT_EQ(shown.pixelColor(2, 3), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(0, 255, 0)) << "the stretched column: green above";
    EXPECT_EQ(shown.pixelColor(1, 3), QColor(255, 0, 0)) << "red below";
    EXPECT_EQ(shown.pixelColor(3, 0), QColor(0, 0, 0)) << "the rest as created";

    // The whole client area shows the offscreen image, 10 times as large.
    QPainter painter(&painted);
    EXPECT_TRUE(view.PaintPrimary(painter));
    painter.end();
    EXPECT_TRUE(Near(painted.pixelColor(35, 25), QColor(255, 255, 255)));
    EXPECT_TRUE(Near(painted.pixelColor(25, 35), QColor(255, 0, 0)));

    // A part of it over a part of the window.
    ASSERT_EQ(view.BltToPrimary(QRect(0, 0, 20, 20), QRect(2, 2, 2, 2)), S_OK);
    painted.fill(Qt::black);
    painter.begin(&painted);
    view.PaintPrimary(painter);
    painter.end();
    EXPECT_TRUE(Near(painted.pixelColor(2, 2), QColor(0, 255, 0)));
    EXPECT_TRUE(Near(painted.pixelColor(15, 15), QColor(0, 0, 255)));
    EXPECT_EQ(painted.pixelColor(30, 30), QColor(0, 0, 0)) << "outside the target";
}

} // namespace
