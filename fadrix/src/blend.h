// Blending two interleaved 24-bit pictures through an 8-bit mask.
#pragma once

#include <cstdint>

// out = (m x over + (255 - m) x under) / 255, rounded, for every channel of every pixel, m being the
// pixel's mask value. The three pictures share the row step imageStride; the mask has maskStride
// bytes a row, its rows in the pictures' memory order. out overlaps neither under nor over.
void BlendThroughMask(const uint8_t* under, const uint8_t* over, int imageStride, const uint8_t* mask, int maskStride,
                      uint8_t* out, int width, int height);

// One row of width pixels of that blend: a portable version and, where the processor has AVX2, a
// vectorised one that gives the same bytes.
using BlendRowFunction = void (*)(const uint8_t* under, const uint8_t* over, const uint8_t* mask, uint8_t* out,
                                  int width);

void BlendRowPortable(const uint8_t* under, const uint8_t* over, const uint8_t* mask, uint8_t* out, int width);

#if defined(__x86_64__)
void BlendRowAvx2(const uint8_t* under, const uint8_t* over, const uint8_t* mask, uint8_t* out, int width);
#endif
