#pragma once
// The surface that CxImage::Draw and CxImage::Stretch paint onto. The drawing layer and the program
// implement it over their own surfaces (memory bitmaps, widgets).

#include "cximage/dib.h"

struct CxDrawMode {
    uint32_t rop = SRCCOPY;       // raster operation, as the caller asked
    bool smooth = false;          // filter when scaling instead of taking the nearest pixel
    const CxRect* clip = nullptr; // device rectangle outside which nothing may change; null: no clipping
};

class CxDrawContext {
public:
    virtual ~CxDrawContext() = default;

    // Paints rectangle `src` of `bitmap` (rows counted from the top of the picture) into rectangle `dst`
    // of this surface, scaling when the two sizes differ. The bitmap is always 24 bits a pixel, bottom-up,
    // its rows padded to 4 bytes. Returns false when nothing could be painted.
    virtual bool StretchBits(const CxBitmap& bitmap, const CxRect& src, const CxRect& dst, const CxDrawMode& mode) = 0;
};
