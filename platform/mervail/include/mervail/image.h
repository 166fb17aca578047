// Pixel primitives on 8-bit pictures. Each function keeps the parameters, in order and meaning, of
// the integrated-performance-primitives function of the same name; see types.h for the conventions
// shared by all of them. They may be called from any thread; work buffers are kept per thread and
// reused while the sizes stay the same.
#pragma once

#include <cstdint>

#include "mervail/types.h"

// --- Fills ----------------------------------------------------------------------------------------

// Every pixel of the region takes the colour value[0..2] (value[0..3] for C4R).
ZorvStatus Zorv_ippiSet_8u_C3R(const std::uint8_t value[3], std::uint8_t* pDst, int dstStep, ZorviSize roiSize);
ZorvStatus Zorv_ippiSet_8u_C4R(const std::uint8_t value[4], std::uint8_t* pDst, int dstStep, ZorviSize roiSize);
// One channel of a four-channel region: pDst points at that channel of the first pixel.
ZorvStatus Zorv_ippiSet_8u_C4CR(std::uint8_t value, std::uint8_t* pDst, int dstStep, ZorviSize roiSize);

// --- Copies and layout changes (source and destination must not overlap) --------------------------

ZorvStatus Zorv_ippiCopy_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                ZorviSize roiSize);
// The first three channels; the destination's fourth keeps its value.
ZorvStatus Zorv_ippiCopy_8u_AC4R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                 ZorviSize roiSize);
// Three-channel pixels into the first three channels of four-channel ones; the fourth is kept.
ZorvStatus Zorv_ippiCopy_8u_C3AC4R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                   ZorviSize roiSize);
// The first three channels of four-channel pixels into three-channel ones.
ZorvStatus Zorv_ippiCopy_8u_AC4C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                   ZorviSize roiSize);
// One channel of a four-channel region (pSrc points at it) into a one-channel region.
ZorvStatus Zorv_ippiCopy_8u_C4C1R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                  ZorviSize roiSize);
// A one-channel region into one channel of a four-channel region (pDst points at it).
ZorvStatus Zorv_ippiCopy_8u_C1C4R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                  ZorviSize roiSize);
// Interleaved to three planes and back; the planes share one step.
ZorvStatus Zorv_ippiCopy_8u_C3P3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* const pDst[3], int dstStep,
                                  ZorviSize roiSize);
ZorvStatus Zorv_ippiCopy_8u_P3C3R(const std::uint8_t* const pSrc[3], int srcStep, std::uint8_t* pDst, int dstStep,
                                  ZorviSize roiSize);

// Copies the source region into the middle of a larger destination region (pDst points at the
// destination's first pixel) and fills the border around it by repeating the source's edge pixels:
// topBorderHeight rows above, leftBorderWidth columns to the left, and what dstRoiSize leaves below
// and to the right.
ZorvStatus Zorv_ippiCopyReplicateBorder_8u_C3R(const std::uint8_t* pSrc, int srcStep, ZorviSize srcRoiSize,
                                               std::uint8_t* pDst, int dstStep, ZorviSize dstRoiSize,
                                               int topBorderHeight, int leftBorderWidth);

// --- Geometry -------------------------------------------------------------------------------------

// Scales the source rectangle srcROI (clipped to the srcSize picture at pSrc) by xFactor and yFactor
// (destination over source) into the destination region at pDst. Pixels are squares: the whole
// rectangle covers srcROI.width x xFactor destination columns; destination pixels beyond that keep
// their values. Linear interpolation averages over the pixels a destination pixel covers when
// shrinking, so that large reductions do not alias. Interpolation: ZORVI_INTER_NN or
// ZORVI_INTER_LINEAR.
ZorvStatus Zorv_ippiResize_8u_C1R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                  std::uint8_t* pDst, int dstStep, ZorviSize dstRoiSize, double xFactor, double yFactor,
                                  int interpolation);
ZorvStatus Zorv_ippiResize_8u_C3R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                  std::uint8_t* pDst, int dstStep, ZorviSize dstRoiSize, double xFactor, double yFactor,
                                  int interpolation);
// The first three channels are scaled; the destination's fourth keeps its value.
ZorvStatus Zorv_ippiResize_8u_AC4R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                   std::uint8_t* pDst, int dstStep, ZorviSize dstRoiSize, double xFactor,
                                   double yFactor, int interpolation);

// As Resize, but the scaling keeps the source point (xCenter, yCenter) (picture coordinates, in
// pixels from the picture's corner) at the middle of the destination region; destination pixels
// that fall outside srcROI keep their values. Passing the middle of the source centres the scaled
// picture in the destination.
ZorvStatus Zorv_ippiResizeCenter_8u_C3R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                        std::uint8_t* pDst, int dstStep, ZorviSize dstRoiSize, double xFactor,
                                        double yFactor, double xCenter, double yCenter, int interpolation);

// Maps source pixels to the destination by x' = c[0][0] x + c[0][1] y + c[0][2] and
// y' = c[1][0] x + c[1][1] y + c[1][2], pixel (i, j) sitting at the point (i, j) of both pictures.
// pSrc and pDst point at the pictures' first pixels; only source pixels in srcROI are read and only
// destination pixels in dstROI written, and destination pixels whose source point falls outside
// srcROI keep their values. Interpolation: ZORVI_INTER_NN, ZORVI_INTER_LINEAR, or ZORVI_INTER_LINEAR
// | ZORVI_SMOOTH_EDGE.
ZorvStatus Zorv_ippiWarpAffine_8u_C3R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                      std::uint8_t* pDst, int dstStep, ZorviRect dstROI, const double coeffs[2][3],
                                      int interpolation);

// Turns the source by angle degrees about the point (0, 0), then moves it by (xShift, yShift):
// x' = x cos a + y sin a + xShift, y' = -x sin a + y cos a + yShift. With rows stored top-down a
// positive angle turns counter-clockwise. Otherwise as WarpAffine.
ZorvStatus Zorv_ippiRotate_8u_C3R(const std::uint8_t* pSrc, ZorviSize srcSize, int srcStep, ZorviRect srcROI,
                                  std::uint8_t* pDst, int dstStep, ZorviRect dstROI, double angle, double xShift,
                                  double yShift, int interpolation);

// Adds to *xShift and *yShift what makes Rotate by angle degrees turn about (xCenter, yCenter)
// instead of (0, 0).
ZorvStatus Zorv_ippiAddRotateShift(double xCenter, double yCenter, double angle, double* xShift, double* yShift);

// Mirrors the region about the axis into the destination (which must not overlap it).
ZorvStatus Zorv_ippiMirror_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                  ZorviSize roiSize, ZorviAxis flip);

// --- Filters and composition ----------------------------------------------------------------------

// Each destination pixel becomes the rounded mean of the maskSize neighbourhood of the source pixel
// at the same place, the neighbourhood placed so that anchor falls on that pixel. The source must
// hold the neighbourhood of every pixel: anchor.y rows above pSrc, anchor.x columns to its left and
// the rest of the mask below and to the right (CopyReplicateBorder makes such a source).
ZorvStatus Zorv_ippiFilterBox_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                     ZorviSize dstRoiSize, ZorviSize maskSize, ZorviPoint anchor);

// Composites source 1 over source 2 into the destination, each with its own alpha (the fourth
// channel for AC4R, the fourth plane for AP4R): with a1 and a2 the alphas as fractions,
// colour = a1 c1 + (1 - a1) a2 c2 and alpha = a1 + (1 - a1) a2. Only zorvAlphaOver is offered.
ZorvStatus Zorv_ippiAlphaComp_8u_AC4R(const std::uint8_t* pSrc1, int src1Step, const std::uint8_t* pSrc2, int src2Step,
                                      std::uint8_t* pDst, int dstStep, ZorviSize roiSize, ZorviAlphaType alphaType);
ZorvStatus Zorv_ippiAlphaComp_8u_AP4R(const std::uint8_t* const pSrc1[4], int src1Step,
                                      const std::uint8_t* const pSrc2[4], int src2Step, std::uint8_t* const pDst[4],
                                      int dstStep, ZorviSize roiSize, ZorviAlphaType alphaType);

// --- Tone and colour ------------------------------------------------------------------------------

// The video gamma curve of ITU-R BT.709 on every channel, forward (brightens mid-tones: 4.5 v below
// 0.018, else 1.099 v^0.45 - 0.099, with v the value over 255) or inverse (darkens them). Source
// and destination may be the same region.
ZorvStatus Zorv_ippiGammaFwd_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                    ZorviSize roiSize);
ZorvStatus Zorv_ippiGammaInv_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                                    ZorviSize roiSize);

// Per channel c: a value v with pLevels[c][k] <= v < pLevels[c][k + 1] becomes pValues[c][k]
// (limited to 0..255); values below the first level or at or above the last keep their value, so a
// table that is to reach 255 ends with the level 256. pLevels[c] and pValues[c] hold nLevels[c]
// entries (at least 2; the last value is not used). Source and destination may be the same region.
ZorvStatus Zorv_ippiLUT_8u_C3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep,
                               ZorviSize roiSize, const std::int32_t* pValues[3], const std::int32_t* pLevels[3],
                               int nLevels[3]);

// The mean of each channel over the region, in the channels' byte order.
ZorvStatus Zorv_ippiMean_8u_C3R(const std::uint8_t* pSrc, int srcStep, ZorviSize roiSize, double mean[3]);

// Reorders each pixel's channels in place: new channel i = old channel dstOrder[i].
ZorvStatus Zorv_ippiSwapChannels_8u_C3IR(std::uint8_t* pSrcDst, int srcDstStep, ZorviSize roiSize,
                                         const int dstOrder[3]);

// Red, green, blue pixels to planar YCbCr 4:2:0 (ITU-R BT.601, studio range: Y 16..235, Cb and Cr
// 16..240, each rounded to the nearest integer). Y gets one value a pixel, Cb and Cr one for each
// 2 x 2 block, from the block's mean colour; pDst and dstStep give the Y, Cb and Cr planes. The
// width and height must be at least 2; an odd last column or row is in the Y plane only.
ZorvStatus Zorv_ippiRGBToYCbCr420_8u_C3P3R(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst[3], int dstStep[3],
                                           ZorviSize roiSize);
