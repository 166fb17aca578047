// The two colour forms of the drawing layer: the Windows colour value of the GDI side (0x00BBGGRR) and
// the ARGB value of the GDI+ side (0xAARRGGBB).
#pragma once

#include <cstdint>

#include "cximage/dib.h"

using ARGB = uint32_t;

inline constexpr ARGB ArgbFromColorref(COLORREF clr, uint8_t alpha = 255)
{
    return (ARGB{alpha} << 24) | ((clr & 0xFF) << 16) | (clr & 0xFF00) | ((clr >> 16) & 0xFF);
}

inline constexpr uint8_t ArgbAlpha(ARGB c)
{
    return static_cast<uint8_t>(c >> 24);
}
inline constexpr uint8_t ArgbRed(ARGB c)
{
    return static_cast<uint8_t>(c >> 16);
}
inline constexpr uint8_t ArgbGreen(ARGB c)
{
    return static_cast<uint8_t>(c >> 8);
}
inline constexpr uint8_t ArgbBlue(ARGB c)
{
    return static_cast<uint8_t>(c);
}
