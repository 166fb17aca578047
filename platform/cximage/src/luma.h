#pragma once
// Luminance with the ITU-R BT.601 weights in 8-bit fixed point (77 + 150 + 29 = 256, so white stays 255).

#include <cstdint>

namespace cximage {

inline uint8_t Luma(uint32_t red, uint32_t green, uint32_t blue)
{
    return uint8_t((red * 77 + green * 150 + blue * 29) >> 8);
}

} // namespace cximage
