/*
 * Paints on a CDrawSurface the way a GDI device context does: unsmoothed fills, pen lines built
 * pixel by pixel with dot and dash patterns, rectangles and ellipses, Pango text placed in a box,
 * and bitmap stretching. The context keeps the selected pen, brush, font, colours, clip mask and
 * current point between calls. Each painting step runs inside a CClipScope, which routes it
 * through the clip mask when one is selected. Shapes first build a cairo path, fill it with the
 * brush through FillWithBrush, and then outline it with the pen.
 */
#include "draw/dc.h"

#include <algorithm>
#include <cstring>

#include "cximage/line_pixels.h"
#include "draw/surface.h"
#include "region_mask.h"
#include "text_layout.h"

namespace {

void SetColour(cairo_t* cr, COLORREF clr)
{
    // COLORREF keeps red in the low byte: 0x0000FF is pure red and 0xFF0000 is pure blue.
    cairo_set_source_rgb(cr, (clr & 0xFF) / 255.0, ((clr >> 8) & 0xFF) / 255.0, ((clr >> 16) & 0xFF) / 255.0);
}

// Whether pixel number `n` of a line is set by the pen's pattern.
bool PatternOn(PenStyle style, int n)
{
    // Periods are in pixels. A dash is 18 on and 6 off. A dash-dot is 9 on, 3 off, 3 on (12 to 14)
    // and 3 off. A dot alternates. Solid breaks out to the final true.
    switch (style) {
    case PS_DOT: return n % 2 == 0;
    case PS_DASH: return n % 24 < 18;
    case PS_DASHDOT: return n % 18 < 9 || (n % 18 >= 12 && n % 18 < 15);
    case PS_NULL: return false;
    case PS_SOLID: break;
    }
    return true;
}

// The pixels of a bitmap's source rectangle as a cairo surface of their own.
cairo_surface_t* SurfaceOfBits(const CxBitmap& bitmap, const CxRect& src)
{
    // On failure the error surface is returned as it is; the caller checks its status and destroys
    // it.
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, src.Width(), src.Height());
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
        return pSurface;
    uint8_t* pDst = cairo_image_surface_get_data(pSurface);
    const int nStride = cairo_image_surface_get_stride(pSurface);
    const int nBytes = bitmap.bpp / 8;
    for (int y = 0; y < src.Height(); ++y) {
        const int nRow = src.top + y;
        // Bottom-up bitmaps store the last row first: with height 10, source row 0 is memory row
        // 9.
        const int nMemRow = bitmap.topDown ? nRow : bitmap.height - 1 - nRow;
        const uint8_t* s = bitmap.bits + size_t(nMemRow) * size_t(bitmap.stride) + size_t(src.left) * size_t(nBytes);
        uint8_t* d = pDst + size_t(y) * size_t(nStride);
        for (int x = 0; x < src.Width(); ++x, s += nBytes, d += 4) {
            // Only the first three bytes of each pixel are copied, so the fourth byte of a 32-bit
            // bitmap is dropped and the result is opaque.
            std::memcpy(d, s, 3);
            d[3] = 0xFF;
        }
    }
    cairo_surface_mark_dirty(pSurface);
    return pSurface;
}

} // namespace

// Drawing through a clip region: the operation goes into a group that is then painted through the
// region's mask.
class CClipScope {
public:
    // With a mask, drawing is collected in a group; without one it goes straight onto the surface
    // and the scope does nothing.
    CClipScope(cairo_t* cr, cairo_surface_t* pMask) : m_pCairo(cr), m_pMask(pMask)
    {
        if (m_pMask)
            cairo_push_group(m_pCairo);
    }
    ~CClipScope()
    {
        if (!m_pMask)
            return;
        // The group becomes the source and is painted only where the mask has coverage, at the
        // origin, because the mask has the surface's size.
        cairo_pop_group_to_source(m_pCairo);
        cairo_mask_surface(m_pCairo, m_pMask, 0, 0);
    }
    CClipScope(const CClipScope&) = delete;
    CClipScope& operator=(const CClipScope&) = delete;

private:
    cairo_t* m_pCairo;
    cairo_surface_t* m_pMask;
};

CDrawDC::CDrawDC(CDrawSurface& surface) : m_surface(surface), m_pCairo(cairo_create(surface.Native()))
{
    // With no smoothing, integer rectangles and lines cover whole pixels and their edges never
    // blend.
    cairo_set_antialias(m_pCairo, CAIRO_ANTIALIAS_NONE);
}

CDrawDC::~CDrawDC()
{
    if (m_pClipMask)
        cairo_surface_destroy(m_pClipMask);
    cairo_destroy(m_pCairo);
}

int CDrawDC::GetDeviceCaps(DeviceCap cap) const
{
    switch (cap) {
    case HORZRES: return m_surface.Width();
    case VERTRES: return m_surface.Height();
    case LOGPIXELSX:
    // A fixed 96 dots per inch; any other capability reads as 0.
    case LOGPIXELSY: return 96;
    }
    return 0;
}

void CDrawDC::SelectPen(PenStyle style, int nWidth, COLORREF clr)
{
    m_penStyle = style;
    // A width of 0 or less is taken as 1.
    m_nPenWidth = std::max(1, nWidth);
    m_clrPen = clr;
}

void CDrawDC::SelectBrush(std::optional<COLORREF> clr)
{
    // No colour means a hollow brush: shapes are outlined but not filled.
    m_clrBrush = clr;
}

void CDrawDC::SelectClipRgn(const CDrawRegion* pRegion)
{
    if (m_pClipMask)
        cairo_surface_destroy(m_pClipMask);
    // The region is rasterised now into a mask the size of the surface, and only the mask is kept,
    // so later changes to the region are not seen. Null removes clipping.
    m_pClipMask = pRegion ? RenderRegionMask(*pRegion, m_surface.Width(), m_surface.Height()) : nullptr;
}

void CDrawDC::FillSolidRect(const CxRect& rect, COLORREF clr)
{
    // Right and bottom are exclusive, so an empty or inverted rectangle paints nothing.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    CClipScope clip(m_pCairo, m_pClipMask);
    cairo_new_path(m_pCairo);
    cairo_rectangle(m_pCairo, rect.left, rect.top, rect.Width(), rect.Height());
    SetColour(m_pCairo, clr);
    cairo_fill(m_pCairo);
}

void CDrawDC::InvertRect(const CxRect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    CClipScope clip(m_pCairo, m_pClipMask);
    cairo_save(m_pCairo);
    cairo_new_path(m_pCairo);
    cairo_rectangle(m_pCairo, rect.left, rect.top, rect.Width(), rect.Height());
    // Difference with white turns each channel c into 255 - c; save and restore keep the operator
    // from carrying into later drawing.
    cairo_set_operator(m_pCairo, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(m_pCairo, 1, 1, 1);
    cairo_fill(m_pCairo);
    cairo_restore(m_pCairo);
}

void CDrawDC::FrameRect(const CxRect& r, COLORREF clr)
{
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    // The top and bottom rows span the full width, and the side columns cover only the rows
    // between them, so no pixel is painted twice. For {0,0,4,3} the sides are the single pixels
    // (0,1) and (3,1).
    FillSolidRect({r.left, r.top, r.right, r.top + 1}, clr);
    FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, clr);
    FillSolidRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, clr);
    FillSolidRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, clr);
}

void CDrawDC::MoveTo(int x, int y)
{
    m_ptCurrent = {x, y};
}

void CDrawDC::LineTo(int x, int y)
{
    const POINT from = m_ptCurrent;
    m_ptCurrent = {x, y};
    if (m_penStyle == PS_NULL)
        return;
    CClipScope clip(m_pCairo, m_pClipMask);
    SetColour(m_pCairo, m_clrPen);
    cairo_new_path(m_pCairo);
    // Wide pens square each pixel of the thin line.
    const double dHalf = (m_nPenWidth - 1) / 2.0;
    // Each pixel of the line gets a square of the pen width centred on it: width 3 gives dHalf 1
    // and a square from x-1 to x+2. Neither LineTo nor Polyline resets the pattern phase, so a
    // pattern continues from one segment to the next.
    for (const CxPoint& pixel : LinePixels({from.x, from.y}, {x, y}))
        if (PatternOn(m_penStyle, m_nPatternPhase++))
            cairo_rectangle(m_pCairo, pixel.x - dHalf, pixel.y - dHalf, m_nPenWidth, m_nPenWidth);
    // Winding, so where neighbouring squares overlap they stay filled instead of cancelling each
    // other as they would under even-odd.
    cairo_set_fill_rule(m_pCairo, CAIRO_FILL_RULE_WINDING);
    cairo_fill(m_pCairo);
}

void CDrawDC::FillWithBrush()
{
    // The path is dropped so that it does not carry into the next drawing.
    if (!m_clrBrush) {
        cairo_new_path(m_pCairo);
        return;
    }
    CClipScope clip(m_pCairo, m_pClipMask);
    SetColour(m_pCairo, *m_clrBrush);
    // Fills with the fill rule set last; Polygon sets it just before calling.
    cairo_fill(m_pCairo);
}

void CDrawDC::Rectangle(const CxRect& r)
{
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    cairo_new_path(m_pCairo);
    // The fill covers the whole rectangle. The outline then runs through its last column and row
    // (right - 1, bottom - 1), so a thin pen stays inside the rectangle.
    cairo_rectangle(m_pCairo, r.left, r.top, r.Width(), r.Height());
    FillWithBrush();
    Polyline(
        {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}});
}

void CDrawDC::Ellipse(const CxRect& r)
{
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    cairo_save(m_pCairo);
    cairo_new_path(m_pCairo);
    // The unit circle is built under a scale to the half-sizes. The path keeps that shape after
    // restore, because cairo stores paths in device coordinates.
    cairo_translate(m_pCairo, r.left + r.Width() / 2.0, r.top + r.Height() / 2.0);
    cairo_scale(m_pCairo, r.Width() / 2.0, r.Height() / 2.0);
    cairo_arc(m_pCairo, 0, 0, 1, 0, 6.283185307179586);
    cairo_restore(m_pCairo);
    FillWithBrush();
    if (m_penStyle == PS_NULL)
        return;
    CClipScope clip(m_pCairo, m_pClipMask);
    cairo_save(m_pCairo);
    cairo_new_path(m_pCairo);
    // Radii shrink by half the pen width so the stroke ends at the box. A 20 by 10 box with pen 2
    // strokes radii 9 and 4, and the band reaches 10 and 5.
    const double dInset = m_nPenWidth / 2.0;
    cairo_translate(m_pCairo, r.left + r.Width() / 2.0, r.top + r.Height() / 2.0);
    cairo_scale(m_pCairo, std::max(0.0, r.Width() / 2.0 - dInset), std::max(0.0, r.Height() / 2.0 - dInset));
    cairo_arc(m_pCairo, 0, 0, 1, 0, 6.283185307179586);
    cairo_restore(m_pCairo);
    // The width is set after the scale is undone, so it is in pixels. The stroke is solid for
    // every pen style except null.
    cairo_set_line_width(m_pCairo, m_nPenWidth);
    SetColour(m_pCairo, m_clrPen);
    cairo_stroke(m_pCairo);
}

void CDrawDC::Polygon(const std::vector<POINT>& points, PolyFillMode mode)
{
    if (points.size() < 2)
        return;
    cairo_new_path(m_pCairo);
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            cairo_move_to(m_pCairo, points[i].x, points[i].y);
        else
            cairo_line_to(m_pCairo, points[i].x, points[i].y);
    }
    cairo_close_path(m_pCairo);
    // The rule is chosen before the fill, which uses the context's current rule.
    cairo_set_fill_rule(m_pCairo, mode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    FillWithBrush();
    std::vector<POINT> outline = points;
    // The outline closes back to the first point by repeating it.
    outline.push_back(points.front());
    Polyline(outline);
}

void CDrawDC::Polyline(const std::vector<POINT>& points)
{
    if (points.empty())
        return;
    // The current point is restored afterwards, so Rectangle, Polygon and Polyline leave it where
    // it was.
    const POINT saved = m_ptCurrent;
    MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].x, points[i].y);
    m_ptCurrent = saved;
}

void CDrawDC::FillRgn(const CDrawRegion& region, COLORREF clr)
{
    // Painted through the region's own mask and also limited by the selected clip region; the pen
    // and brush play no part.
    cairo_surface_t* pMask = RenderRegionMask(region, m_surface.Width(), m_surface.Height());
    {
        CClipScope clip(m_pCairo, m_pClipMask);
        SetColour(m_pCairo, clr);
        cairo_mask_surface(m_pCairo, pMask, 0, 0);
    }
    // The clip scope has already composited its group by this point, so the region mask can be
    // released.
    cairo_surface_destroy(pMask);
}

void CDrawDC::DrawEtchedEdge(const CxRect& r)
{
    constexpr COLORREF kShadow = 0xA0A0A0;
    constexpr COLORREF kHighlight = 0xFFFFFF;
    // Below 2 by 2 there is no room for both lines.
    if (r.Width() < 2 || r.Height() < 2)
        return;
    // Sunken outer line, raised inner line.
    FillSolidRect({r.left, r.top, r.right - 1, r.top + 1}, kShadow);
    FillSolidRect({r.left, r.top, r.left + 1, r.bottom - 1}, kShadow);
    // The bottom-left and top-right corner pixels of each line go to its bottom and right parts:
    // highlight on the outer line, shadow on the inner one.
    FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, kHighlight);
    FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, kHighlight);
    FillSolidRect({r.left + 1, r.top + 1, r.right - 2, r.top + 2}, kHighlight);
    FillSolidRect({r.left + 1, r.top + 1, r.left + 2, r.bottom - 2}, kHighlight);
    FillSolidRect({r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, kShadow);
    FillSolidRect({r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, kShadow);
}

int CDrawDC::DrawText(const std::string& strText, CxRect& rect, uint32_t nFormat)
{
    LayoutPtr pLayout = MakeLayout(m_pCairo, m_font, strText);
    PangoLayout* pL = pLayout.get();
    // With DT_SINGLELINE the whole text is laid out as one paragraph.
    const bool bSingle = nFormat & DT_SINGLELINE;
    pango_layout_set_single_paragraph_mode(pL, bSingle);
    // A layout width is set only when wrapping or an ellipsis is asked for and the box has width.
    // With both flags only the ellipsis is set.
    if ((nFormat & (DT_WORDBREAK | DT_END_ELLIPSIS)) && rect.Width() > 0) {
        pango_layout_set_width(pL, rect.Width() * PANGO_SCALE);
        if (nFormat & DT_END_ELLIPSIS)
            pango_layout_set_ellipsize(pL, PANGO_ELLIPSIZE_END);
        else
            pango_layout_set_wrap(pL, PANGO_WRAP_WORD);
    }
    pango_layout_set_alignment(pL, (nFormat & DT_CENTER)  ? PANGO_ALIGN_CENTER
                                   : (nFormat & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                          : PANGO_ALIGN_LEFT);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(pL, &ink, &logical);
    const int nTextHeight = logical.height;
    // Measuring only: the box's right and bottom come from the laid-out size, nothing is drawn,
    // and the height is returned.
    if (nFormat & DT_CALCRECT) {
        rect.right = rect.left + logical.width;
        rect.bottom = rect.top + nTextHeight;
        return nTextHeight;
    }

    // Without a layout width Pango aligns nothing: place the box ourselves.
    double x = rect.left;
    // An unset layout width reads as -1. Example: centring 40-pixel text in a 101-pixel box gives
    // x = left + 30, by integer division.
    if (pango_layout_get_width(pL) < 0) {
        if (nFormat & DT_CENTER)
            x = rect.left + (rect.Width() - logical.width) / 2;
        else if (nFormat & DT_RIGHT)
            x = rect.right - logical.width;
    }
    double y = rect.top;
    // Vertical placement applies only to single-line text; otherwise the text starts at the top.
    if (bSingle && (nFormat & DT_VCENTER))
        y = rect.top + (rect.Height() - nTextHeight) / 2;
    else if (bSingle && (nFormat & DT_BOTTOM))
        y = rect.bottom - nTextHeight;

    // The clip scope opens before save, so restore undoes the box clip before the group is masked
    // and composited.
    CClipScope clip(m_pCairo, m_pClipMask);
    cairo_save(m_pCairo);
    if (!(nFormat & DT_NOCLIP)) {
        cairo_new_path(m_pCairo);
        cairo_rectangle(m_pCairo, rect.left, rect.top, rect.Width(), rect.Height());
        cairo_clip(m_pCairo);
    }
    // An opaque background fills only the text's logical box, not the whole rectangle.
    if (m_bkMode == OPAQUE) {
        cairo_new_path(m_pCairo);
        cairo_rectangle(m_pCairo, x + logical.x, y, logical.width, nTextHeight);
        SetColour(m_pCairo, m_clrBk);
        cairo_fill(m_pCairo);
    }
    SetTextAntiAlias(pL, true);
    cairo_new_path(m_pCairo);
    // The layout's top-left corner goes to (x, y), drawn in the text colour.
    cairo_move_to(m_pCairo, x, y);
    SetColour(m_pCairo, m_clrText);
    pango_cairo_show_layout(m_pCairo, pL);
    cairo_restore(m_pCairo);
    return nTextHeight;
}

CDrawSize CDrawDC::GetTextExtent(const std::string& strText) const
{
    LayoutPtr pLayout = MakeLayout(m_pCairo, m_font, strText);
    PangoRectangle logical;
    // The logical size of the text in the current font, with no width set, so it is never wrapped.
    pango_layout_get_pixel_extents(pLayout.get(), nullptr, &logical);
    return {logical.width, logical.height};
}

bool CDrawDC::StretchBits(const CxBitmap& bitmap, const CxRect& src, const CxRect& dst, const CxDrawMode& mode)
{
    // Only a plain copy of 24- or 32-bit pixels is handled; false means nothing was drawn.
    if (mode.rop != SRCCOPY || !bitmap.bits || (bitmap.bpp != 24 && bitmap.bpp != 32))
        return false;
    // The source must lie inside the bitmap and not be empty. A negative destination size passes,
    // and the negative scale then mirrors the picture.
    if (src.left < 0 || src.top < 0 || src.right > bitmap.width || src.bottom > bitmap.height || src.Width() <= 0 ||
        src.Height() <= 0 || dst.Width() == 0 || dst.Height() == 0)
        return false;
    // Copying just the source rectangle puts its top-left at (0, 0) of the new surface, where the
    // translation below places the destination's corner.
    cairo_surface_t* pBits = SurfaceOfBits(bitmap, src);
    if (cairo_surface_status(pBits) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pBits);
        return false;
    }
    {
        CClipScope clip(m_pCairo, m_pClipMask);
        cairo_save(m_pCairo);
        cairo_new_path(m_pCairo);
        // The optional clip and the destination box limit the paint, which would otherwise cover
        // the whole clip.
        if (mode.clip) {
            cairo_rectangle(m_pCairo, mode.clip->left, mode.clip->top, mode.clip->Width(), mode.clip->Height());
            cairo_clip(m_pCairo);
        }
        cairo_rectangle(m_pCairo, dst.left, dst.top, dst.Width(), dst.Height());
        cairo_clip(m_pCairo);
        cairo_translate(m_pCairo, dst.left, dst.top);
        // Example: a 10-pixel-wide source in a 30-pixel box scales by 3.
        cairo_scale(m_pCairo, double(dst.Width()) / src.Width(), double(dst.Height()) / src.Height());
        cairo_set_source_surface(m_pCairo, pBits, 0, 0);
        cairo_pattern_t* pPattern = cairo_get_source(m_pCairo);
        // Pad repeats the edge pixels beyond the picture, so smooth filtering near the box's edges
        // does not blend in transparency.
        cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pPattern, mode.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint(m_pCairo);
        cairo_restore(m_pCairo);
    }
    cairo_surface_destroy(pBits);
    return true;
}
