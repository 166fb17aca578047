/*
 * Picks the aspect code: correction 2 gives 3, correction 0 on a VCD or MPEG-1 target gives 1,
 * anything else 2.
 */
#include "mostrum/aspect_code.h"

#include "mostrum/mpeg_encoder.h"

int MpegAspectCode(int nCorrection, int nTargetFormat)
{
    if (nCorrection == 2)
        return 3;
    const bool bMpeg1 = nTargetFormat == MPEG_TARGET_VCD_STILL || nTargetFormat == MPEG_TARGET_VCD ||
                        nTargetFormat == MPEG_TARGET_MPEG1;
    return nCorrection == 0 && bMpeg1 ? 1 : 2;
}
