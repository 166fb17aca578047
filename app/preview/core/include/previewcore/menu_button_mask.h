// The highlighted button of a disc menu page, drawn over the page's frames the way the disc's highlight
// shows it: the button's picture with its background left out.
#pragma once

#include "cximage/dib.h"

#include <memory>

class CDrawSurface;

// The button picture as a surface with transparency: every pixel of the colour of its top-left pixel
// (the background around the button) is transparent, every other pixel opaque. Null for an empty or
// unreadable bitmap.
std::unique_ptr<CDrawSurface> BuildTransparencyMask(const CxBitmap& button);

// Draws the masked button over the frame, stretched to the frame's size (the button picture is made at
// the menu's screen size).
void DrawThroughMask(CDrawSurface& frame, const CDrawSurface& mask);
