/*
 * Chooses between a direct draw and a stretched copy by comparing the image's size with the
 * requested frame size.
 */
#include "draw_frame.h"

#include "cximage/ximage.h"

void DrawFrame(const CxImage& image, CxDrawContext& dc, int width, int height)
{
    if (static_cast<int>(image.GetWidth()) == width && static_cast<int>(image.GetHeight()) == height)
        image.Draw(dc);
    else
        image.Stretch(dc, 0, 0, width, height, SRCCOPY);
}
