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
    m_dZoomStep = m_dRotateStep = m_dStepX = m_dStepY = 0;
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
    VerifyOutputXImageValid();
    if (!m_pOutXImage || !RenderFrame(k, *m_pOutXImage))
        return nullptr;
    return m_pOutXImage.get();
}

bool CPanZoomExGDIPlus::IsStill() const
{
    // The steps themselves, not their epsilon tests: a tiny step still moves some pixels.
    return m_dZoomStep == 0 && m_dRotateStep == 0 && m_dStepX == 0 && m_dStepY == 0;
}

bool CPanZoomExGDIPlus::RenderFrame(int k, CxImage& output) const
{
    if (m_pOrgXImage == nullptr || m_param.nFrames == 0)
        return false;
    const CxImage& source = *m_pOrgXImage;
    if (!source.IsValid() || source.GetBpp() != 24)
        return false;
    const int nWidth = m_param.nWidth;
    const int nHeight = m_param.nHeight;
    if ((!output.IsValid() || static_cast<int>(output.GetWidth()) != nWidth ||
         static_cast<int>(output.GetHeight()) != nHeight || output.GetBpp() != 24) &&
        (nWidth <= 0 || nHeight <= 0 ||
         output.CreateUnset(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), 24) == nullptr))
        return false;
    const double w = DesiredWidth();
    const double h = DesiredHeight();
    const double zoom = (m_param.dBeginZoom + k * m_dZoomStep) * 0.01;
    // Composed in memory coordinates: rows lie bottom-up, so y grows upwards on screen, the
    // displacement's y is negated and the rotation rows turn clockwise on screen.
    Affine m = Affine::Scale(zoom * w / source.GetWidth(), zoom * h / source.GetHeight());
    m.MatrixMultiple(Affine::Translate((1 - zoom) * w / 2, (1 - zoom) * h / 2));
    if (m_bRotating || std::fabs(m_param.dBeginRotate) > kEpsilon) {
        m.MatrixMultiple(Affine::Translate(-w / 2, -h / 2));
        m.MatrixMultiple(Affine::Rotate(m_param.dBeginRotate + k * m_dRotateStep));
        m.MatrixMultiple(Affine::Translate(w / 2, h / 2));
    }
    m.MatrixMultiple(Affine::Translate(m_dBeginX + k * m_dStepX, -(m_dBeginY + k * m_dStepY)));
    // The output is the middle of the layout frame.
    m.MatrixMultiple(Affine::Translate(-Margin(), -Margin()));
    // Every pixel: the output needs no clearing when it is made.
    WarpOnto(source, output, m, static_cast<uint32_t>(m_param.clrBackground));
    return true;
}
