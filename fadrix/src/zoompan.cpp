/*
 * Moves a window over an original picture and resizes it into a frame-sized output on every step.
 * Zoom in shrinks the window from all sides and then drifts it, zoom out grows it back to the
 * whole picture, and a pan slides a smaller fixed window across. SetZoomPanWorkParam sets the
 * mode, style, frame size and counts. SetOrgXImage then enlarges the original, recomputes the
 * ranges from its size and primes the output, and each StepIt advances the motion by one step. The
 * bounce flag and the last random choice are static and shared by every instance.
 */
#include "fadrix/zoompan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "cximage/ximage.h"
#include "draw_frame.h"
#include "fadrix/panzoom.h"
#include "mervail/mervail.h"

namespace {

// Any mode other than these three, such as 4, is a pan.
enum { kModeNone = 0, kModeZoomIn = 1, kModeZoomOut = 2 };

// Each entry holds a mode, a pan style and a name.
constexpr std::array<_tagZoomPanModeStyle, 11> kStyles = {{
    {0, 0, "None"},
    {1, 0, "Zoom In"},
    {2, 0, "Zoom Out"},
    {4, 2, "Pan From Left to Right"},
    {4, 1, "Pan From Right to Left"},
    {4, 4, "Pan From Up to Down"},
    {4, 8, "Pan From Down to Up"},
    {4, 64, "Pan From Top Left to Bottom Right"},
    {4, 16, "Pan From Top Right to Bottom Left"},
    {4, 32, "Pan From Bottom Left to Top Right"},
    {4, 128, "Pan From Bottom Right to Top Left"},
}};

// Zoom in appears twice, so rand() & 3 picks it half the time.
constexpr int kRandomModes[4] = {1, 2, 1, 4};
constexpr int kRandomStyles[8] = {1, 2, 4, 8, 16, 32, 64, 128};

// Moves a coordinate by step within [0, range]; at either end it stops there and, when bouncing,
// turns its direction around.
void Advance(double& position, int& direction, double step, double range)
{
    // Position 9.5 with step 1 in range 10 overshoots to 10.5 and stops at 10. When bouncing it
    // then heads back; without bounce it stays at the end.
    position += direction * step;
    if (position <= 0) {
        position = 0;
        if (CZoomPan::m_bEnableBounce)
            direction = -direction;
    } else if (position >= range) {
        position = range;
        if (CZoomPan::m_bEnableBounce)
            direction = -direction;
    }
}

} // namespace

std::atomic<int> CZoomPan::m_bEnableBounce{1};
std::atomic<int> CZoomPan::m_nZoomPanMode_Save{0};
std::atomic<int> CZoomPan::m_nPanStyle_Save{0};

CZoomPan::CZoomPan() : m_pOutXImage(std::make_unique<CxImage>()), m_pPreparedXImage(std::make_unique<CxImage>())
{
    m_param.nZoomPanMode = 4;
}

CZoomPan::~CZoomPan() = default;

int CZoomPan::GetZoomPanModeStyleCount()
{
    return static_cast<int>(kStyles.size());
}

const _tagZoomPanModeStyle* CZoomPan::GetZoomPanModeStyle(int index)
{
    // An index past the end wraps around: 12 gives entry 1, Zoom In.
    return &kStyles[static_cast<size_t>(index) % kStyles.size()];
}

void CZoomPan::GetRandomType(int& mode, int& style)
{
    // Draws again until the pair differs from the last one chosen by any instance.
    do {
        mode = kRandomModes[std::rand() & 3];
        style = kRandomStyles[std::rand() & 7];
    } while (mode == m_nZoomPanMode_Save && style == m_nPanStyle_Save);
    m_nZoomPanMode_Save = mode;
    m_nPanStyle_Save = style;
}

int CZoomPan::GetRadomPanStyle()
{
    return kRandomStyles[std::rand() % 8];
}

void CZoomPan::EnableBounce(int bEnable)
{
    m_bEnableBounce = bEnable;
}

void CZoomPan::SetZoomPanWorkParam(const _tagZoomPanWorkParam& param)
{
    m_param = param;
    m_nMode = param.nZoomPanMode;
    m_nStyle = param.nPanStyle;
    m_nFrame = 0;
    m_nFrameCount = 0;
    if (m_param.nFrameRate == 0)
        m_param.nFrameRate = 25;
    if (m_param.nFrames == 0)
        m_param.nFrames = 125;
    // These ranges come from the frame size; SetOrgXImage later replaces them with ranges from the
    // original's size.
    CalcIntervalParam();
}

void CZoomPan::CalcIntervalParam()
{
    const double w = m_param.nWidth;
    const double h = m_param.nHeight;
    // For a 720 by 480 frame this gives zoom in 36, zoom out 60, and pan 144 and 96 pixels.
    SetRanges(std::min(w, h) * 15 * 0.005, std::min(w, h) * 25 * 0.005, w * 20 * 0.01, h * 20 * 0.01);
}

void CZoomPan::CalcIntervalParam_1()
{
    if (m_param.nFrames == 0)
        m_param.nFrames = 150;
    if (m_pOrgXImage == nullptr)
        return;
    const double s = m_pOrgXImage->GetWidth();
    const double t = m_pOrgXImage->GetHeight();
    // For an 850 by 567 original this gives about 51 pixels for both zooms, and pan ranges of 153
    // and about 102.
    SetRanges(std::min(s, t) * 18 * 0.005, std::min(s, t) * 18 * 0.005, s * 18 * 0.01, t * 18 * 0.01);
}

void CZoomPan::SetRanges(double rangeZoomIn, double rangeZoomOut, double panX, double panY)
{
    m_nPhase = 0;
    if (m_nMode == kModeNone)
        return;
    if (m_nMode == kModeZoomIn) {
        m_rx = m_ry = rangeZoomIn;
        m_px = m_py = 0;
        // A drift direction with at least one moving component, each either way.
        int r = 0;
        do {
            r = std::rand();
        } while ((r & 3) == 0);
        m_dxz = r & 1;
        m_dyz = (r >> 1) & 1;
        const int s = std::rand();
        if (s & 1)
            m_dxz = -m_dxz;
        if (s & 2)
            m_dyz = -m_dyz;
        return;
    }
    if (m_nMode == kModeZoomOut) {
        // Zoom out starts inset by the full range on each side and moves the insets towards 0,
        // which grows the window.
        m_rx = m_ry = m_px = m_py = rangeZoomOut;
        m_dxo = m_dyo = -1;
        return;
    }
    m_rx = panX;
    m_ry = panY;
    struct Start {
        int style;
        double px, py; // fractions of the range
        int dxp, dyp;
    };
    // Each start gives the position as a fraction of the range and a direction on each axis. A
    // style not listed, such as 1, starts at x 0 and y half the range, moving along x.
    static constexpr Start kStarts[] = {
        {2, 1, 0.5, -1, 0}, {4, 0.5, 0, 0, 1}, {8, 0.5, 1, 0, -1}, {16, 0, 0, 1, 1},
        {32, 1, 1, -1, -1}, {64, 1, 0, -1, 1}, {128, 0, 1, 1, -1},
    };
    Start start{0, 0, 0.5, 1, 0};
    for (const Start& s : kStarts)
        if (s.style == m_nStyle)
            start = s;
    m_px = start.px * m_rx;
    m_py = start.py * m_ry;
    m_dxp = start.dxp;
    m_dyp = start.dyp;
}

void CZoomPan::AdjustOrgImageSize()
{
    const int w = m_param.nWidth;
    const int h = m_param.nHeight;
    if (w == 0 || h == 0)
        return;
    // The original must be at least 118 percent of the frame: 720 by 480 needs 849 by 566. If
    // either side is short, both sides are set to exactly these values.
    const int minWidth = w * 118 / 100;
    const int minHeight = h * 118 / 100;
    if (m_nMode != kModeNone && (static_cast<int>(m_pOrgXImage->GetWidth()) < minWidth ||
                                 static_cast<int>(m_pOrgXImage->GetHeight()) < minHeight))
        m_pOrgXImage->Resample(minWidth, minHeight, CXIMAGE_RESAMPLE_NEAREST);
    // The box filter runs in every mode unless bNoFilter is set.
    if (!m_param.bNoFilter)
        CPanZoomEx::FilterBoxXImage(*m_pOrgXImage);
}

void CZoomPan::SetOrgXImage(CxImage* image)
{
    // A null or invalid picture is still stored, and StepIt then returns null.
    m_pOrgXImage = image;
    if (image == nullptr || !image->IsValid())
        return;
    // Enlarging first makes the ranges follow the enlarged size.
    AdjustOrgImageSize();
    CalcIntervalParam_1();
    const int w = m_param.nWidth;
    const int h = m_param.nHeight;
    // In None mode the frame-sized copy goes to the prepared image, which StepIt copies out on
    // each frame. Otherwise the output starts as the whole original.
    CxImage& target = m_param.nZoomPanMode != kModeNone ? *m_pOutXImage : *m_pPreparedXImage;
    if (static_cast<int>(image->GetWidth()) == w && static_cast<int>(image->GetHeight()) == h)
        target.Copy(*image);
    else
        image->Resample(w, h, CXIMAGE_RESAMPLE_NEAREST, &target);
    if (m_param.nZoomPanMode == kModeNone)
        m_pOutXImage->Copy(*m_pPreparedXImage);
}

CxImage* CZoomPan::StepIt(int k)
{
    if (m_pOrgXImage == nullptr || !m_pOrgXImage->IsValid() || !m_pOutXImage->IsValid())
        return nullptr;
    // The frame number is only recorded: the motion advances once per call, whatever k is.
    m_nFrame = k;
    ++m_nFrameCount;
    switch (m_nMode) {
    case kModeNone: m_pOutXImage->Copy(*m_pPreparedXImage); return m_pOutXImage.get();
    case kModeZoomIn: return CreateZoomInImage();
    case kModeZoomOut: return CreateZoomOutImage();
    default: return CreatePanImage();
    }
}

CxImage* CZoomPan::CreatePanImage()
{
    const int n = m_param.nFrames;
    Advance(m_px, m_dxp, m_rx / n, m_rx);
    Advance(m_py, m_dyp, m_ry / n, m_ry);
    const int s = static_cast<int>(m_pOrgXImage->GetWidth());
    const int t = static_cast<int>(m_pOrgXImage->GetHeight());
    const int x = std::max(static_cast<int>(m_px), 0);
    const int y = std::max(static_cast<int>(m_py), 0);
    // The window is the original less the range: 850 wide with range 153 gives 697 pixels, with x
    // moving between 0 and 153.
    int w = static_cast<int>(s - m_rx);
    int h = static_cast<int>(t - m_ry);
    // These keep the window one pixel short of the right and bottom edges.
    if (x + w >= s)
        w = s - x - 1;
    if (y + h >= t)
        h = t - y - 1;
    return ShowWindow(x, y, w, h);
}

CxImage* CZoomPan::CreateZoomInImage()
{
    const int n = m_param.nFrames;
    const double a = m_rx / n;
    const double b = m_ry / n;
    const int s = static_cast<int>(m_pOrgXImage->GetWidth());
    const int t = static_cast<int>(m_pOrgXImage->GetHeight());
    if (m_nPhase == 0) {
        // With range 51 over 150 frames, the insets grow by 0.34 pixels per call until they reach
        // the range.
        m_px = std::min(m_px + a, m_rx);
        m_py = std::min(m_py + b, m_ry);
        // Without bounce, the zoom holds at its tightest window.
        if ((m_px >= m_rx || m_py >= m_ry) && m_bEnableBounce)
            m_nPhase = 1;
        const int x = static_cast<int>(m_px);
        const int y = static_cast<int>(m_py);
        return ShowWindow(x, y, s - 2 * x, t - 2 * y);
    }
    // Shrunk by its full range: the window now drifts within twice the range.
    Advance(m_px, m_dxz, a, 2 * m_rx);
    Advance(m_py, m_dyz, b, 2 * m_ry);
    // The window stays at the fully shrunk size, and positions between 0 and twice the range keep
    // it inside the original.
    return ShowWindow(static_cast<int>(m_px), static_cast<int>(m_py), s - static_cast<int>(2 * m_rx),
                      t - static_cast<int>(2 * m_ry));
}

CxImage* CZoomPan::CreateZoomOutImage()
{
    const int n = m_param.nFrames;
    Advance(m_px, m_dxo, m_rx / n, m_rx);
    Advance(m_py, m_dyo, m_ry / n, m_ry);
    const int x = std::max(static_cast<int>(m_px), 0);
    const int y = std::max(static_cast<int>(m_py), 0);
    return ShowWindow(x, y, static_cast<int>(m_pOrgXImage->GetWidth()) - 2 * x,
                      static_cast<int>(m_pOrgXImage->GetHeight()) - 2 * y);
}

CxImage* CZoomPan::ShowWindow(int x, int y, int w, int h)
{
    const CxImage& source = *m_pOrgXImage;
    CxImage& output = *m_pOutXImage;
    const int s = static_cast<int>(source.GetWidth());
    const int t = static_cast<int>(source.GetHeight());
    // Ranges set from the output size may exceed a small source: keep the window inside it.
    x = std::clamp(x, 0, s - 1);
    y = std::clamp(y, 0, t - 1);
    w = std::clamp(w, 1, s - x);
    h = std::clamp(h, 1, t - y);
    const int ow = static_cast<int>(output.GetWidth());
    const int oh = static_cast<int>(output.GetHeight());
    // The window starting 3 x bytes into source row y is resized to fill the whole output, scaled
    // by the output size over the window size.
    Zorv_ippiResize_8u_C3R(source.GetBits(static_cast<uint32_t>(y)) + 3 * x, ZorviSize{w, h},
                           static_cast<int>(source.GetEffWidth()), ZorviRect{0, 0, w, h}, output.GetBits(),
                           static_cast<int>(output.GetEffWidth()), ZorviSize{ow, oh}, static_cast<double>(ow) / w,
                           static_cast<double>(oh) / h, ZORVI_INTER_LINEAR);
    return m_pOutXImage.get();
}

CxImage* CZoomPan::StepIt(int k, CxDrawContext& dc)
{
    CxImage* image = StepIt(k);
    if (image != nullptr)
        image->Draw(dc);
    return image;
}

CxImage* CZoomPan::StepIt(int k, CxDrawContext& dc, int width, int height)
{
    CxImage* image = StepIt(k);
    if (image != nullptr)
        DrawFrame(*image, dc, width, height);
    return image;
}

int CZoomPan::DrawCurrentFrame(CxDrawContext& dc)
{
    if (!m_pOutXImage->IsValid())
        return 0;
    m_pOutXImage->Draw(dc);
    return 1;
}

int CZoomPan::DrawCurrentFrame(CxDrawContext& dc, int width, int height)
{
    if (!m_pOutXImage->IsValid())
        return 0;
    DrawFrame(*m_pOutXImage, dc, width, height);
    return 1;
}
