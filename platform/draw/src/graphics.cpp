/*
 * Draws onto a CDrawSurface through a cairo context the object creates and destroys. Every shape
 * goes through a CDrawPath: AppendPath replays it, and a path's widening turns fills into a
 * stroked band and outlines into the band's two edges. Pen width, dash and join are applied again
 * before each stroke, so no pen state carries between calls. Images are scaled from a source
 * rectangle into a destination rectangle. Text is measured and drawn through MakeLayout, with the
 * antialias flag stored here passed on to each layout.
 */
#include "draw/graphics.h"

#include <algorithm>

#include "draw/surface.h"
#include "path_cairo.h"
#include "text_layout.h"

CDrawGraphics::CDrawGraphics(CDrawSurface& surface) : m_pCairo(cairo_create(surface.Native()))
{
    cairo_set_antialias(m_pCairo, CAIRO_ANTIALIAS_DEFAULT);
}

CDrawGraphics::~CDrawGraphics()
{
    cairo_destroy(m_pCairo);
}

void CDrawGraphics::SetAntiAlias(bool bOn)
{
    m_bAntiAlias = bOn;
    // The flag is kept because text antialiasing is set on each layout's font options rather than
    // on the context.
    cairo_set_antialias(m_pCairo, bOn ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CDrawGraphics::ScaleTransform(float sx, float sy)
{
    // A zero factor would make the matrix non-invertible, which cairo treats as an error, so such
    // calls are ignored.
    if (sx != 0 && sy != 0)
        cairo_scale(m_pCairo, sx, sy);
}

void CDrawGraphics::TranslateTransform(float dx, float dy)
{
    cairo_translate(m_pCairo, dx, dy);
}

void CDrawGraphics::ResetTransform()
{
    cairo_identity_matrix(m_pCairo);
}

void CDrawGraphics::SetSource(const CDrawBrush& brush)
{
    cairo_set_source(m_pCairo, brush.Native());
}

void CDrawGraphics::ApplyPen(const CDrawPen& pen, float fExtraWidth)
{
    SetSource(pen.Brush());
    // Width plus extra is clamped at zero. Dash lengths use the pen's own width, at least 1, so
    // widening never stretches the dashes. A width-2 DashDot pen dashes 6, 2, 2, 2; a width-0.5
    // Dot pen dashes 1, 1.
    const double dWidth = std::max(0.0f, pen.Width() + fExtraWidth);
    cairo_set_line_width(m_pCairo, dWidth);
    cairo_set_line_join(m_pCairo, CAIRO_LINE_JOIN_ROUND);
    const double w = std::max(1.0, double(pen.Width()));
    switch (pen.GetDash()) {
    case CDrawPen::Dash::Solid: cairo_set_dash(m_pCairo, nullptr, 0, 0); break;
    case CDrawPen::Dash::Dot: {
        const double dots[] = {w, w};
        cairo_set_dash(m_pCairo, dots, 2, 0);
        break;
    }
    case CDrawPen::Dash::DashDot: {
        const double dashes[] = {3 * w, w, w, w};
        cairo_set_dash(m_pCairo, dashes, 4, 0);
        break;
    }
    }
}

void CDrawGraphics::FillPath(const CDrawBrush& brush, const CDrawPath& path)
{
    if (path.IsEmpty())
        return;
    // Clears any path left on the context by earlier calls before this one is replayed.
    cairo_new_path(m_pCairo);
    AppendPath(m_pCairo, path);
    SetSource(brush);
    // The band is stroked, so the fill rule plays no part. A dash left by an earlier pen is
    // cleared so that the band stays solid.
    if (path.Widening() > 0) {
        // The widened figure is the band a stroke covers.
        cairo_set_dash(m_pCairo, nullptr, 0, 0);
        cairo_set_line_width(m_pCairo, path.Widening());
        cairo_set_line_join(m_pCairo, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(m_pCairo);
        return;
    }
    cairo_set_fill_rule(m_pCairo, FillRule(path));
    cairo_fill(m_pCairo);
}

void CDrawGraphics::DrawPath(const CDrawPen& pen, const CDrawPath& path)
{
    // Pens of zero or negative width draw nothing.
    if (path.IsEmpty() || pen.Width() <= 0)
        return;
    cairo_new_path(m_pCairo);
    AppendPath(m_pCairo, path);
    const float fBand = path.Widening();
    if (fBand <= 0) {
        ApplyPen(pen, 0);
        cairo_stroke(m_pCairo);
        return;
    }
    // Both edges of the band: a stroke as wide as band and pen, less its middle as wide as the band
    // without the pen.
    cairo_push_group(m_pCairo);
    ApplyPen(pen, fBand);
    cairo_stroke_preserve(m_pCairo);
    if (fBand > pen.Width()) {
        cairo_set_operator(m_pCairo, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(m_pCairo, fBand - pen.Width());
        cairo_stroke_preserve(m_pCairo);
        cairo_set_operator(m_pCairo, CAIRO_OPERATOR_OVER);
    }
    // The path is dropped before the group is painted, so nothing is left on the context for later
    // calls.
    cairo_new_path(m_pCairo);
    cairo_pop_group_to_source(m_pCairo);
    cairo_paint(m_pCairo);
}

void CDrawGraphics::FillRectangle(const CDrawBrush& brush, const CDrawRectF& rect)
{
    CDrawPath path;
    path.AddRectangle(rect);
    FillPath(brush, path);
}

void CDrawGraphics::DrawRectangle(const CDrawPen& pen, const CDrawRectF& rect)
{
    CDrawPath path;
    path.AddRectangle(rect);
    DrawPath(pen, path);
}

void CDrawGraphics::DrawImage(const CDrawSurface& image, const CDrawRectF& dst, const CDrawRectF& src)
{
    // Draws nothing for an invalid image or a destination or source rectangle with no area.
    if (!image.IsValid() || dst.width <= 0 || dst.height <= 0 || src.width <= 0 || src.height <= 0)
        return;
    cairo_save(m_pCairo);
    cairo_new_path(m_pCairo);
    cairo_rectangle(m_pCairo, dst.x, dst.y, dst.width, dst.height);
    cairo_clip(m_pCairo);
    cairo_translate(m_pCairo, dst.x, dst.y);
    // A source pixel at src.x + u lands at dst.x + u * dst.width / src.width. For example, a
    // 100-wide source in a 50-wide destination is halved.
    cairo_scale(m_pCairo, dst.width / src.width, dst.height / src.height);
    cairo_set_source_surface(m_pCairo, image.Native(), -src.x, -src.y);
    cairo_pattern_t* pPattern = cairo_get_source(m_pCairo);
    // PAD repeats the image's edge pixels, so filtering near the source rectangle's border does
    // not blend in transparency from outside the image.
    cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_PAD);
    switch (m_interpolation) {
    case Interpolation::NearestNeighbor: cairo_pattern_set_filter(pPattern, CAIRO_FILTER_NEAREST); break;
    case Interpolation::Bilinear: cairo_pattern_set_filter(pPattern, CAIRO_FILTER_BILINEAR); break;
    case Interpolation::HighQualityBicubic: cairo_pattern_set_filter(pPattern, CAIRO_FILTER_BEST); break;
    }
    cairo_paint(m_pCairo);
    cairo_restore(m_pCairo);
}

CDrawRectF CDrawGraphics::MeasureString(const std::string& strText, const CDrawFont& font, CDrawPointF origin) const
{
    LayoutPtr pLayout = MakeLayout(m_pCairo, font, strText);
    PangoRectangle logical;
    pango_layout_get_extents(pLayout.get(), nullptr, &logical);
    // Only the logical extents count, not the ink extents. The origin is returned unchanged as the
    // rectangle's corner.
    return {origin.x, origin.y, float(logical.width) / PANGO_SCALE, float(logical.height) / PANGO_SCALE};
}

void CDrawGraphics::DrawString(const std::string& strText, const CDrawFont& font, const CDrawBrush& brush,
                               CDrawPointF origin)
{
    LayoutPtr pLayout = MakeLayout(m_pCairo, font, strText);
    SetTextAntiAlias(pLayout.get(), m_bAntiAlias);
    cairo_new_path(m_pCairo);
    // The current point becomes the layout's top-left corner when pango_cairo_show_layout draws
    // it.
    cairo_move_to(m_pCairo, origin.x, origin.y);
    SetSource(brush);
    pango_cairo_show_layout(m_pCairo, pLayout.get());
}
