// The video window's geometry, and that its painting follows it.
#include "ui/video_window.h"

#include <gtest/gtest.h>

TEST(VideoWindow, FramesAreLetterboxedAndTheFallbackIsFourByThreeCentred)
{
    // 1920x1080 scaled to 400 wide is 225 high and sits (300-225)/2 = 37 rows down; 480x640 scaled
    // to 300 high is 225 wide and sits at x 10 + 87 = 97; an empty frame or an empty destination
    // gives an empty rectangle.
    struct Case {
        QSize frame;
        QRect dest;
        QRect expected;
    } const letterbox[] = {
        {{720, 576}, {0, 0, 720, 576}, {0, 0, 720, 576}},
        {{1920, 1080}, {0, 0, 400, 300}, {0, 37, 400, 225}},  // bars above and below
        {{480, 640}, {10, 10, 400, 300}, {97, 10, 225, 300}}, // bars left and right
        {{0, 0}, {0, 0, 400, 300}, {}},
        {{720, 576}, {}, {}},
    };
    for (const Case& c : letterbox)
        EXPECT_EQ(ui::LetterboxRect(c.frame, c.dest), c.expected) << c.frame.width() << "x" << c.frame.height();

    // The fallback is 4:3 at the client's width, centred vertically: 640 wide gives 480 high, so a
    // 600-high client puts it at y 60 and a 400-high one at y -40.
    struct Fallback {
        QSize client;
        QRect expected;
    } const fallback[] = {
        {{638, 600}, {0, 60, 640, 480}}, // the width rounded up to a multiple of 4
        {{640, 400}, {0, -40, 640, 480}},
        {{400, 300}, {0, 0, 400, 300}},
    };
    for (const Fallback& c : fallback)
        EXPECT_EQ(ui::FallbackVideoRect(c.client), c.expected) << c.client.width();
}

// The square frame is letterboxed into the middle 100x100 of the 200x100 window; resizing to the
// left 100x100 moves it there, and the right half turns black.
TEST(VideoWindow, PaintsTheFrameInsideBlackBars)
{
    CVideoWindow window;
    window.resize(200, 100);
    QImage frame(40, 40, QImage::Format_RGB32);
    frame.fill(Qt::red);
    window.SetFrame(frame);
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(20, 50), QColor(Qt::black)) << "a bar beside the square frame";

    window.ResizeVideoWindow({0, 0, 100, 100});
    const QImage moved = window.grab().toImage();
    EXPECT_EQ(moved.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(moved.pixelColor(150, 50), QColor(Qt::black));
}
