// The description of one pan/zoom motion and the named presets that fill it.
#pragma once

#include <cstdint>

class CxImage;

// Output frame, step count and the begin and end states (displacement, size, rotation) between which
// the pan/zoom engines interpolate. Copies are plain member-by-member copies.
struct _tagPanZoomWorkParamEx {
    int32_t nSize = 120;
    int32_t bFilterOrgImage = 1; // CPanZoomExIPPI: box-filter the source, nearest resize while rotating
    int32_t bMoving = 1;         // 0 after the None preset: one still frame
    int32_t bFilterBox = 1;      // CPanZoomExGDIPlus and CPanZoomExIPP: box-filter the source
    int32_t nWidth = 768;
    int32_t nHeight = 576;
    int32_t nFrames = 125;     // frame 0 shows the begin state, frame nFrames the end state
    int32_t clrBackground = 0; // 0x00BBGGRR, for output pixels the picture does not cover
    int32_t nReserved1 = 0;
    int32_t nReserved2 = 124;
    double dBeginX = 0;      // percent of the output width; positive moves the picture right
    double dBeginY = 0;      // percent of the output height; positive moves it down
    double dBeginZoom = 100; // percent; 100 stretches the source to the output frame
    double dBeginRotate = 0; // degrees, clockwise
    double dEndX = 0;
    double dEndY = 0;
    double dEndZoom = 100;
    double dEndRotate = 0;
    CxImage* pOrgXImage = nullptr; // the source picture; not owned
    int32_t nReserved3 = 0;
    int32_t nReserved4 = 0;
    int32_t nReserved5 = 0;
};

struct _tagPanZoomType_Preset {
    int32_t nID;     // key of the preset's fill routine
    char szName[56]; // display name
};
