// The two warping pan/zoom engines: the GDI+ one and the IPP one, which differ only in the margin.
#include <cmath>

#include "affine.h"
#include "cximage/ximage.h"
#include "fadrix/panzoom_engines.h"

namespace {

constexpr double kEpsilon = 1e-6;

} // namespace

CPanZoomExGDIPlus::CPanZoomExGDIPlus() = default;

CPanZoomExGDIPlus::~CPanZoomExGDIPlus() = default;

CPanZoomExIPP::CPanZoomExIPP() = default;

CPanZoomExIPP::~CPanZoomExIPP() = default;

void CPanZoomExGDIPlus::SetPanZoomExWorkParam(const _tagPanZoomWorkParamEx& param)
{
    m_param = param;
    m_pOrgXImage = param.pOrgXImage;
    if (m_pOrgXImage == nullptr)
        return;
    if (m_param.bFilterBox)
        FilterBoxXImage(*m_pOrgXImage);
    m_bZooming = m_bRotating = m_bMoving = false;
    const int n = m_param.nFrames;
    if (n != 0) {
        const double w = DesiredWidth();
        const double h = DesiredHeight();
        m_dZoomStep = (m_param.dEndZoom - m_param.dBeginZoom) / n;
        m_dRotateStep = (m_param.dEndRotate - m_param.dBeginRotate) / n;
        m_dBeginX = w * m_param.dBeginX / 100;
        m_dBeginY = h * m_param.dBeginY / 100;
        m_dStepX = (w * m_param.dEndX / 100 - m_dBeginX) / n;
        m_dStepY = (h * m_param.dEndY / 100 - m_dBeginY) / n;
        m_bZooming = std::fabs(m_dZoomStep) > kEpsilon;
        m_bRotating = std::fabs(m_dRotateStep) > kEpsilon;
        m_bMoving = std::fabs(m_dStepX) > kEpsilon || std::fabs(m_dStepY) > kEpsilon;
    }
    VerifyOutputXImageValid();
    CreateOutputXImage(0);
}

CxImage* CPanZoomExGDIPlus::StepIt(int k)
{
    if (k == 0)
        return m_pOutXImage.get();
    return CreateOutputXImage(k);
}

CxImage* CPanZoomExGDIPlus::CreateOutputXImage(int k)
{
    if (m_pOrgXImage == nullptr || m_param.nFrames == 0)
        return nullptr;
    VerifyOutputXImageValid();
    const CxImage& source = *m_pOrgXImage;
    if (!m_pOutXImage || !source.IsValid() || source.GetBpp() != 24)
        return nullptr;
    const double w = DesiredWidth();
    const double h = DesiredHeight();
    const double zoom = (m_param.dBeginZoom + k * m_dZoomStep) * 0.01;
    // Composed in memory coordinates: rows lie bottom-up, so y grows upwards on screen, the
    // displacement's y is negated and the rotation rows turn clockwise on screen.
    Affine m = Affine::Scale(zoom * w / source.GetWidth(), zoom * h / source.GetHeight());
    m.Then(Affine::Translate((1 - zoom) * w / 2, (1 - zoom) * h / 2));
    if (m_bRotating || std::fabs(m_param.dBeginRotate) > kEpsilon) {
        m.Then(Affine::Translate(-w / 2, -h / 2));
        m.Then(Affine::Rotate(m_param.dBeginRotate + k * m_dRotateStep));
        m.Then(Affine::Translate(w / 2, h / 2));
    }
    m.Then(Affine::Translate(m_dBeginX + k * m_dStepX, -(m_dBeginY + k * m_dStepY)));
    // The output is the middle of the layout frame.
    m.Then(Affine::Translate(-Margin(), -Margin()));
    WarpOnto(source, *m_pOutXImage, m, static_cast<uint32_t>(m_param.clrBackground));
    return m_pOutXImage.get();
}
