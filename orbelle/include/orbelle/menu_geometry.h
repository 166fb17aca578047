// The arithmetic that maps the 768 x 576 template frame onto the TV frame of an encoded menu, and the
// button lines of the subpicture control file. Pure functions.
#pragma once

#include "cximage/dib.h"

// The template frame shrunk into a w x h TV frame: with cropping d = 100 - the crop percent of it,
// the width rounded up to a multiple of 4, centred.
struct CMenuFrameGeometry {
    int nWidth = 768;  // W'
    int nHeight = 576; // H'
    int ox = 0;
    int oy = 0;

    // bCrop: cropping is on and the menu is being encoded.
    static CMenuFrameGeometry Make(int w, int h, bool bCrop, int nCropPercent);
    int X(int x) const;
    int Y(int y) const;
    int Width(int cx) const;
    int Height(int cy) const;
};

// The cropped size of a still or frame (trunc(d x w / 100), trunc(d x h / 100)), the width rounded up to
// a multiple of 4; w x h (width rounded up) without cropping.
void CroppedFrameSize(int w, int h, bool bCrop, int nCropPercent, int& nWidth, int& nHeight);

// One button of the control file: its rectangle in the TV frame and its neighbours (1-based names).
struct CSubpictureButton {
    int name = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int up = 0, down = 0, left = 0, right = 0;
};

// Button k of n with its scaled rectangle (X, Y, Wb, Hb); bPAL picks the bottom limit.
CSubpictureButton MakeSubpictureButton(int k, int n, int X, int Y, int Wb, int Hb, bool bPAL);
