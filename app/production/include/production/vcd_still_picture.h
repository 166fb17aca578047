// The pictures of a VCD still segment: a high-resolution still (704 wide) and a low-resolution one
// (352 wide) of each photo.
#pragma once

#include "cximage/dib.h"

class CDVDImage;
class CxImage;
struct PhotoDecode;

struct StillSize {
    bool operator==(const StillSize&) const = default;
    int nWidth, nHeight;
};

// The part of the 704 x H high-resolution still the photo covers: all of it, or with cropping on
// (100 - c) per cent of each side, the width rounded up to a multiple of 4. A cropping percent outside
// 0..25 counts as 10.
StillSize GetHiResStillTarget(bool bPAL, bool bCrop, int nCropPercent);

// The high-resolution still of a photo: laid out on the work picture (the aspect correction's, its
// pixels as wide as high) on the background colour, softened when asked, and resampled to the target,
// whose pixels are as wide as the work picture's width over 704 makes them. `pDecode` (when given)
// tells whether the photo's file could be read, and why not.
void MakeHiResStill(CDVDImage& photo, StillSize work, StillSize target, COLORREF clrBackground, bool bAntiFlicker,
                    CxImage& image, PhotoDecode* pDecode = nullptr);

// The box (mean) filter that softens the lines that flicker on a TV: 3 x 3, 5 x 5 from 1612 x 1209
// and 7 x 7 from 2304 x 1728 (either side), the picture's edges repeated beyond it. 24-bit pictures
// only; false for any other.
int GetAntiFlickerKernel(int nWidth, int nHeight);
bool AntiFlickerFilter(CxImage& image);
