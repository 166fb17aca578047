/*
 * CPanZoomEx pairs each stepped frame with drawing. The drawing overloads fetch the image for step
 * k and draw it only when it is non-null, while the argument-less StepIt just returns the current
 * output image. VerifyOutputXImageValid keeps that output a 24-bit image of m_param's size and
 * rebuilds it only when it differs. FilterBoxXImage box-blurs a 24-bit image in place, widening
 * the kernel for larger images.
 */
#include "fadrix/panzoom.h"

#include <vector>

#include "cximage/ximage.h"
#include "draw_frame.h"
#include "mervail/mervail.h"

CPanZoomEx::CPanZoomEx() = default;

CPanZoomEx::~CPanZoomEx() = default;

CxImage* CPanZoomEx::StepIt(int k, CxDrawContext& dc, int width, int height)
{
    CxImage* image = StepIt(k);
    if (image != nullptr)
        DrawFrame(*image, dc, width, height);
    return image;
}

CxImage* CPanZoomEx::StepIt(int k, CxDrawContext& dc)
{
    CxImage* image = StepIt(k);
    if (image != nullptr)
        image->Draw(dc);
    return image;
}

CxImage* CPanZoomEx::StepIt()
{
    return m_pOutXImage.get();
}

void CPanZoomEx::VerifyOutputXImageValid()
{
    const int w = m_param.nWidth;
    const int h = m_param.nHeight;
    if (m_pOutXImage && static_cast<int>(m_pOutXImage->GetWidth()) == w &&
        static_cast<int>(m_pOutXImage->GetHeight()) == h && m_pOutXImage->GetBpp() == 24)
        return;
    // The old image is dropped first. If the size is not positive or Create fails, the output
    // stays empty and StepIt() returns nullptr.
    m_pOutXImage.reset();
    auto image = std::make_unique<CxImage>();
    if (w > 0 && h > 0 && image->Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24) != nullptr)
        m_pOutXImage = std::move(image);
}

void CPanZoomEx::FilterBoxXImage(CxImage& image)
{
    if (!image.IsValid() || image.GetBpp() != 24)
        return;
    const int w = static_cast<int>(image.GetWidth());
    const int h = static_cast<int>(image.GetHeight());
    // Larger photos are shrunk more on the way to the frame and need a wider blur against aliasing.
    const int n = (w >= 2304 || h >= 1728) ? 7 : (w >= 1612 || h >= 1209) ? 5 : 3;
    // A 2000 × 1000 image meets w ≥ 1612, so n = 5 and 2 pixels of border are replicated on each
    // side.
    const int border = n / 2;
    // Rounds each padded row up to a multiple of 4 bytes. With w = 100 and border 1, 102 × 3 = 306
    // bytes becomes 308.
    const int paddedStride = ((w + 2 * border) * 3 + 3) & ~3;
    std::vector<uint8_t> padded(static_cast<size_t>(paddedStride) * (h + 2 * border));
    const int stride = static_cast<int>(image.GetEffWidth());
    Zorv_ippiCopyReplicateBorder_8u_C3R(image.GetBits(), stride, ZorviSize{w, h}, padded.data(), paddedStride,
                                        ZorviSize{w + 2 * border, h + 2 * border}, border, border);
    // Starts at the first interior pixel, border rows down and border pixels in, so that the
    // kernel's border reads stay inside the padding. The result goes back into the image's own
    // bits.
    Zorv_ippiFilterBox_8u_C3R(padded.data() + border * paddedStride + 3 * border, paddedStride, image.GetBits(), stride,
                              ZorviSize{w, h}, ZorviSize{n, n}, ZorviPoint{border, border});
}
