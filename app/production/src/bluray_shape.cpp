#include "bluray_shape.h"

BlurayShape GetBlurayShape(int nCorrection, int nFrameWidth, int nFrameHeight)
{
    const int nScreenWidth = (nFrameHeight * 16 + 8) / 9;
    if (nCorrection == 2)
        return {nScreenWidth, nFrameHeight, nFrameWidth};
    // 4:3 of a 16:9 screen is three quarters of its width; the frame writer takes widths in fours.
    return {(nFrameHeight * 4 + 2) / 3, nFrameHeight, (nFrameWidth * 3 / 4 + 2) / 4 * 4};
}
