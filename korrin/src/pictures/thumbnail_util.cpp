/*
 * Rotates a picture by a quarter, half or three-quarter turn, and works out where a w×h picture
 * sits in a box. FitThumbnail scales the picture to fit a W×H box, keeps its shape and centres it.
 * PlaceThumbnail starts from that fit, keeps a picture smaller than the target at its own size,
 * and then moves the result into the target's coordinates.
 */
#include "korrin/thumbnail_util.h"

#include "cximage/ximage.h"

#include <algorithm>

// Any angle other than 90, 180 or 270, 0 included, leaves the image as it is.
void RotateByAngle(CxImage& image, int nAngle)
{
    if (nAngle == 90)
        image.RotateRight();
    else if (nAngle == 180)
        image.Rotate180();
    else if (nAngle == 270)
        image.RotateLeft();
}

CxRect FitThumbnail(int w, int h, int W, int H)
{
    // A picture with no area gets an empty rectangle.
    if (w <= 0 || h <= 0)
        return {};
    int cx = 0, cy = 0;
    // For example, w=400, h=200 in a 160×120 box: cx=160 and cy=80, which fits, so
    // y=(120-80)/2=20, giving {0,20,160,100}.
    if (w > h) {
        cx = W;
        cy = int(double(h) / w * W);
        if (cy > H) {
            cy = H;
            cx = int(double(w) * H / h);
        }
    } else {
        cy = H;
        cx = int(double(w) / h * H);
        if (cx > W) {
            cx = W;
            cy = int(double(h) * W / w);
        }
    }
    // A sliver of a picture keeps one row or column, never none.
    cx = std::max(cx, 1);
    cy = std::max(cy, 1);
    const int x = (W - cx) / 2;
    const int y = (H - cy) / 2;
    return {x, y, x + cx, y + cy};
}

CxRect PlaceThumbnail(int w, int h, const CxRect& target)
{
    CxRect place = FitThumbnail(w, h, target.Width(), target.Height());
    // The picture is never enlarged. A 100×50 picture in a 160×120 target sits at (30,35).
    if (w < target.Width() && h < target.Height()) {
        const int ox = (target.Width() - w) / 2, oy = (target.Height() - h) / 2;
        place = {ox, oy, ox + w, oy + h};
    }
    // The place is counted from the target's corner, so it is shifted by the target's left and
    // top.
    return {target.left + place.left, target.top + place.top, target.left + place.right, target.top + place.bottom};
}
