/*
 * Base of the frame transitions: it keeps the frame size, the total frame count, an output image
 * it owns and the two input pictures, and it renders a frame by calling the virtual Transition on
 * the output. Callers size the frame first, with SetWidthHeight or SetTransWorkParam, and then
 * hand over the pictures, because SetImages resamples them to the current size. Each StepIt then
 * renders frame k, creating a 720 by 480 output if none was made.
 */
#include "fadrix/transition.h"

#include <algorithm>
#include <cstring>

#include "cximage/ximage.h"
#include "draw_frame.h"

namespace {

// The frame size of a transition that is stepped before anyone sized it.
constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 480;

} // namespace

CTransition::CTransition(int id) : m_nBitmapTag(id)
{
    SetTotalFrames(30);
}

CTransition::~CTransition() = default;

int CTransition::GetTransitionName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, "Transistion Base Class");
}

void CTransition::Transition(int, CxImage*) {}

void CTransition::SetWidthHeight(int width, int height)
{
    // A call with the same size when an output already exists keeps that output; any other call
    // drops both the output and the crop image.
    if (m_pOutXImage && width == m_nWidth && height == m_nHeight)
        return;
    m_pOutXImage.reset();
    m_pCropXImage.reset();
    m_nWidth = width;
    m_nHeight = height;
    auto output = std::make_unique<CxImage>();
    // A non-positive size or a failed Create leaves no output, although the requested size stays
    // recorded.
    if (width > 0 && height > 0 &&
        output->Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24) != nullptr)
        m_pOutXImage = std::move(output);
}

void CTransition::SetImages(CxImage* imageA, CxImage* imageB)
{
    // If either picture is missing, both are cleared, so no frame is ever drawn from a half-set
    // pair.
    if (imageA == nullptr || imageB == nullptr) {
        m_pImageA = nullptr;
        m_pImageB = nullptr;
        return;
    }
    m_pImageA = imageA;
    m_pImageB = imageB;
    for (CxImage* image : {imageA, imageB}) {
        // Valid pictures are resampled in place to the frame size. Invalid ones are left as they
        // are and later fail HasFrameSizedImages.
        if (image->IsValid() &&
            (static_cast<int>(image->GetWidth()) != m_nWidth || static_cast<int>(image->GetHeight()) != m_nHeight))
            image->Resample(m_nWidth, m_nHeight, CXIMAGE_RESAMPLE_BILINEAR);
    }
}

void CTransition::SetTotalFrames(int n)
{
    // Frame numbers are divided by N.
    m_nTotalFrames = std::max(n, 1);
}

void CTransition::SetTransWorkParam(const _tagTransWorkParam& param)
{
    m_nMode = param.nMode;
    m_nReserved = param.nReserved;
    m_clrBackground = param.clrBackground;
    SetWidthHeight(param.nWidth, param.nHeight);
    SetTotalFrames(param.nTotalFrames);
}

CxImage* CTransition::StepIt(int k)
{
    // If even the default size fails, nothing is rendered and null is returned.
    if (!m_pOutXImage)
        SetWidthHeight(kDefaultWidth, kDefaultHeight);
    if (!m_pOutXImage)
        return nullptr;
    Transition(k, m_pOutXImage.get());
    return m_pOutXImage.get();
}

CxImage* CTransition::StepIt(int k, CxDrawContext& dc)
{
    CxImage* output = StepIt(k);
    if (output != nullptr)
        output->Draw(dc);
    return output;
}

CxImage* CTransition::StepIt(int k, CxDrawContext& dc, int width, int height)
{
    CxImage* output = StepIt(k);
    if (output != nullptr)
        DrawFrame(*output, dc, width, height);
    return output;
}

CxImage* CTransition::StepIt()
{
    if (!m_pOutXImage)
        SetWidthHeight(kDefaultWidth, kDefaultHeight);
    return m_pOutXImage.get();
}

int CTransition::DrawCurrentFrame(CxDrawContext& dc)
{
    if (!m_pOutXImage)
        return 0;
    m_pOutXImage->Draw(dc);
    return 1;
}

int CTransition::DrawCurrentFrame(CxDrawContext& dc, int width, int height)
{
    if (!m_pOutXImage)
        return 0;
    DrawFrame(*m_pOutXImage, dc, width, height);
    return 1;
}

void CTransition::FreeTransition(CTransition* p)
{
    delete p;
}

// The name is copied with its terminator only when it fits whole: "Alpha Blend" needs a size of at
// least 12. Otherwise the buffer is left as it was and 0 is returned.
int CTransition::CopyTransitionName(char* buffer, unsigned int size, const char* name)
{
    const size_t length = std::strlen(name);
    if (buffer == nullptr || length + 1 > size)
        return 0;
    std::memcpy(buffer, name, length + 1);
    return 1;
}

int CTransition::CreateCropImage()
{
    if (!m_pOutXImage)
        m_pCropXImage.reset();
    return 0;
}

// Transitions check this before copying rows as 3 bytes per pixel across the frame width.
bool CTransition::HasFrameSizedImages(const CxImage* output) const
{
    auto frameSized = [this](const CxImage* image) {
        return image != nullptr && image->IsValid() && image->GetBpp() == 24 &&
               static_cast<int>(image->GetWidth()) == m_nWidth && static_cast<int>(image->GetHeight()) == m_nHeight;
    };
    return frameSized(m_pImageA) && frameSized(m_pImageB) && frameSized(output);
}
