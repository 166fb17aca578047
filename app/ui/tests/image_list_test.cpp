/*
 * Tests the image list, which cuts a strip into equal cells and makes one mask colour transparent.
 */
#include "ui/image_list.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A 3-image strip, 4 x 3 each and 2 pixels left over: red, then green with a white pixel, then blue.
QImage Strip()
{
    QImage strip(14, 3, QImage::Format_RGB32);
    QPainter painter(&strip);
    painter.fillRect(0, 0, 4, 3, Qt::red);
    painter.fillRect(4, 0, 4, 3, Qt::green);
    painter.fillRect(8, 0, 6, 3, Qt::blue);
    painter.end();
    strip.setPixelColor(5, 1, Qt::white);
    return strip;
}

// The strip is 14 wide and the cells 4, so 14/4 gives 3 images and 2 pixels are dropped. Each Add
// returns the index its first image gets.
TEST(ImageList, AddsOneImagePerWidthAndClearsOnlyTheMaskColour)
{
    CImageList list;
    list.Create({4, 3}, QColor(Qt::white));
    EXPECT_EQ(list.Add(Strip()), 0);
    ASSERT_EQ(list.GetImageCount(), 3) << "the 2-pixel rest is left out";
    EXPECT_EQ(list.Add(Strip()), 3) << "the index of the first image added";
    const QImage green = list.GetImage(1);
    EXPECT_EQ(green.size(), QSize(4, 3));
    // Pixel (1, 1) of image 1 is the strip's white pixel at (5, 1).
    EXPECT_EQ(green.pixelColor(1, 1).alpha(), 0) << "white is transparent";
    EXPECT_EQ(green.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(list.GetImage(2).pixelColor(3, 2), QColor(Qt::blue));
    EXPECT_TRUE(list.GetImage(6).isNull());
    EXPECT_TRUE(list.GetImage(-1).isNull());

    // Creating again with 5 x 5 cells empties the list. The 3-pixel-high strip then yields no
    // cell, so Add returns -1.
    list.Create({5, 5});
    EXPECT_EQ(list.GetImageCount(), 0) << "made again empty";
    EXPECT_EQ(list.Add(Strip()), -1) << "lower than an image";
    EXPECT_EQ(list.Add(QImage()), -1);
}

} // namespace
