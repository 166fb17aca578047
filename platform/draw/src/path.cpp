/*
 * CDrawPath keeps its figure as segments (move, line, cubic curve, close) plus a widening width
 * that is stored, never applied to the points. AddRectangle, AddEllipse, AddPolygon and AddString
 * append segments. AppendPath replays them onto any cairo context, and FillRule maps the path's
 * fill mode. Text outlines and bounds are computed by cairo on a private scratch context. The
 * widening is read by GetBounds and by the drawing code as a stroke band around the path.
 */
#include "draw/path.h"

#include <cmath>
#include <numbers>

#include "path_cairo.h"
#include "text_layout.h"

namespace {

// A context for building and measuring paths, drawing nothing. Its surface is unbounded: text outlines
// leave out the glyphs that fall outside the target's extents.
class CScratch {
public:
    CScratch()
        : m_pSurface(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr)), m_pCairo(cairo_create(m_pSurface))
    {}
    ~CScratch()
    {
        cairo_destroy(m_pCairo);
        cairo_surface_destroy(m_pSurface);
    }
    // The context belongs to the scratch object and is invalid once that object is gone.
    cairo_t* Get() const { return m_pCairo; }

private:
    cairo_surface_t* m_pSurface;
    cairo_t* m_pCairo;
};

CDrawPointF Point(double x, double y)
{
    return {float(x), float(y)};
}

} // namespace

void AppendPath(cairo_t* cr, const CDrawPath& path)
{
    // Move and Line use points[0], Curve uses all three points, and Close uses none.
    for (const CDrawPath::Segment& s : path.Segments()) {
        switch (s.kind) {
        case CDrawPath::Segment::Move: cairo_move_to(cr, s.points[0].x, s.points[0].y); break;
        case CDrawPath::Segment::Line: cairo_line_to(cr, s.points[0].x, s.points[0].y); break;
        case CDrawPath::Segment::Curve:
            cairo_curve_to(cr, s.points[0].x, s.points[0].y, s.points[1].x, s.points[1].y, s.points[2].x,
                           s.points[2].y);
            break;
        case CDrawPath::Segment::Close: cairo_close_path(cr); break;
        }
    }
}

cairo_fill_rule_t FillRule(const CDrawPath& path)
{
    return path.GetFillMode() == CDrawPath::FillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

void CDrawPath::AddString(const std::string& strText, const CDrawFont& font, CDrawPointF origin)
{
    CScratch scratch;
    cairo_t* cr = scratch.Get();
    LayoutPtr pLayout = MakeLayout(cr, font, strText);
    // The current point becomes the layout's top-left corner for the outline.
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_layout_path(cr, pLayout.get());
    cairo_path_t* pPath = cairo_copy_path(cr);
    // Each element's header.length counts the header plus its points, so i steps by 2 for a move
    // or line, 4 for a curve and 1 for a close.
    for (int i = 0; i < pPath->num_data; i += pPath->data[i].header.length) {
        const cairo_path_data_t* d = &pPath->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO: m_segments.push_back({Segment::Move, {Point(d[1].point.x, d[1].point.y)}}); break;
        case CAIRO_PATH_LINE_TO: m_segments.push_back({Segment::Line, {Point(d[1].point.x, d[1].point.y)}}); break;
        case CAIRO_PATH_CURVE_TO:
            m_segments.push_back({Segment::Curve,
                                  {Point(d[1].point.x, d[1].point.y), Point(d[2].point.x, d[2].point.y),
                                   Point(d[3].point.x, d[3].point.y)}});
            break;
        case CAIRO_PATH_CLOSE_PATH: m_segments.push_back({Segment::Close, {}}); break;
        }
    }
    cairo_path_destroy(pPath);
    // A text without glyphs leaves only the starting move.
    if (!m_segments.empty() && m_segments.size() == 1 && m_segments[0].kind == Segment::Move)
        m_segments.clear();
}

void CDrawPath::AddRectangle(const CDrawRectF& r)
{
    // Corners run from top-left through top-right and bottom-right to bottom-left, then close.
    AddPolygon({{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}});
}

void CDrawPath::AddEllipse(const CDrawRectF& r)
{
    // Four Bézier quarters; k places the control points of a circle's quarter.
    const float k = float(4.0 * (std::numbers::sqrt2 - 1.0) / 3.0);
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2, rx = r.width / 2, ry = r.height / 2;
    // Starts at the rightmost point and runs through the bottom, left and top points back to the
    // start, one curve per quarter.
    m_segments.push_back({Segment::Move, {{r.Right(), cy}}});
    m_segments.push_back({Segment::Curve, {{r.Right(), cy + k * ry}, {cx + k * rx, r.Bottom()}, {cx, r.Bottom()}}});
    m_segments.push_back({Segment::Curve, {{cx - k * rx, r.Bottom()}, {r.x, cy + k * ry}, {r.x, cy}}});
    m_segments.push_back({Segment::Curve, {{r.x, cy - k * ry}, {cx - k * rx, r.y}, {cx, r.y}}});
    m_segments.push_back({Segment::Curve, {{cx + k * rx, r.y}, {r.Right(), cy - k * ry}, {r.Right(), cy}}});
    m_segments.push_back({Segment::Close, {}});
}

void CDrawPath::AddPolygon(const std::vector<CDrawPointF>& points)
{
    // An empty list adds nothing; a single point adds a move and a close.
    if (points.empty())
        return;
    m_segments.push_back({Segment::Move, {points[0]}});
    for (size_t i = 1; i < points.size(); ++i)
        m_segments.push_back({Segment::Line, {points[i]}});
    m_segments.push_back({Segment::Close, {}});
}

void CDrawPath::Translate(float dx, float dy)
{
    for (Segment& s : m_segments) {
        for (CDrawPointF& p : s.points) {
            p.x += dx;
            p.y += dy;
        }
    }
}

bool CDrawPath::Widen(float fWidth)
{
    // The widening can be set only once. A second call, or a width of zero or less, returns false
    // and changes nothing.
    if (m_fWidening > 0 || fWidth <= 0)
        return false;
    m_fWidening = fWidth;
    return true;
}

CDrawRectF CDrawPath::GetBounds() const
{
    if (m_segments.empty())
        return {};
    CScratch scratch;
    cairo_t* cr = scratch.Get();
    AppendPath(cr, *this);
    double x1, y1, x2, y2;
    // Stroke extents with round joins match how the band is drawn. A horizontal line from x 0 to
    // 10 at y 5, widened by 4, spans y 3 to 7 and x 0 to 10 under cairo's default butt caps.
    if (m_fWidening > 0) {
        cairo_set_line_width(cr, m_fWidening);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    } else {
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    }
    // Corner extents are converted to origin, width and height.
    return {float(x1), float(y1), float(x2 - x1), float(y2 - y1)};
}
