// The three pan/zoom engines. CPanZoomExIPP is the one the album renderer and the photo editor use.
#pragma once

#include <memory>

#include "fadrix/panzoom.h"

// Composes one affine transform per frame (zoom about the frame's centre, then the turn, then the
// displacement) and draws the source through it with bilinear filtering in one warp.
class CPanZoomExGDIPlus : public CPanZoomEx {
public:
    CPanZoomExGDIPlus();
    ~CPanZoomExGDIPlus() override;

    // Takes the parameters and the source (box-filtered in place when bFilterBox is set) and renders
    // frame 0; without a source nothing is derived or drawn.
    void SetPanZoomExWorkParam(const _tagPanZoomWorkParamEx& param) override;
    // Frame 0 is the one rendered when the parameters were set; any other frame is rendered now.
    CxImage* StepIt(int k) override;
    using CPanZoomEx::StepIt;
    // Renders frame k into the output image; null without a source or with nFrames 0.
    virtual CxImage* CreateOutputXImage(int k);
    // Renders frame k into output (made nWidth x nHeight at 24 bits when it is not), leaving the
    // engine as it was, so that several threads may render frames of one engine at once. False where
    // CreateOutputXImage gives null.
    bool RenderFrame(int k, CxImage& output) const;
    // True when every frame is the same picture: nothing moves (frames of a still engine need
    // rendering once).
    bool IsStill() const;

    // The frame the picture is laid out on: the output plus the margin on every side.
    int DesiredWidth() const { return m_param.nWidth + 2 * Margin(); }
    int DesiredHeight() const { return m_param.nHeight + 2 * Margin(); }

protected:
    // Pixels around the output that the layout frame adds and the output leaves out.
    virtual int Margin() const { return 0; }

    double m_dZoomStep = 0;
    double m_dRotateStep = 0;
    double m_dBeginX = 0; // pixels of the layout frame
    double m_dBeginY = 0;
    double m_dStepX = 0; // pixels a frame
    double m_dStepY = 0;
    bool m_bZooming = false;
    bool m_bRotating = false;
    bool m_bMoving = false;
};

// The engine the system uses: the picture is laid out on a frame one pixel larger on every side, of
// which the output shows the middle, so the edge of the warp never shows.
class CPanZoomExIPP : public CPanZoomExGDIPlus {
public:
    CPanZoomExIPP();
    ~CPanZoomExIPP() override;

protected:
    int Margin() const override { return 1; }
};

// Builds each frame from resize, rotate and shift primitives. Nothing in the system constructs it.
class CPanZoomExIPPI : public CPanZoomEx {
public:
    CPanZoomExIPPI();
    ~CPanZoomExIPPI() override;

    void SetPanZoomExWorkParam(const _tagPanZoomWorkParamEx& param) override;
    // Always renders (a still engine returns its one fitted frame).
    CxImage* StepIt(int k) override;
    using CPanZoomEx::StepIt;
    void VerifyOutputXImageValid() override;
    // Sets the source and makes sure the images exist.
    virtual void SetOrgXImage(CxImage* image);

protected:
    enum Mode { kZoom = 1, kRotate = 2, kPan = 4 };

    CxImage* CreateOutputXImage_C(int k);
    // Each helper draws source into destination (re-created at w x h when its size differs) on the
    // background colour.
    void ResizeXImage_A(const CxImage& source, double fx, double fy, int w, int h, CxImage& destination, double xs,
                        double ys) const;
    void RotateXImage_A(const CxImage& source, double angle, int w, int h, CxImage& destination, double xs,
                        double ys) const;
    void ShiftXImage_A(const CxImage& source, int dx, int dy, int w, int h, CxImage& destination) const;
    void ZoomToDesiredSize(const CxImage& source, CxImage& destination, int w, int h) const;

    std::unique_ptr<CxImage> m_pScratch;
    int m_nMode = 0;
    double m_dBeginX = 0;
    double m_dBeginY = 0;
    double m_dStepX = 0;
    double m_dStepY = 0;
};
