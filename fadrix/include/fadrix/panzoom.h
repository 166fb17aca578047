// Pan/zoom engines: one source picture and one _tagPanZoomWorkParamEx in, the frames 0 to nFrames of
// the photo's motion out; frame k shows the picture displaced, scaled and turned by the values
// interpolated linearly between the begin and the end state. Frames beyond nFrames continue the
// motion. Every image an engine returns is its own and stays valid until it renders again.
#pragma once

#include <memory>

#include "fadrix/panzoom_param.h"

class CxDrawContext;

class CPanZoomEx {
public:
    CPanZoomEx();
    CPanZoomEx(const CPanZoomEx&) = delete;
    CPanZoomEx& operator=(const CPanZoomEx&) = delete;
    virtual ~CPanZoomEx();

    // Takes the parameters and their source picture (not owned; it must outlive the rendering).
    virtual void SetPanZoomExWorkParam(const _tagPanZoomWorkParamEx& param) = 0;
    // Renders frame k and draws it at (0, 0), stretched into (0, 0, width, height) when its size
    // differs from that.
    virtual CxImage* StepIt(int k, CxDrawContext& dc, int width, int height);
    // Renders frame k and draws it at (0, 0) in its own size.
    virtual CxImage* StepIt(int k, CxDrawContext& dc);
    // The current output image.
    virtual CxImage* StepIt();
    // The image of frame k, or null when there is nothing to render.
    virtual CxImage* StepIt(int k) = 0;
    // Creates the output image, or re-creates it when it is not nWidth x nHeight at 24 bits.
    virtual void VerifyOutputXImageValid();

    // Box-blurs a 24-bit picture in place: a 7 x 7 mask for pictures of at least 2304 x 1728 in either
    // direction, 5 x 5 from 1612 x 1209, else 3 x 3, with replicated borders.
    static void FilterBoxXImage(CxImage& image);

    // --- The named presets ---
    static int GetPanZoomType_PresetCount();
    // The preset at index modulo the count.
    static const _tagPanZoomType_Preset* GetPanZoomType_Preset(int index);
    // Fills the begin and end states of the preset at index modulo the count; moves is 0 for the None
    // preset, else 1. Returns 1.
    static int GetPanZoomType_PresetValue(int index, int& moves, _tagPanZoomWorkParamEx& param);
    // Fills the states of the preset with this nID; an unknown id gets the None values and returns 0.
    static int GetPanZoomType_PresetValue(int id, _tagPanZoomWorkParamEx& param);
    // A random preset other than None and other than the previous random pick of this process.
    static int GetRandomPanZoom_PresetValue(int& index, _tagPanZoomWorkParamEx& param);

protected:
    _tagPanZoomWorkParamEx m_param;
    CxImage* m_pOrgXImage = nullptr;
    std::unique_ptr<CxImage> m_pOutXImage;
};
