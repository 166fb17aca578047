// Pango layouts for the drawing layer's text, shared by the GDI and GDI+ sides.
#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "draw/font.h"

struct LayoutDeleter {
    void operator()(PangoLayout* p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// A layout of the text in the font for drawing through `cr`; metrics are not hinted, so that a text
// measures the same under any transform.
LayoutPtr MakeLayout(cairo_t* cr, const CDrawFont& font, const std::string& strText);
// Whether `cr`'s smoothing asks for anti-aliased glyphs.
void SetTextAntiAlias(PangoLayout* pLayout, bool bAntiAlias);
