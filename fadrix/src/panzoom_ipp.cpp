#include <cmath>

#include "affine.h"
#include "cximage/ximage.h"
#include "fadrix/panzoom_engines.h"

CPanZoomExIPP::CPanZoomExIPP() = default;

CPanZoomExIPP::~CPanZoomExIPP() = default;

void CPanZoomExIPP::SetPanZoomExWorkParam(const _tagPanZoomWorkParamEx& param)
{
    m_param = param;
    m_pOrgXImage = param.pOrgXImage;
    if (m_pOrgXImage == nullptr)
        return;
    if (m_param.bFilterBox)
        FilterBoxXImage(*m_pOrgXImage);
    DeriveSteps(DesiredWidth(), DesiredHeight());
    VerifyOutputXImageValid();
    CreateOutputXImage(0);
}

CxImage* CPanZoomExIPP::CreateOutputXImage(int k)
{
    if (!HasFrames())
        return nullptr;
    VerifyOutputXImageValid();
    const CxImage& source = *m_pOrgXImage;
    if (!m_pOutXImage || !source.IsValid() || source.GetBpp() != 24)
        return nullptr;
    // The picture is laid out on a frame with a margin of one pixel on every side; the output is its
    // middle, so the margin's edge never shows.
    const double w = DesiredWidth();
    const double h = DesiredHeight();
    const FrameTransform f = TransformOf(k);
    // Memory coordinates: rows lie bottom-up, so y grows upwards on screen and the displacement's y
    // is negated.
    Affine m = Affine::Scale(f.zoom * w / source.GetWidth(), f.zoom * h / source.GetHeight());
    m.Then(Affine::Translate((1 - f.zoom) * w / 2, (1 - f.zoom) * h / 2));
    if (m_bRotating || std::fabs(m_param.dBeginRotate) > 1e-6) {
        m.Then(Affine::Translate(-w / 2, -h / 2));
        m.Then(Affine::Rotate(f.angle));
        m.Then(Affine::Translate(w / 2, h / 2));
    }
    m.Then(Affine::Translate(f.x, -f.y));
    m.Then(Affine::Translate(-1, -1));
    WarpOnto(source, *m_pOutXImage, m, static_cast<uint32_t>(m_param.clrBackground));
    return m_pOutXImage.get();
}
