/*
 * Chooses the work picture's width, height and aspect code from the correction option, the TV
 * system and the target format.
 */
#include "work_shape.h"

#include "mostrum/aspect_code.h"
#include "mostrum/mpeg_encoder.h"

WorkShape GetWorkShape(int nCorrection, bool bPAL, int nTargetFormat)
{
    const bool bVcdStill = nTargetFormat == MPEG_TARGET_VCD_STILL;
    const int nHeight = bPAL ? 576 : 480;
    if (nCorrection < 0 || nCorrection > 2)
        nCorrection = bVcdStill ? 0 : 1;
    // A DVD or SVCD stream flags correction 0's square pixels as 4:3 (MpegAspectCode).
    const int nAspect = MpegAspectCode(nCorrection, nTargetFormat);
    if (nCorrection == 0)
        return {bVcdStill ? 704 : 720, nHeight, nAspect};
    if (nCorrection == 2)
        return {bPAL ? 1024 : 853, nHeight, nAspect};
    return {bPAL ? 768 : 640, nHeight, nAspect};
}
