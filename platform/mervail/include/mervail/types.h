// Shared vocabulary of the pixel primitives: region sizes and rectangles, statuses and the constants
// that select an interpolation, an axis or a compositing rule.
//
// Conventions of every primitive:
// - Pixels are 8-bit. A region is addressed by the pointer to its first pixel, the distance in bytes
//   between the starts of two rows (its step) and its size in pixels.
// - C1, C3 and C4 hold one, three or four interleaved channels a pixel; AC4 holds four, of which only
//   the first three are read or written (the fourth, alpha, is left alone unless a function says
//   otherwise); P3 and AP4 are three or four separate planes that share one step.
// - C3 pictures of the image library keep blue, green, red in that byte order; the primitives do not
//   care, except RGBToYCbCr420, which reads red, green, blue.
// - A result other than zorvStsNoErr leaves the destination untouched. Negative statuses are errors,
//   positive ones warnings on which nothing was done.
#pragma once

#include <cstdint>

struct ZorviSize {
    int width;
    int height;
};

struct ZorviRect {
    int x;
    int y;
    int width;
    int height;
};

struct ZorviPoint {
    int x;
    int y;
};

enum ZorvStatus : int {
    zorvStsLUTNofLevelsErr = -106,     // a look-up table with fewer than two levels
    zorvStsChannelOrderErr = -60,      // a channel order outside 0..2
    zorvStsAnchorErr = -34,            // the anchor lies outside the mask
    zorvStsMaskSizeErr = -33,          // a mask smaller than 1 x 1
    zorvStsAlphaTypeErr = -32,         // a compositing rule that is not implemented
    zorvStsCoeffErr = -30,             // an affine matrix that cannot be inverted
    zorvStsResizeNoOperationErr = -24, // the resized region would be less than one pixel
    zorvStsResizeFactorErr = -23,      // a zero, negative or non-finite factor
    zorvStsInterpolationErr = -22,     // an interpolation the function does not offer
    zorvStsMirrorFlipErr = -21,        // an axis outside ZorviAxis
    zorvStsStepErr = -14,              // a step that does not hold a row of the region
    zorvStsNoMemErr = -9,              // the work buffers could not be allocated
    zorvStsNullPtrErr = -8,
    zorvStsSizeErr = -6,   // an empty or negative size, or a size the function cannot take
    zorvStsBadArgErr = -5, // a value that is not a finite number
    zorvStsNoErr = 0,
    zorvStsWrongIntersectROI = 29, // the region lies outside the image: nothing was written
};

// Interpolation for resizing, rotating and warping.
enum : int {
    ZORVI_INTER_NN = 1,
    ZORVI_INTER_LINEAR = 2,
    // Added to ZORVI_INTER_LINEAR: the transformed picture's outline is blended with what the
    // destination held, instead of ending in a hard staircase.
    ZORVI_SMOOTH_EDGE = static_cast<int>(0x80000000u),
};

// Mirror axes: zorvAxsHorizontal turns the region upside down (rows reversed), zorvAxsVertical
// reverses each row, zorvAxsBoth does both.
enum ZorviAxis : int {
    zorvAxsHorizontal = 0,
    zorvAxsVertical = 1,
    zorvAxsBoth = 2,
};

// Compositing rules (Porter and Duff); only "over" is offered.
enum ZorviAlphaType : int {
    zorvAlphaOver = 0,
};
