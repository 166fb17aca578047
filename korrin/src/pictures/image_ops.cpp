// The picture operations of a photo: fitting into a frame, fills, exposure, and the table corrections
// (brightness and contrast, colour balance, gamma), each one pass of the pixel primitives.
#include "korrin/dvd_image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cximage/ximage.h"
#include "korrin/dvd_project.h"
#include "mervail/image.h"
#include "picture_util.h"

namespace {

// Level tables of the look-up primitive: 257 levels, so that every value 0 to 255 is mapped.
constexpr int kLevels = 257;

// Per-channel output tables over one shared list of input levels. A fresh instance maps each level
// to itself (256 to 255), so an operation overwrites only the entries it changes.
struct ChannelTables {
    std::array<std::array<int32_t, kLevels>, 3> values{};
    std::array<int32_t, kLevels> levels{};

    ChannelTables()
    {
        for (int k = 0; k < kLevels; ++k) {
            levels[size_t(k)] = k;
            for (auto& channel : values)
                channel[size_t(k)] = std::min(k, 255);
        }
    }
    int Apply(CxImage& image, CxImage* pDst) const
    {
        const int32_t* pValues[3] = {values[0].data(), values[1].data(), values[2].data()};
        const int32_t* pLevels[3] = {levels.data(), levels.data(), levels.data()};
        int nLevels[3] = {kLevels, kLevels, kLevels};
        return CDVDImage::PerformLUT(image, pValues, pLevels, nLevels, pDst);
    }
};

enum Channel { kBlue = 0, kGreen = 1, kRed = 2 };

// Hands a neutral operation's source on: a full copy to a destination, nothing in place.
int Neutral(const CxImage& image, CxImage* pDst)
{
    if (pDst)
        pDst->Copy(image);
    return 1;
}

} // namespace

// Scales about the centre onto an nWidth x nHeight canvas of clrBack. It uses the smaller ratio
// (fit) or, with scale mode 1 and no bFit, the larger (fill). Example: 800 x 600 into 720 x 480
// gives fx 0.9 and fy 0.8; fit makes 640 x 480 with 40-pixel side bars, and fill makes 720 x 540
// with 30 rows cut top and bottom.
int CDVDImage::ResizeXImage(CxImage& image, COLORREF clrBack, int nWidth, int nHeight, CxImage* pDst, double dOffsetX,
                            double dOffsetY, bool bFit)
{
    if (!EnsureBgr24(image) || nWidth <= 0 || nHeight <= 0)
        return 0;
    const int w = int(image.GetWidth()), h = int(image.GetHeight());
    CxImage made;
    // Without a destination the result is built locally and swapped into image at the end.
    CxImage& dst = pDst ? *pDst : made;
    if (!dst.IsValid() || int(dst.GetWidth()) != nWidth || int(dst.GetHeight()) != nHeight || dst.GetBpp() != 24) {
        if (!dst.Create(uint32_t(nWidth), uint32_t(nHeight), 24))
            return 0;
    }
    double fx = double(nWidth) / w, fy = double(nHeight) / h;
    const double f = (PhotoScaleMode() == 1 && !bFit) ? std::max(fx, fy) : std::min(fx, fy);
    FillBackground(dst, clrBack);
    // The offsets are divided by f so they move the source centre in source pixels; X is
    // subtracted and Y added.
    Zorv_ippiResizeCenter_8u_C3R(image.GetBits(), {w, h}, int(image.GetEffWidth()), {0, 0, w, h}, dst.GetBits(),
                                 int(dst.GetEffWidth()), {nWidth, nHeight}, f, f, w / 2.0 - dOffsetX / f,
                                 h / 2.0 + dOffsetY / f, ZORVI_INTER_LINEAR);
    return pDst ? 1 : ReplacePixels(image, made);
}

// A picture smaller than the frame in both sides is centred at its own size. Otherwise sw is its
// width at frame height, and fit or fill chooses side or top-and-bottom margins. Example: frame
// 720 x 480, picture 800 x 600, sw = 640: fit gives ox = 40; fill gives oy = (480 - 540) / 2 =
// -30, reaching past the frame.
void CDVDImage::CalcZoomRect(const CxRect& rcFrame, const CSize& szPicture, CxRect& rcOut, bool bFit)
{
    const int W = rcFrame.Width(), H = rcFrame.Height();
    const int pw = szPicture.cx, ph = szPicture.cy;
    int ox = 0, oy = 0;
    if (pw < W && ph < H) {
        ox = (W - pw) / 2;
        oy = (H - ph) / 2;
    } else if (pw > 0 && ph > 0) {
        const int sw = pw * H / ph;
        const bool bFill = PhotoScaleMode() == 1 && !bFit;
        if (bFill ? W < sw : sw < W)
            ox = (W - sw) / 2;
        else
            oy = (H - ph * W / pw) / 2;
    }
    rcOut = {rcFrame.left + ox, rcFrame.top + oy, rcFrame.right - ox, rcFrame.bottom - oy};
}

int CDVDImage::FillBackground(CxImage& image, COLORREF clr)
{
    if (!EnsureBgr24(image))
        return 0;
    // COLORREF holds red in the low byte, so blue (shift 16) goes first to match the BGR pixel
    // order.
    const uint8_t bgr[3] = {uint8_t(clr >> 16), uint8_t(clr >> 8), uint8_t(clr)};
    Zorv_ippiSet_8u_C3R(bgr, image.GetBits(), int(image.GetEffWidth()), SizeOf(image));
    return 1;
}

// Pads with clrBack to the ratio cx : cy, keeping the picture centred and never cropping; an image
// already at the ratio is left as it is. Example: 640 x 480 to 16 : 9 widens to 480 * 16 / 9 =
// 853, with the picture 106 pixels in. The products are 64-bit.
int CDVDImage::ZoomXImageFromRatio(CxImage& image, const CSize& ratio, COLORREF clrBack)
{
    if (!image.IsValid() || ratio.cx <= 0 || ratio.cy <= 0)
        return 0;
    const int64_t w = image.GetWidth(), h = image.GetHeight();
    int64_t cx = w, cy = h;
    if (int64_t{ratio.cx} * h > int64_t{ratio.cy} * w)
        cx = h * ratio.cx / ratio.cy;
    else if (int64_t{ratio.cx} * h < int64_t{ratio.cy} * w)
        cy = w * ratio.cy / ratio.cx;
    else
        return 1;
    if (cx > CxImage::kMaxSide || cy > CxImage::kMaxSide)
        return 0;
    return PlaceOnCanvas(image, int(cx), int(cy), int((cx - w) / 2), int((cy - h) / 2), clrBack) ? 1 : 0;
}

// Both gamma passes work in place on 24-bit BGR data and give 1 only when both the conversion and
// the primitive succeed.
int CDVDImage::PerformGammaFwd(CxImage& image)
{
    return EnsureBgr24(image) && Zorv_ippiGammaFwd_8u_C3R(image.GetBits(), int(image.GetEffWidth()), image.GetBits(),
                                                          int(image.GetEffWidth()), SizeOf(image)) == zorvStsNoErr;
}

int CDVDImage::PerformGammaInv(CxImage& image)
{
    return EnsureBgr24(image) && Zorv_ippiGammaInv_8u_C3R(image.GetBits(), int(image.GetEffWidth()), image.GetBits(),
                                                          int(image.GetEffWidth()), SizeOf(image)) == zorvStsNoErr;
}

// Other depths are converted on a copy, so the caller's image keeps its format. A failure returns
// 0 and leaves the outputs unset.
int CDVDImage::GetImageMean(const CxImage& image, double& dRed, double& dGreen, double& dBlue)
{
    CxImage wide;
    const CxImage* pImage = &image;
    if (image.IsValid() && image.GetBpp() != 24) {
        wide = image;
        if (!EnsureBgr24(wide))
            return 0;
        pImage = &wide;
    }
    double mean[3] = {};
    if (!pImage->IsValid() ||
        Zorv_ippiMean_8u_C3R(pImage->GetBits(), int(pImage->GetEffWidth()), SizeOf(*pImage), mean) != zorvStsNoErr)
        return 0;
    dBlue = mean[kBlue];
    dGreen = mean[kGreen];
    dRed = mean[kRed];
    return 1;
}

int CDVDImage::GetImageMean(const CxImage& image, double& dMean)
{
    dMean = image.Mean();
    return 1;
}

// Level -1 records an applied inverse pass and 1 a forward one; switching off applies the opposite
// pass and stores 0. Switching on weighs the means 0.299, 0.587, 0.114: a luma of 192 or more
// takes the inverse pass, anything darker the forward one. Example: means 200, 200, 200 give luma
// 200, so -1.
int CDVDImage::ToggleAutoAdjustExposure(CDVDImage& photo, CxImage& image)
{
    switch (photo.Get_nAutoAdjustLevel()) {
    case -1: photo.Set_nAutoAdjustLevel(0); return PerformGammaFwd(image);
    case 1: photo.Set_nAutoAdjustLevel(0); return PerformGammaInv(image);
    default: break;
    }
    double r = 0, g = 0, b = 0;
    if (!GetImageMean(image, r, g, b))
        return 0;
    if (0.299 * r + 0.587 * g + 0.114 * b >= 192) {
        photo.Set_nAutoAdjustLevel(-1);
        return PerformGammaInv(image);
    }
    photo.Set_nAutoAdjustLevel(1);
    return PerformGammaFwd(image);
}

// Repeats the stored level's pass on a freshly loaded image; any other level leaves the image
// alone and succeeds.
int CDVDImage::UpdateAutoAdjustImage(CDVDImage& photo, CxImage& image)
{
    switch (photo.Get_nAutoAdjustLevel()) {
    case -1: return PerformGammaInv(image);
    case 1: return PerformGammaFwd(image);
    default: return 1;
    }
}

int CDVDImage::PerformLUT(CxImage& image, const int32_t* pValues[3], const int32_t* pLevels[3], int nLevels[3],
                          CxImage* pDst)
{
    if (!EnsureBgr24(image))
        return 0;
    // The primitive maps in place: a destination starts as a copy of the source.
    if (pDst && !pDst->Copy(image))
        return 0;
    CxImage& target = pDst ? *pDst : image;
    Zorv_ippiLUT_8u_C3R(target.GetBits(), int(target.GetEffWidth()), target.GetBits(), int(target.GetEffWidth()),
                        SizeOf(target), pValues, pLevels, nLevels);
    return 1;
}

// Builds one table for all channels: s runs from 0 to 2 as contrast goes from -100 to 100 and
// stretches levels about 128, then brightness shifts them. Example: contrast 50, brightness 10,
// level 200: (200 - 128) * 1.5 + 138 = 246.
int CDVDImage::PerformLight(CxImage& image, int nBrightness, int nContrast, CxImage* pDst)
{
    const int c = std::clamp(nContrast, -100, 100);
    const int b = std::clamp(nBrightness, -255, 255);
    const float s = float(c + 100) * 0.01f;
    ChannelTables tables;
    for (int k = 0; k < 256; ++k) {
        const int v = std::clamp(int(float(k - 128) * s + float(b + 128)), 0, 255);
        for (auto& channel : tables.values)
            channel[size_t(k)] = v;
    }
    return tables.Apply(image, pDst);
}

// Axis 0 is red against cyan, 1 green against magenta, 2 blue against yellow; other values act as
// 0. A positive value raises the named channel, a negative one the other two, by |v| capped at
// 255. Example: -40 on axis 0 maps 100 to 140 in blue and green.
int CDVDImage::PerformColorBalance(CxImage& image, int nValue, int nChannel, CxImage* pDst)
{
    if (nValue == 0)
        return Neutral(image, pDst);
    const int v = std::clamp(nValue, -255, 255);
    // The channels a positive value raises, and those a negative one raises.
    static constexpr std::array<std::array<bool, 3>, 3> kPositive = {
        {{false, false, true}, {false, true, false}, {true, false, false}}};
    const size_t nKind = (nChannel == 1 || nChannel == 2) ? size_t(nChannel) : 0;
    ChannelTables tables;
    for (size_t ch = 0; ch < 3; ++ch) {
        if (kPositive[nKind][ch] != (v > 0))
            continue;
        for (int k = 0; k < 256; ++k)
            tables.values[ch][size_t(k)] = std::min(k + std::abs(v), 255);
    }
    return tables.Apply(image, pDst);
}

int CDVDImage::PerformGamma(CxImage& image, double dGamma, CxImage* pDst)
{
    if (std::fabs(dGamma - 1) < 0.01)
        return Neutral(image, pDst);
    // Values below 0.1, NaN included, become 0.1. n keeps 255 at 255, so v = 255 * (k /
    // 255)^(1/g). Example: gamma 2, level 64 gives 127.7, stored as 127.
    const double g = dGamma >= 0.1 ? std::min(dGamma, 5.0) : 0.1;
    const double n = std::pow(255.0, 1 / g) / 255;
    ChannelTables tables;
    for (int k = 0; k < 256; ++k) {
        const int v = std::clamp(int(std::pow(double(k), 1 / g) / n), 0, 255);
        for (auto& channel : tables.values)
            channel[size_t(k)] = v;
    }
    return tables.Apply(image, pDst);
}

// Runs light, the three axes, then gamma, alternating between a and b so each step reads the last
// result, which ends in a. The stored gamma is scaled by 0.05, so 20 is neutral. A failing step
// returns 0 without touching pDst.
int CDVDImage::PerformIntensity(CxImage& image, const _tagPhotoIntensityParam& r, CxImage* pDst)
{
    if (r.IsDefaultValue())
        return Neutral(image, pDst);
    CxImage a, b;
    const bool bOk = PerformLight(image, r.brightness, r.contrast, &a) && PerformColorBalance(a, r.cyanred, 0, &b) &&
                     PerformColorBalance(b, r.megentagreen, 1, &a) && PerformColorBalance(a, r.yellowblue, 2, &b) &&
                     PerformGamma(b, r.gamma * 0.05, &a);
    if (!bOk)
        return 0;
    if (!pDst)
        return ReplacePixels(image, a);
    *pDst = std::move(a);
    return 1;
}
