/*
 * Renders frames of a pan, zoom and rotation animation by building one affine map from the 24-bit
 * source onto the output and warping through it. Setting the parameters stores them, may
 * box-filter the source in place, turns begin and end values into per-frame steps and renders
 * frame 0. StepIt then renders frame k onto the same output. Each map is composed on a y-down
 * screen and flipped into both images' bottom-up rows.
 */
#include <cmath>

#include "affine.h"
#include "cximage/ximage.h"
#include "fadrix/panzoom_engines.h"

namespace {

constexpr double kEpsilon = 1e-6;

// Turns top-down row coordinates of a picture of the given height into memory rows and back (rows
// lie bottom-up in memory; pixel centres sit on whole numbers).
Affine FlipRows(int height)
{
    // Row y goes to height - 1 - y: for height 4, rows 0 and 3 swap, as do 1 and 2, so the map is
    // its own inverse.
    return {{{1, 0, 0}, {0, -1, static_cast<double>(height - 1)}}};
}

} // namespace

CPanZoomExGDIPlus::CPanZoomExGDIPlus() = default;

CPanZoomExGDIPlus::~CPanZoomExGDIPlus() = default;

void CPanZoomExGDIPlus::SetPanZoomExWorkParam(const _tagPanZoomWorkParamEx& param)
{
    m_param = param;
    m_pOrgXImage = param.pOrgXImage;
    if (m_pOrgXImage == nullptr)
        return;
    if (m_param.bFilterBox)
        FilterBoxXImage(*m_pOrgXImage);
    DeriveSteps(m_param.nWidth, m_param.nHeight);
    VerifyOutputXImageValid();
    CreateOutputXImage(0);
}

void CPanZoomExGDIPlus::DeriveSteps(int width, int height)
{
    m_bZooming = m_bRotating = m_bMoving = false;
    const int n = m_param.nFrames;
    if (n == 0)
        return;
    m_dZoomStep = (m_param.dEndZoom - m_param.dBeginZoom) / n;
    m_dRotateStep = (m_param.dEndRotate - m_param.dBeginRotate) / n;
    // Displacements are percentages of the frame: width 800 with dBeginX -12.5 and dEndX 12.5 over
    // 20 frames gives a begin of -100 and a step of 10 pixels.
    m_dBeginX = width * m_param.dBeginX / 100;
    m_dBeginY = height * m_param.dBeginY / 100;
    m_dStepX = (width * m_param.dEndX / 100 - m_dBeginX) / n;
    m_dStepY = (height * m_param.dEndY / 100 - m_dBeginY) / n;
    m_bZooming = std::fabs(m_dZoomStep) > kEpsilon;
    m_bRotating = std::fabs(m_dRotateStep) > kEpsilon;
    m_bMoving = std::fabs(m_dStepX) > kEpsilon || std::fabs(m_dStepY) > kEpsilon;
}

CPanZoomExGDIPlus::FrameTransform CPanZoomExGDIPlus::TransformOf(int k) const
{
    // Zoom is a percentage: begin 100, step 1.5 and k 20 give 130, a factor of 1.3.
    return {(m_param.dBeginZoom + k * m_dZoomStep) * 0.01, m_param.dBeginRotate + k * m_dRotateStep,
            m_dBeginX + k * m_dStepX, m_dBeginY + k * m_dStepY};
}

CxImage* CPanZoomExGDIPlus::StepIt(int k)
{
    if (k == 0)
        return m_pOutXImage.get();
    return CreateOutputXImage(k);
}

CxImage* CPanZoomExGDIPlus::CreateOutputXImage(int k)
{
    if (!HasFrames())
        return nullptr;
    VerifyOutputXImageValid();
    const CxImage& source = *m_pOrgXImage;
    if (!m_pOutXImage || !source.IsValid() || source.GetBpp() != 24)
        return nullptr;
    const int w = m_param.nWidth;
    const int h = m_param.nHeight;
    const FrameTransform f = TransformOf(k);
    // Composed in screen coordinates (y down), then conjugated into memory rows.
    Affine screen = Affine::Scale(f.zoom * w / source.GetWidth(), f.zoom * h / source.GetHeight());
    // Centres the zoomed picture: zoom 1.2 on w 800 shifts it by -80, so it spans -80 to 880.
    screen.Then(Affine::Translate((1 - f.zoom) * w / 2, (1 - f.zoom) * h / 2));
    // A constant non-zero angle has no step, so the start angle is tested too.
    if (m_bRotating || std::fabs(m_param.dBeginRotate) > kEpsilon) {
        screen.Then(Affine::Translate(-w / 2.0, -h / 2.0));
        // Clockwise on a y-down screen: x' = x cos a - y sin a, y' = x sin a + y cos a.
        Affine turn = Affine::Rotate(f.angle);
        std::swap(turn.c[0][1], turn.c[1][0]);
        screen.Then(turn);
        screen.Then(Affine::Translate(w / 2.0, h / 2.0));
    }
    if (std::fabs(f.x) > kEpsilon || std::fabs(f.y) > kEpsilon)
        screen.Then(Affine::Translate(f.x, f.y));
    Affine memory = FlipRows(static_cast<int>(source.GetHeight()));
    memory.Then(screen);
    memory.Then(FlipRows(h));
    WarpOnto(source, *m_pOutXImage, memory, static_cast<uint32_t>(m_param.clrBackground));
    return m_pOutXImage.get();
}
