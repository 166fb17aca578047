#pragma once
// The plain device-independent bitmap vocabulary shared by the image library and the drawing layer.

#include <cstdint>

// A Windows colour value: 0x00BBGGRR.
using COLORREF = uint32_t;

// One palette entry, in the byte order of a DIB palette.
struct RGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;

    friend bool operator==(const RGBQUAD&, const RGBQUAD&) = default;
};

// The raster operation of a plain copy.
inline constexpr uint32_t SRCCOPY = 0x00CC0020;

// A rectangle in device coordinates: y grows downwards, right and bottom are exclusive.
struct CxRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const CxRect&, const CxRect&) = default;
};

// A read-only view of someone else's pixels: what a bitmap handle stands for here. It never owns them.
struct CxBitmap {
    const uint8_t* bits = nullptr; // first row in memory
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;   // bytes from one row to the next in memory
    uint16_t bpp = 24;    // 4 and 8 (with a palette), 24 (blue, green, red) or 32 (blue, green, red, x)
    bool topDown = false; // false: the first row in memory is the bottom row, as in a DIB
    const RGBQUAD* palette = nullptr;
    uint32_t paletteSize = 0; // entries in palette, for 4 and 8 bits
};
