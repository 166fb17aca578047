#include "work_shape.h"

WorkShape GetWorkShape(int nCorrection, bool bPAL, bool bVcdStill)
{
    const int nHeight = bPAL ? 576 : 480;
    if (nCorrection != 1 && nCorrection != 2)
        nCorrection = bVcdStill ? 0 : 1;
    if (nCorrection == 0)
        return {bVcdStill ? 704 : 720, nHeight, 1};
    if (nCorrection == 2)
        return {bPAL ? 1024 : 853, nHeight, 3};
    return {bPAL ? 768 : 640, nHeight, 2};
}
