// Resize and ResizeCenter: argument checks, then the shared separable resampler.
#include <algorithm>
#include <cmath>
#include <new>

#include "mervail/image.h"
#include "region.h"
#include "resample.h"

namespace {

using mervail::AxisGeometry;
using mervail::CheckRegion;

// xOrigin and yOrigin: the source coordinate at the destination region's corner.
template <int Channels, int Pixel>
ZorvStatus Resample(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI, std::uint8_t* pDst,
                    int dstStep, ZorviSize dstRoiSize, double xFactor, double yFactor, double xOrigin, double yOrigin,
                    int interpolation)
{
    // Both the whole source picture and the destination region are checked with Pixel bytes a
    // pixel, and the first failing status is returned unchanged.
    if (ZorvStatus s = CheckRegion(pSrc, srcStep, srcSize, Pixel); s != zorvStsNoErr) {
        return s;
    }
    if (ZorvStatus s = CheckRegion(pDst, dstStep, dstRoiSize, Pixel); s != zorvStsNoErr) {
        return s;
    }
    // A NaN factor fails every comparison, so writing the test as !(f > 0) also refuses it;
    // infinities pass that test and are refused by isfinite.
    if (!(xFactor > 0) || !(yFactor > 0) || !std::isfinite(xFactor) || !std::isfinite(yFactor)) {
        return zorvStsResizeFactorErr;
    }
    if (!std::isfinite(xOrigin) || !std::isfinite(yOrigin)) {
        return zorvStsBadArgErr;
    }
    // Only plain nearest and plain linear are accepted, so any extra flag bits ORed into the value
    // are refused here.
    if (interpolation != ZORVI_INTER_NN && interpolation != ZORVI_INTER_LINEAR) {
        return zorvStsInterpolationErr;
    }
    if (srcROI.width <= 0 || srcROI.height <= 0) {
        return zorvStsSizeErr;
    }
    // The rectangle is clipped to the picture; one that misses it leaves nothing to do.
    const int x0 = std::max(srcROI.x, 0);
    const int y0 = std::max(srcROI.y, 0);
    const int x1 = mervail::ClippedEnd(srcROI.x, srcROI.width, srcSize.width);
    const int y1 = mervail::ClippedEnd(srcROI.y, srcROI.height, srcSize.height);
    if (x0 >= x1 || y0 >= y1) {
        return zorvStsWrongIntersectROI;
    }
    // Tested on the unclipped rectangle: a width of 3 at factor 0.25 spans 0.75 destination
    // pixels, which is reported as no operation rather than writing nothing.
    if (srcROI.width * xFactor < 1 || srcROI.height * yFactor < 1) {
        return zorvStsResizeNoOperationErr;
    }
    // Both axes share the same interpolation.
    const bool linear = interpolation == ZORVI_INTER_LINEAR;
    try {
        // The reference points into this thread's plan cache, and a later call may evict it, so it
        // is used at once.
        const mervail::ResamplePlan& plan =
            mervail::GetResamplePlan(AxisGeometry{x0, x1, dstRoiSize.width, xFactor, xOrigin, linear},
                                     AxisGeometry{y0, y1, dstRoiSize.height, yFactor, yOrigin, linear});
        // Only the <1,1>, <3,3> and <3,4> forms are instantiated, which covers the wrappers below.
        mervail::RunResample<Channels, Pixel>(plan, pSrc, srcStep, pDst, dstStep);
    } catch (const std::bad_alloc&) {
        return zorvStsNoMemErr; // the buffers are all allocated before any pixel is written
    }
    return zorvStsNoErr;
}

} // namespace

ZorvStatus Zorv_ippiResize_8u_C1R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                  std::uint8_t* pDst, int dstStep, ZorviSize dstRoiSize, double xFactor, double yFactor,
                                  int interpolation)
{
    // The rectangle's corner is the origin, so destination pixel 0 starts at the rectangle's
    // corner: with srcROI.x 10 and factor 2, pixel 0 samples source coordinate 10 + 0.5 / 2 =
    // 10.25.
    return Resample<1, 1>(pSrc, srcSize, srcStep, srcROI, pDst, dstStep, dstRoiSize, xFactor, yFactor, srcROI.x,
                          srcROI.y, interpolation);
}

ZorvStatus Zorv_ippiResize_8u_C3R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                  std::uint8_t* pDst, int dstStep, ZorviSize dstRoiSize, double xFactor, double yFactor,
                                  int interpolation)
{
    return Resample<3, 3>(pSrc, srcSize, srcStep, srcROI, pDst, dstStep, dstRoiSize, xFactor, yFactor, srcROI.x,
                          srcROI.y, interpolation);
}

// Three channels are resampled out of four bytes a pixel; each destination pixel's fourth byte is
// not written.
ZorvStatus Zorv_ippiResize_8u_AC4R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                   std::uint8_t* pDst, int dstStep, ZorviSize dstRoiSize, double xFactor,
                                   double yFactor, int interpolation)
{
    return Resample<3, 4>(pSrc, srcSize, srcStep, srcROI, pDst, dstStep, dstRoiSize, xFactor, yFactor, srcROI.x,
                          srcROI.y, interpolation);
}

ZorvStatus Zorv_ippiResizeCenter_8u_C3R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                        std::uint8_t* pDst, int dstStep, ZorviSize dstRoiSize, double xFactor,
                                        double yFactor, double xCenter, double yCenter, int interpolation)
{
    // The destination's middle shows (xCenter, yCenter), so its corner shows the point half a
    // destination away from it.
    const double xOrigin = xCenter - dstRoiSize.width / (2.0 * xFactor);
    // With a destination 200 wide and factor 2, half the destination spans 50 source pixels, so
    // xCenter 100 gives xOrigin 50.
    const double yOrigin = yCenter - dstRoiSize.height / (2.0 * yFactor);
    // The centred form handles only the three-byte, three-channel layout.
    return Resample<3, 3>(pSrc, srcSize, srcStep, srcROI, pDst, dstStep, dstRoiSize, xFactor, yFactor, xOrigin, yOrigin,
                          interpolation);
}
