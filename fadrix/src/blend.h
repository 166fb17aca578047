// Blending two interleaved 24-bit pictures through an 8-bit mask.
#pragma once

#include <cstdint>

// out = (m x over + (255 - m) x under) / 255, rounded, for every channel of every pixel, m being the
// pixel's mask value. The three pictures share the row step imageStride; the mask has maskStride
// bytes a row, its rows in the pictures' memory order.
void BlendThroughMask(const uint8_t* under, const uint8_t* over, int imageStride, const uint8_t* mask, int maskStride,
                      uint8_t* out, int width, int height);
