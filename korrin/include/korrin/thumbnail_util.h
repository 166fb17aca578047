// What the photo list's thumbnails and the disc menu's thumbnails share: a photo turned by its
// rotation, and a thumbnail fitted into a box.
#pragma once

#include "cximage/dib.h"

class CxImage;

// Turns by a photo's rotation: 90 clockwise, 180, 270 counter-clockwise; any other value not at all.
void RotateByAngle(CxImage& image, int nAngle);

// Where a w x h thumbnail goes inside a W x H box, proportions kept (sizes truncated) and centred
// (offsets halved with truncation): a landscape one (w > h) by the box's width unless that makes it too
// high, any other by the box's height unless that makes it too wide; never thinner than a pixel. Empty
// for an empty thumbnail.
CxRect FitThumbnail(int w, int h, int W, int H);

// Where a w x h thumbnail is drawn in the target rectangle: at its own size and centred when it is
// smaller in both directions, else as FitThumbnail places it. Absolute coordinates.
CxRect PlaceThumbnail(int w, int h, const CxRect& target);
