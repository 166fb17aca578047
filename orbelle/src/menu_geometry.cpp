/*
 * Maps menu layout coordinates, given in a 768 by 576 space, onto a frame that may be cropped by a
 * percentage and centred, and builds subpicture button records whose navigation links chain the
 * buttons in order. Make fixes the frame size and offset once, and X, Y, Width and Height then
 * scale every coordinate through that one geometry.
 */
#include "orbelle/menu_geometry.h"

#include <algorithm>

namespace {

// Keeps (100 - nPercent) percent of n, truncated: n = 576 and nPercent = 10 give int(90 * 576 *
// 0.01) = 518.
int CropOf(int n, int nPercent)
{
    return int((100 - nPercent) * n * 0.01);
}

} // namespace

CMenuFrameGeometry CMenuFrameGeometry::Make(int w, int h, bool bCrop, int nCropPercent)
{
    CMenuFrameGeometry g;
    if (bCrop) {
        // The cropped width is rounded up to a multiple of 4 and the frame is centred in the full
        // size: w = 720, h = 576 at 10 percent give 648 by 518 with the offset at (36, 29).
        g.nWidth = (CropOf(w, nCropPercent) + 3) & ~3;
        g.nHeight = CropOf(h, nCropPercent);
        g.ox = (w - g.nWidth) / 2;
        g.oy = (h - g.nHeight) / 2;
    } else {
        g.nWidth = w;
        g.nHeight = h;
    }
    return g;
}

int CMenuFrameGeometry::X(int x) const
{
    // The offset is added after scaling: x = 384 on a 648-wide frame at ox = 36 gives 36 + 324 =
    // 360.
    return ox + int(x * nWidth * (1.0 / 768));
}

int CMenuFrameGeometry::Y(int y) const
{
    return oy + int(y * nHeight * (1.0 / 576));
}

int CMenuFrameGeometry::Width(int cx) const
{
    return int(double(cx) * nWidth / 768);
}

int CMenuFrameGeometry::Height(int cy) const
{
    return int(double(cy) * nHeight / 576);
}

void CroppedFrameSize(int w, int h, bool bCrop, int nCropPercent, int& nWidth, int& nHeight)
{
    nWidth = bCrop ? CropOf(w, nCropPercent) : w;
    nHeight = bCrop ? CropOf(h, nCropPercent) : h;
    // The width is rounded up to a multiple of 4 whether or not it was cropped, and the height is
    // not rounded.
    nWidth = (nWidth + 3) & ~3;
}

CSubpictureButton MakeSubpictureButton(int k, int n, int X, int Y, int Wb, int Hb, bool bPAL)
{
    CSubpictureButton b;
    // Button names and navigation targets are 1-based, while k is 0-based.
    b.name = k + 1;
    // The button box is the item grown by 2 pixels on each side and clamped to fixed limits; both
    // y edges are rounded down to even rows by clearing the lowest bit.
    b.x0 = std::max(X - 2, 4);
    b.y0 = std::max(Y - 2, 2) & ~1;
    b.x1 = std::min(X + Wb + 2, 716);
    b.y1 = std::min(Y + Hb + 2, bPAL ? 568 : 472) & ~1;
    // Buttons form one chain in which up and left go to the previous button and down and right go
    // to the next, while the ends point at themselves: k = 2 of n = 5 links to 2 and 4. A single
    // button takes this branch and links only to itself.
    if (k == 0) {
        b.up = b.left = 1;
        b.down = b.right = n == 1 ? 1 : 2;
    } else if (k == n - 1) {
        b.up = b.left = n - 1;
        b.down = b.right = n;
    } else {
        b.up = b.left = k;
        b.down = b.right = k + 2;
    }
    return b;
}
