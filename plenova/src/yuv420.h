// Bottom-up BGR pictures to planar YCbCr 4:2:0 in one pass: the row flip, the channel order and the
// conversion are folded together so that each source pixel is read once.
#pragma once

#include <cstdint>

// ITU-R BT.601, studio range: Y from 16 to 235, Cb and Cr within 128 +- 112, rounded to the nearest.
// Each chroma sample is taken from the mean colour of its 2 x 2 block alone. width and height must be
// even; stride is the distance in bytes between memory rows of the picture, whose first row is the
// bottom one. The Y plane's rows are yStride bytes apart (at least width), the chroma planes'
// yStride / 2, all top row first.
void BgrBottomUpToYuv420(const uint8_t* bgr, int stride, int width, int height, uint8_t* y, uint8_t* cb, uint8_t* cr,
                         int yStride);

// One pair of picture rows, upper above lower, of blocks 2 x 2 blocks: its two rows of Y and its row
// of Cb and of Cr. The portable loop, and where the processor has SSE4.1 or AVX2 vectorised ones that
// give the same bytes; the conversion above runs the fastest.
using Yuv420RowFunction = void (*)(const uint8_t* upper, const uint8_t* lower, uint8_t* yUpper, uint8_t* yLower,
                                   uint8_t* cb, uint8_t* cr, int blocks);
void Yuv420RowPortable(const uint8_t* upper, const uint8_t* lower, uint8_t* yUpper, uint8_t* yLower, uint8_t* cb,
                       uint8_t* cr, int blocks);
#if defined(__x86_64__)
void Yuv420RowSse41(const uint8_t* upper, const uint8_t* lower, uint8_t* yUpper, uint8_t* yLower, uint8_t* cb,
                    uint8_t* cr, int blocks);
void Yuv420RowAvx2(const uint8_t* upper, const uint8_t* lower, uint8_t* yUpper, uint8_t* yLower, uint8_t* cb,
                   uint8_t* cr, int blocks);
#endif
