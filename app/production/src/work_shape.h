// The picture a photo is loaded at before it is fitted to the stream, and the aspect code the MPEG
// encoder is given, by the project's aspect-ratio correction option.
#pragma once

struct WorkShape {
    int nWidth, nHeight, nAspect;
};

// Mode 0 keeps square pixels (the stream's own width, 704 for a VCD still, 720 otherwise), 1 is 4:3
// and 2 is 16:9. Any other mode counts as 0 for a VCD still and as 1 elsewhere.
WorkShape GetWorkShape(int nCorrection, bool bPAL, bool bVcdStill);
