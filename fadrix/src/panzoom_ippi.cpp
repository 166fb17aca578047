/*
 * Renders pan, zoom and rotation frames with the Zorv image routines as a chain of separate steps.
 * The parameters are reduced to mode bits for zoom, rotation and pan, and StepIt runs resize,
 * rotate and shift helpers chosen by the exact mode value. A scratch image carries the picture
 * from the zoom step to the rotation step, and the same output image is reused for every frame. A
 * picture that does not move is fitted once, when the parameters are set, and is then returned
 * unchanged.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "affine.h"
#include "cximage/ximage.h"
#include "fadrix/panzoom_engines.h"
#include "mervail/mervail.h"

namespace {

ZorviSize SizeOf(const CxImage& image)
{
    return {static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight())};
}

ZorviRect RectOf(const CxImage& image)
{
    return {0, 0, static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight())};
}

int Stride(const CxImage& image)
{
    return static_cast<int>(image.GetEffWidth());
}

// Makes destination a w x h 24-bit picture unless it already is one.
bool EnsureSize(CxImage& destination, int w, int h)
{
    if (destination.IsValid() && static_cast<int>(destination.GetWidth()) == w &&
        static_cast<int>(destination.GetHeight()) == h && destination.GetBpp() == 24)
        return true;
    return w > 0 && h > 0 && destination.Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24) != nullptr;
}

} // namespace

CPanZoomExIPPI::CPanZoomExIPPI() = default;

CPanZoomExIPPI::~CPanZoomExIPPI() = default;

void CPanZoomExIPPI::SetPanZoomExWorkParam(const _tagPanZoomWorkParamEx& param)
{
    m_param = param;
    const _tagPanZoomWorkParamEx& p = m_param;
    m_nMode = 0;
    // Zoom counts when either end is off 100 percent by 0.01 or more; the angle and displacement
    // tests count from 0.01.
    if (std::fabs(p.dBeginZoom * 0.01 - 1) >= 0.0001 || std::fabs(p.dEndZoom * 0.01 - 1) >= 0.0001)
        m_nMode |= kZoom;
    if (std::fabs(p.dBeginRotate) >= 0.01 || std::fabs(p.dEndRotate) >= 0.01)
        m_nMode |= kRotate;
    if (std::fabs(p.dBeginX) >= 0.01 || std::fabs(p.dEndX) >= 0.01 || std::fabs(p.dBeginY) >= 0.01 ||
        std::fabs(p.dEndY) >= 0.01)
        m_nMode |= kPan;
    m_pOrgXImage = p.pOrgXImage;
    if (m_pOrgXImage == nullptr)
        return;
    m_dBeginX = p.nWidth * p.dBeginX / 100;
    m_dBeginY = p.nHeight * p.dBeginY / 100;
    // Per-frame pixel step: -12.5 to 12.5 percent over 25 frames is 1 percent a frame, 8 pixels on
    // width 800.
    m_dStepX = p.nFrames != 0 ? (p.dEndX - p.dBeginX) / p.nFrames * p.nWidth / 100 : 0;
    m_dStepY = p.nFrames != 0 ? (p.dEndY - p.dBeginY) / p.nFrames * p.nHeight / 100 : 0;
    if (p.bFilterOrgImage)
        FilterBoxXImage(*m_pOrgXImage);
    VerifyOutputXImageValid();
    // A still picture, or a motion that changes nothing, is fitted here once; CreateOutputXImage_C
    // then returns it as it stands.
    if ((!p.bMoving || m_nMode == 0) && m_pOutXImage && m_pOrgXImage->IsValid())
        ZoomToDesiredSize(*m_pOrgXImage, *m_pOutXImage, p.nWidth, p.nHeight);
}

void CPanZoomExIPPI::SetOrgXImage(CxImage* image)
{
    m_pOrgXImage = image;
    VerifyOutputXImageValid();
}

void CPanZoomExIPPI::VerifyOutputXImageValid()
{
    CPanZoomEx::VerifyOutputXImageValid();
    if (!m_pScratch)
        m_pScratch = std::make_unique<CxImage>();
}

CxImage* CPanZoomExIPPI::StepIt(int k)
{
    return CreateOutputXImage_C(k);
}

CxImage* CPanZoomExIPPI::CreateOutputXImage_C(int k)
{
    if (m_pOrgXImage == nullptr)
        return nullptr;
    VerifyOutputXImageValid();
    const _tagPanZoomWorkParamEx& p = m_param;
    if (!m_pOutXImage || !p.bMoving || m_nMode == 0 || p.nFrames == 0)
        return m_pOutXImage.get();
    const CxImage& source = *m_pOrgXImage;
    if (!source.IsValid() || source.GetBpp() != 24)
        return m_pOutXImage.get();
    CxImage& output = *m_pOutXImage;
    CxImage& scratch = *m_pScratch;
    const int w = p.nWidth;
    const int h = p.nHeight;
    // The begin offset is rounded by adding 0.5 and truncating, then the int cast truncates the
    // sum: begin 100, step 8 and k 3 give 124.
    const int x = static_cast<int>(std::trunc(m_dBeginX + 0.5) + k * m_dStepX);
    const int y = static_cast<int>(std::trunc(m_dBeginY + 0.5) + k * m_dStepY);
    const double sw = source.GetWidth();
    const double sh = source.GetHeight();

    if (m_nMode & kZoom) {
        const double z = (p.dBeginZoom + k * (p.dEndZoom - p.dBeginZoom) / p.nFrames) * 0.01;
        // Fits the whole picture keeping its aspect: a 1600 x 900 source into 800 x 600 at zoom
        // 1.2 gives min(0.6, 0.8) = 0.6.
        const double f = std::min(z * w / sw, z * h / sh);
        // Values 3 and 7 draw into scratch at one and a half times the frame for the rotation
        // below to read, 5 draws into the output at the pan offset, and 1 draws it centred.
        if (m_nMode == 3 || m_nMode == 7)
            ResizeXImage_A(source, f, f, static_cast<int>(1.5 * w), static_cast<int>(1.5 * h), scratch, 0, 0);
        else if (m_nMode == 5)
            ResizeXImage_A(source, f, f, w, h, output, x, y);
        else if (m_nMode == 1)
            ResizeXImage_A(source, f, f, w, h, output, 0, 0);
    }
    // This step must follow the zoom: for 3 and 7 it rotates the scratch image drawn above, while
    // 6 and 2 first fill scratch with the fitted source.
    if (m_nMode & kRotate) {
        const double a = p.dBeginRotate + k * (p.dEndRotate - p.dBeginRotate) / p.nFrames;
        if (m_nMode == 3) {
            RotateXImage_A(scratch, a, w, h, output, 0, 0);
        } else if (m_nMode == 6) {
            ZoomToDesiredSize(source, scratch, w, h);
            RotateXImage_A(scratch, a, w, h, output, x, y);
        } else if (m_nMode == 7) {
            RotateXImage_A(scratch, a, w, h, output, x, y);
        } else if (m_nMode == 2) {
            ZoomToDesiredSize(source, scratch, w, h);
            RotateXImage_A(scratch, a, w, h, output, 0, 0);
        }
    }
    if (m_nMode == kPan) {
        if (static_cast<int>(sw) == w && static_cast<int>(sh) == h)
            ShiftXImage_A(source, x, y, w, h, output);
        else
            ResizeXImage_A(source, std::min(w / sw, h / sh), std::min(w / sw, h / sh), w, h, output, x, y);
    }
    return m_pOutXImage.get();
}

void CPanZoomExIPPI::ResizeXImage_A(const CxImage& source, double fx, double fy, int w, int h, CxImage& destination,
                                    double xs, double ys) const
{
    if (!EnsureSize(destination, w, h))
        return;
    // Cleared first, so pixels the resized picture does not reach keep the background colour; an
    // offset of xs output pixels is xs / fx source pixels, so xs 40 at fx 0.5 moves the sampled
    // centre by 80.
    FillImage(destination, static_cast<uint32_t>(m_param.clrBackground));
    // Nearest pixels keep a box-filtered picture sharp under the rotation that follows.
    const int interpolation = (m_param.bFilterOrgImage && (m_nMode & kRotate)) ? ZORVI_INTER_NN : ZORVI_INTER_LINEAR;
    // Memory rows run upwards, so a shift down the screen moves the sampled centre up.
    Zorv_ippiResizeCenter_8u_C3R(source.GetBits(), SizeOf(source), Stride(source), RectOf(source),
                                 destination.GetBits(), Stride(destination), SizeOf(destination), fx, fy,
                                 source.GetWidth() / 2.0 - xs / fx, source.GetHeight() / 2.0 + ys / fy, interpolation);
}

void CPanZoomExIPPI::RotateXImage_A(const CxImage& source, double angle, int w, int h, CxImage& destination, double xs,
                                    double ys) const
{
    if (!source.IsValid() || !EnsureSize(destination, w, h))
        return;
    FillImage(destination, static_cast<uint32_t>(m_param.clrBackground));
    const double sw = source.GetWidth();
    const double sh = source.GetHeight();
    // Centres the source in the output before adding the offset: a 1200 x 900 scratch in an 800 x
    // 600 frame starts at -200, -150; ys is subtracted because memory rows run upwards.
    double xShift = (w - sw) / 2 + xs;
    double yShift = (h - sh) / 2 - ys;
    // The shifts are passed by pointer and adjusted in place from the source centre and the angle.
    Zorv_ippiAddRotateShift(sw / 2, sh / 2, angle, &xShift, &yShift);
    Zorv_ippiRotate_8u_C3R(source.GetBits(), SizeOf(source), Stride(source), RectOf(source), destination.GetBits(),
                           Stride(destination), RectOf(destination), angle, xShift, yShift,
                           ZORVI_INTER_LINEAR | ZORVI_SMOOTH_EDGE);
}

void CPanZoomExIPPI::ShiftXImage_A(const CxImage& source, int dx, int dy, int w, int h, CxImage& destination) const
{
    if (!EnsureSize(destination, w, h))
        return;
    const int sw = static_cast<int>(source.GetWidth());
    const int sh = static_cast<int>(source.GetHeight());
    if (std::abs(dx) > sw || std::abs(dy) > sh) {
        FillImage(destination, static_cast<uint32_t>(m_param.clrBackground));
        return;
    }
    // Both rectangles centred on the origin; the source's moved by (dx, -dy) in memory rows.
    const int sLeft = -sw / 2 + dx;
    const int sBottom = -sh / 2 - dy;
    const int dLeft = -w / 2;
    const int dBottom = -h / 2;
    const int left = std::max(sLeft, dLeft);
    const int right = std::min(sLeft + sw, dLeft + w);
    const int bottom = std::max(sBottom, dBottom);
    const int top = std::min(sBottom + sh, dBottom + h);
    // Background is filled only when the copied rectangle leaves part of the frame uncovered.
    if (left != dLeft || right != dLeft + w || bottom != dBottom || top != dBottom + h)
        FillImage(destination, static_cast<uint32_t>(m_param.clrBackground));
    if (right <= left || top <= bottom)
        return;
    // With sw = w = 800 and dx 100, sLeft is -300 and dLeft -400, so 700 pixels are copied from
    // source column 0 to output column 100, at 3 bytes a pixel.
    Zorv_ippiCopy_8u_C3R(source.GetBits(static_cast<uint32_t>(bottom - sBottom)) + 3 * (left - sLeft), Stride(source),
                         destination.GetBits(static_cast<uint32_t>(bottom - dBottom)) + 3 * (left - dLeft),
                         Stride(destination), ZorviSize{right - left, top - bottom});
}

void CPanZoomExIPPI::ZoomToDesiredSize(const CxImage& source, CxImage& destination, int w, int h) const
{
    // Largest scale at which the whole source fits, placed centred with no offset.
    const double f = std::min(static_cast<double>(w) / source.GetWidth(), static_cast<double>(h) / source.GetHeight());
    ResizeXImage_A(source, f, f, w, h, destination, 0, 0);
}
