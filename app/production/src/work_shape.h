// The picture a photo is laid out on before it is fitted to the stream, and the aspect code the MPEG
// encoder is given, by the project's aspect-ratio correction option.
#pragma once

struct WorkShape {
    int nWidth, nHeight, nAspect;
};

// Correction 0 lays the photo out on the stream's own width (704 for a VCD still, 720 otherwise) with
// square pixels, 1 on a 4:3 picture and 2 on a 16:9 one; the height is the stream's. A correction
// outside 0..2 counts as 0 for a VCD still and as 1 elsewhere. nTargetFormat is the encoder's
// (MPEG_TARGET_DVD, MPEG_TARGET_SVCD or MPEG_TARGET_VCD_STILL); the aspect code is MpegAspectCode's.
WorkShape GetWorkShape(int nCorrection, bool bPAL, int nTargetFormat);
