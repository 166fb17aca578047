// A picture with a key colour left out, as menus draw their buttons and thumbnails.
#pragma once

#include "cximage/dib.h"

#include <memory>

class CDrawSurface;
class CxImage;

namespace orbelle {

// The picture on an alpha surface where pixels of the key colour stay fully transparent and every other
// pixel is opaque. Null when no surface of the picture's size can be made.
std::unique_ptr<CDrawSurface> KeyedSurface(const CxImage& image, COLORREF key);

} // namespace orbelle
